#include "content/ContentRegistry.h"

namespace tarnwick {

namespace {

template <class T>
T* Lookup(const std::map<std::string, T*, std::less<>>& byName, std::string_view name) {
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

template <class T>
T& Store(std::vector<std::unique_ptr<T>>& storage, std::map<std::string, T*, std::less<>>& byName,
         std::string name) {
    storage.push_back(std::make_unique<T>());
    byName[std::move(name)] = storage.back().get();
    return *storage.back();
}

}  // namespace

ColorSO* ContentRegistry::FindColor(std::string_view name) const {
    return Lookup(colors_, name);
}

StickerSO* ContentRegistry::FindSticker(std::string_view name) const {
    return Lookup(stickers_, name);
}

LevelReference* ContentRegistry::FindCar(std::string_view name) const {
    return Lookup(cars_, name);
}

AnimatorController* ContentRegistry::FindAnimatorController(std::string_view name) const {
    return Lookup(controllers_, name);
}

AnimatorController& ContentRegistry::AddAnimatorController(std::string name) {
    controllerStorage_.push_back(std::make_unique<AnimatorController>(name));
    controllers_[std::move(name)] = controllerStorage_.back().get();
    return *controllerStorage_.back();
}

ColorSO& ContentRegistry::AddColor(std::string name) {
    ColorSO& color = Store(colorStorage_, colors_, name);
    color.name = std::move(name);
    return color;
}

StickerSO& ContentRegistry::AddSticker(std::string name) {
    StickerSO& sticker = Store(stickerStorage_, stickers_, name);
    sticker.name = std::move(name);
    return sticker;
}

LevelReference& ContentRegistry::AddCar(std::string name) {
    return Store(carStorage_, cars_, std::move(name));
}

}  // namespace tarnwick
