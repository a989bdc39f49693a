/*
 * Builds a small scene of camera, optional disc and stand once, then reuses it for each picture.
 * Take puts a copy of the car, and of its sticker side if there is one, on the stand, writes the
 * finished spray state straight into their materials, has the picture drawn and clears the stage.
 * The clear colour is then made transparent in the result.
 */
#include "gameplay/CarPictureStage.h"

#include <algorithm>

#include "data/StickerSO.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/ColorManager.h"
#include "gameplay/SlotProperty.h"
#include "gameplay/SprayPainter.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/PictureTaker.h"

namespace tarnwick {

namespace {

// About 26 units from the look-at point, where a 30 degree view spans some 14 units.
constexpr Vector3 kCameraPosition{15.5f, 8.0f, -20.0f};
constexpr Vector3 kLookAt{0.0f, 1.2f, 0.0f};
constexpr float kFieldOfView = 30.0f;
// The garage tile's own colour, so the car's edges blend into the tile.
constexpr Color kBackground{0.16f, 0.18f, 0.24f, 1.0f};
// The body's colour slots, in the order the car gun fills them.
constexpr int kFirstSlot = 3;
constexpr int kSlots = 3;

// The colours in the slots a gun fills (3, 2, 1), each sprayed over an equal share of the
// sweep from `rest` to `end`.
void Spray(Material& material, const std::vector<const ColorSO*>& colors, float rest, float end) {
    // Colours past the third are dropped. With an empty list the loop never runs, so the division
    // by count below cannot meet a zero.
    const int count = static_cast<int>(std::min<std::size_t>(colors.size(), kSlots));
    for (int i = 0; i < count; ++i) {
        const int slot = kFirstSlot - i;
        ColorManager::NormalCopy(*colors[static_cast<std::size_t>(i)], material, slot);
        // Two body colours on a sweep from -8 to -16 put slot 3 at -12 and slot 2 at -16; the last
        // colour always reaches the end.
        material.SetFloat(
            SlotProperty(MaterialVocabulary::kSprayPosition, slot),
            rest + (end - rest) * static_cast<float>(i + 1) / static_cast<float>(count));
    }
}

// Null when the part has no mesh renderer; Take then leaves that part unpainted.
Material* OwnMaterial(GameObject& part) {
    auto* renderer = part.GetComponentInChildren<MeshRenderer>();
    return renderer != nullptr ? renderer->material(0) : nullptr;
}

// Every pixel of the clear colour is background: nothing of the stage is drawn in exactly it.
void ClearBackground(Texture& picture) {
    // The corner stands for the clear colour, so the framing must keep the car and disc out of it.
    // It is copied first because the loop overwrites this very pixel.
    const Color background = picture.Pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.Pixel(x, y) == background) picture.SetPixel(x, y, Color{0, 0, 0, 0});
        }
    }
}

}  // namespace

CarPictureStage::CarPictureStage(Platform& platform, Mesh* disc, Material* discMaterial)
    : runtime_(std::make_unique<Runtime>(platform)) {
    Runtime::Scope scope(*runtime_);
    Scene& scene = runtime_->scene();
    GameObject& eye = scene.CreateObject("Picture Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = kFieldOfView;
    camera.backgroundColor = kBackground;
    eye.transform().SetPosition(kCameraPosition);
    eye.transform().LookAt(kLookAt);
    if (disc != nullptr && discMaterial != nullptr) {
        GameObject& base = scene.CreateObject("Disc");
        base.transform().SetLocalPosition({0.0f, -0.15f, 0.0f});
        base.transform().SetLocalScale({11.0f, 0.3f, 11.0f});
        MeshRenderer& drawn = base.AddComponent<MeshRenderer>();
        drawn.mesh = disc;
        drawn.sharedMaterials = {discMaterial};
    }
    // Parent of each car and sticker side, left at the origin the camera is aimed over.
    stand_ = Ref<Transform>(scene.CreateObject("Car").transform());
    runtime_->Load();
}

// Defined here because the header only forward-declares Runtime, and the unique_ptr needs the full
// type to delete it.
CarPictureStage::~CarPictureStage() = default;

std::unique_ptr<Texture> CarPictureStage::Take(PictureTaker& taker, const GameObject& body,
                                               const GameObject* rightSide, const Look& look,
                                               std::string& error) {
    Runtime::Scope scope(*runtime_);
    GameObject* car = runtime_->scene().Instantiate(body, stand_.Get());
    if (car == nullptr) {
        error = "the car " + body.name() + " cannot be built";
        return nullptr;
    }
    if (Material* paint = OwnMaterial(*car))
        Spray(*paint, look.body, CarSprayPainter::kRestSprayPos, CarSprayPainter::kEndSprayPos);
    // The side is built only when there is both a sticker and a template for it; otherwise the car
    // is pictured without one.
    GameObject* side = look.sticker != nullptr && rightSide != nullptr
                           ? runtime_->scene().Instantiate(*rightSide, stand_.Get())
                           : nullptr;
    if (Material* fill = side != nullptr ? OwnMaterial(*side) : nullptr) {
        const Sprite* picture = look.sticker->_spriteFill;
        // A sticker without a fill picture clears the map, so the template's own texture does not
        // show instead.
        fill->SetTexture(MaterialVocabulary::kBaseMap,
                         picture != nullptr ? picture->texture() : nullptr);
        fill->SetFloat(MaterialVocabulary::kOffsetY, look.sticker->yOffset);
        Spray(*fill, look.stickerColors, SprayPainter::kRestSprayPos, SprayPainter::kEndSprayPos);
    }
    // Never stepped: a frame would sample the game's input and poll its services.
    std::unique_ptr<Texture> picture = taker.TakePicture(*runtime_, kSize, kSize, error);
    // Runs even when the picture failed, or this car would still stand in the next one.
    runtime_->scene().Destroy(*car);
    if (side != nullptr) runtime_->scene().Destroy(*side);
    runtime_->CollectGarbage();
    if (picture != nullptr) ClearBackground(*picture);
    return picture;
}

}  // namespace tarnwick
