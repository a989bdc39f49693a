#include "gameplay/CarPictureStage.h"

#include "gameplay/CarSprayPainter.h"
#include "gameplay/ColorManager.h"
#include "gameplay/SlotProperty.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/PictureTaker.h"

namespace tarnwick {

namespace {

constexpr Vector3 kCameraPosition{15.5f, 8.0f, -20.0f};
constexpr Vector3 kLookAt{0.0f, 1.2f, 0.0f};
constexpr float kFieldOfView = 30.0f;
// The garage tile's own colour, so the car's edges blend into the tile.
constexpr Color kBackground{0.16f, 0.18f, 0.24f, 1.0f};
// The body's colour slots, in the order the car gun fills them.
constexpr int kFirstSlot = 3;
constexpr int kSlots = 3;

// Every pixel of the clear colour is background: nothing of the stage is drawn in exactly it.
void ClearBackground(Texture& picture) {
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
    stand_ = Ref<Transform>(scene.CreateObject("Car").transform());
    runtime_->Load();
}

CarPictureStage::~CarPictureStage() = default;

void CarPictureStage::Paint(GameObject& car, std::span<const ColorSO* const> colors) const {
    auto* renderer = car.GetComponent<MeshRenderer>();
    Material* body = renderer != nullptr ? renderer->material(0) : nullptr;
    if (body == nullptr) return;
    const int count = static_cast<int>(std::min<std::size_t>(colors.size(), kSlots));
    constexpr float rest = CarSprayPainter::kRestSprayPos, end = CarSprayPainter::kEndSprayPos;
    for (int i = 0; i < count; ++i) {
        const int slot = kFirstSlot - i;
        ColorManager::NormalCopy(*colors[static_cast<std::size_t>(i)], *body, slot);
        body->SetFloat(SlotProperty("_SprayPosition", slot),
                       rest + (end - rest) * static_cast<float>(i + 1) / static_cast<float>(count));
    }
}

std::unique_ptr<Texture> CarPictureStage::Take(PictureTaker& taker, const GameObject& body,
                                               std::span<const ColorSO* const> colors,
                                               std::string& error) {
    Runtime::Scope scope(*runtime_);
    GameObject* car = runtime_->scene().Instantiate(body, stand_.Get());
    if (car == nullptr) {
        error = "the car " + body.name() + " cannot be built";
        return nullptr;
    }
    Paint(*car, colors);
    // Never stepped: a frame would sample the game's input and poll its services.
    std::unique_ptr<Texture> picture = taker.TakePicture(*runtime_, kSize, kSize, error);
    runtime_->scene().Destroy(*car);
    runtime_->CollectGarbage();
    if (picture != nullptr) ClearBackground(*picture);
    return picture;
}

}  // namespace tarnwick
