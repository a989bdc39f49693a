/*
 * Puts a car on an image, as its painted picture when one is stored and as its tinted garage view
 * until then. ShowOn asks PictureOf, which looks in the store and otherwise joins or adds a
 * request; Update takes the oldest request, has Draw make the picture, stores the result and tells
 * the waiters, whose next ShowOn finds it. Store and queue share one key, the car's address with
 * its colours as text, so a LevelReference must stay at its address.
 */
#include "economy/FinishedCarPictures.h"

#include <algorithm>
#include <vector>

#include "data/ColorSO.h"
#include "data/FinishedCarColors.h"
#include "data/LevelReference.h"
#include "data/ShopListsSO.h"
#include "gameplay/CarPictureStage.h"
#include "platform/math/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/services/PictureTaker.h"
#include "platform/ui/Image.h"

namespace tarnwick {

// Constructor and destructor are defined here, where CarPictureStage, Texture and Sprite are
// complete types, as the unique_ptr members need.
FinishedCarPictures::FinishedCarPictures() = default;

FinishedCarPictures::~FinishedCarPictures() = default;

FinishedCarPictures* FinishedCarPictures::Instance() {
    return Runtime::InstanceOf<FinishedCarPictures>();
}

void FinishedCarPictures::Awake() {
    runtime().instances().Set(*this);
}

void FinishedCarPictures::ShowOn(Image& image, const LevelReference& car,
                                 const FinishedCarColors& colors, const ShopListsSO* lists,
                                 Ref<Component> asker, Told told) {
    // Sprite and colour are both reset first, or an image that showed a tinted car before would
    // lay that tint over the painted picture.
    image.sprite = car.garageView;
    image.color = Color::white;
    FinishedCarPictures* pictures = Instance();
    if (const Sprite* painted =
            pictures != nullptr ? pictures->PictureOf(car, colors, {asker, told}) : nullptr) {
        image.sprite = painted;
        return;
    }
    if (lists != nullptr) image.color = TintOf(colors, *lists);
}

Color FinishedCarPictures::TintOf(const FinishedCarColors& colors, const ShopListsSO& lists) {
    const ColorSO* color = colors.body.empty() ? nullptr : lists.FindCarColor(colors.body.front());
    if (color == nullptr) return Color::white;
    Color tint = color->SprayColor;
    tint.a = 1.0f;
    return tint;
}

const Sprite* FinishedCarPictures::PictureOf(const LevelReference& car,
                                             const FinishedCarColors& colors, Waiter waiter) {
    // Nothing is queued here, so the waiter is not called back and the tint stays.
    if (runtime().platform().pictures == nullptr || _shopLists == nullptr) return nullptr;
    Key key{&car, colors.ToText()};
    auto found = pictures_.find(key);
    if (found != pictures_.end())
        return found->second != nullptr ? found->second->sprite.get() : nullptr;
    // The same car and colours asked for twice before drawing share one request: one picture, two
    // waiters.
    auto pending = std::find_if(requests_.begin(), requests_.end(),
                                [&](const Request& request) { return request.key == key; });
    if (pending == requests_.end()) {
        requests_.push_back({std::move(key), colors, {}, runtime().time().frameCount()});
        // push_back may move the vector's storage, so the iterator is taken anew.
        pending = requests_.end() - 1;
    }
    pending->waiters.push_back(waiter);
    return nullptr;
}

// One picture a frame, none in the frame it was asked for; whoever asked for it and is still
// there is told, and shows what it shows now again.
void FinishedCarPictures::Update() {
    // Requests are appended in frame order, so when the front one is too new, all are. Three asked
    // for in frame 10 are drawn in frames 11, 12 and 13.
    if (requests_.empty() || requests_.front().frame >= runtime().time().frameCount()) return;
    Request request = std::move(requests_.front());
    // The request leaves the queue and its picture is stored before anyone is told, because a
    // waiter may call ShowOn at once, which searches the store and may add to the queue.
    requests_.erase(requests_.begin());
    pictures_.emplace(request.key, Draw(*request.key.first, request.colors));
    for (const Waiter& waiter : request.waiters) {
        if (Component* asker = waiter.asker.Get()) waiter.told(*asker);
    }
}

std::unique_ptr<FinishedCarPictures::Picture> FinishedCarPictures::Draw(
    const LevelReference& car, const FinishedCarColors& colors) {
    CarPictureStage::Look look;
    for (const std::string& name : colors.body) {
        if (const ColorSO* color = _shopLists->FindCarColor(name)) look.body.push_back(color);
    }
    look.sticker = _shopLists->FindSticker(colors.sticker);
    for (const std::string& name : colors.right) {
        if (const ColorSO* color = _shopLists->FindStickerColor(name))
            look.stickerColors.push_back(color);
    }
    const GameObject* template_ = car._carTemplate.Get();
    // With no known body colour or no template the result is null without a warning, and Update
    // stores that null like a picture.
    if (look.body.empty() || template_ == nullptr) return nullptr;
    if (stage_ == nullptr)
        stage_ = std::make_unique<CarPictureStage>(runtime().platform(), _discMesh, _discMaterial);
    std::string error;
    auto picture = std::make_unique<Picture>();
    picture->texture = stage_->Take(*runtime().platform().pictures, *template_,
                                    car._carFilledRightSideTemplate.Get(), look, error);
    if (picture->texture == nullptr) {
        cannotDraw_.Say(runtime().platform().log,
                        "cannot draw the pictures of painted cars: " + error);
        return nullptr;
    }
    ++drawn_;
    const Texture& texture = *picture->texture;
    // The sprite points at the texture, so Picture owns both; declared after it, the sprite is
    // destroyed first.
    picture->sprite = std::make_unique<Sprite>(car.CarName() + " Painted", &texture,
                                               Rect{0.0f, 0.0f, static_cast<float>(texture.width()),
                                                    static_cast<float>(texture.height())});
    return picture;
}

}  // namespace tarnwick
