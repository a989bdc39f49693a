/*
 * Turns the colours a car was sold in into a sprite, at most one a frame. PictureOf answers from
 * the cache or queues a request; Update takes the oldest request in a later frame and has Draw
 * render it. The result enters the cache before the tile is told, because the tile comes straight
 * back through PictureOf to fetch it.
 */
#include "economy/FinishedCarPictures.h"

#include <algorithm>
#include <vector>

#include "data/CarData.h"
#include "data/ColorSO.h"
#include "data/FinishedCarColors.h"
#include "data/LevelReference.h"
#include "data/ShopListsSO.h"
#include "economy/CarIconUI.h"
#include "gameplay/CarPictureStage.h"
#include "platform/math/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/services/PictureTaker.h"

namespace tarnwick {

// Constructor and destructor are defined here because the header only declares the stage, texture
// and sprite types, and unique_ptr needs them complete to delete them.
FinishedCarPictures::FinishedCarPictures() = default;

FinishedCarPictures::~FinishedCarPictures() = default;

FinishedCarPictures* FinishedCarPictures::Instance() {
    return Runtime::InstanceOf<FinishedCarPictures>();
}

void FinishedCarPictures::Awake() {
    runtime().instances().Set(*this);
}

const Sprite* FinishedCarPictures::PictureOf(const std::shared_ptr<CarData>& car,
                                             const FinishedCarColors& colors, CarIconUI& tile) {
    if (runtime().platform().pictures == nullptr || _shopLists == nullptr || car == nullptr)
        return nullptr;
    // The colours are part of the key, so the same car in other colours gets a picture of its own.
    const std::string key = std::to_string(car->Index()) + colors.ToText();
    auto found = pictures_.find(key);
    if (found != pictures_.end())
        return found->second != nullptr ? found->second->sprite.get() : nullptr;
    // A tile refreshed while its picture is still waiting must not queue it twice.
    if (!Pending(key)) {
        requests_.push_back(
            {key, car, colors, Ref<CarIconUI>(tile), runtime().time().frameCount()});
    }
    return nullptr;
}

bool FinishedCarPictures::Pending(const std::string& key) const {
    return std::any_of(requests_.begin(), requests_.end(),
                       [&](const Request& request) { return request.key == key; });
}

// One picture a frame, none in the frame it was asked for; the tile, if it still shows that
// car, is shown again and finds it.
void FinishedCarPictures::Update() {
    // Requests are appended in frame order, so checking the front one is enough. Three asked for
    // in frame 10 are drawn in frames 11, 12 and 13.
    if (requests_.empty() || requests_.front().frame >= runtime().time().frameCount()) return;
    // Taken out of the queue before drawing, so the request stays valid here whatever happens to
    // the queue later.
    Request request = std::move(requests_.front());
    requests_.erase(requests_.begin());
    pictures_.emplace(request.key, Draw(*request.car, request.colors));
    CarIconUI* tile = request.tile.Get();
    // The tile may be gone or show another car by now; the picture then just stays in the cache.
    if (tile != nullptr && tile->Data() == request.car) tile->ShowSoldPicture();
}

// Relies on PictureOf having queued the request only with a picture taker and shop lists present,
// as both are used here unchecked.
std::unique_ptr<FinishedCarPictures::Picture> FinishedCarPictures::Draw(
    const CarData& car, const FinishedCarColors& colors) {
    CarPictureStage::Look look;
    for (const std::string& name : colors.body) {
        // Names the lists don't know are dropped and later colours move up: a known, an unknown
        // and a known name give two colours.
        if (const ColorSO* color = _shopLists->FindCarColor(name)) look.body.push_back(color);
    }
    look.sticker = _shopLists->FindSticker(colors.sticker);
    for (const std::string& name : colors.right) {
        if (const ColorSO* color = _shopLists->FindStickerColor(name))
            look.stickerColors.push_back(color);
    }
    const LevelReference* level = car.LevelReference();
    const GameObject* template_ = level != nullptr ? level->_carTemplate.Get() : nullptr;
    if (look.body.empty() || template_ == nullptr) return nullptr;
    // Built at the first car that can be drawn, then reused for later ones.
    if (stage_ == nullptr)
        stage_ = std::make_unique<CarPictureStage>(runtime().platform(), _discMesh, _discMaterial);
    std::string error;
    auto picture = std::make_unique<Picture>();
    picture->texture = stage_->Take(*runtime().platform().pictures, *template_,
                                    level->_carFilledRightSideTemplate.Get(), look, error);
    if (picture->texture == nullptr) {
        cannotDraw_.Say(runtime().platform().log,
                        "cannot draw the garage's pictures of sold cars: " + error);
        return nullptr;
    }
    ++drawn_;
    const Texture& texture = *picture->texture;
    // The sprite points at the texture, so Picture owns both; its members are destroyed in reverse
    // order, the sprite first. The rectangle covers the whole texture.
    picture->sprite = std::make_unique<Sprite>(level->CarName() + " Sold", &texture,
                                               Rect{0.0f, 0.0f, static_cast<float>(texture.width()),
                                                    static_cast<float>(texture.height())});
    return picture;
}

}  // namespace tarnwick
