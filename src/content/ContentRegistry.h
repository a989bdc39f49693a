#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameSettings.h"
#include "content/GarageRow.h"
#include "data/ColorSO.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/ShopItemVariable.h"
#include "data/ShopListsSO.h"
#include "data/StickerSO.h"
#include "platform/animation/AnimatorController.h"
#include "platform/services/AdsSettings.h"
#include "presentation/Sound.h"

namespace tarnwick {

class SettingsStore;

// Every data asset of a run, loaded once at start and shared by pointer; nothing here is copied.
class ContentRegistry {
public:
    explicit ContentRegistry(SettingsStore& settings) : player(settings) {}
    ContentRegistry(const ContentRegistry&) = delete;
    ContentRegistry& operator=(const ContentRegistry&) = delete;

    ColorSO* FindColor(std::string_view name) const;
    StickerSO* FindSticker(std::string_view name) const;
    LevelReference* FindCar(std::string_view name) const;
    AnimatorController* FindAnimatorController(std::string_view name) const;

    ColorSO& AddColor(std::string name);
    StickerSO& AddSticker(std::string name);
    LevelReference& AddCar(std::string name);
    AnimatorController& AddAnimatorController(std::string name);

    std::size_t colorCount() const { return colors_.size(); }
    std::size_t stickerCount() const { return stickers_.size(); }
    std::size_t carCount() const { return cars_.size(); }

    ShopListsSO shopLists;
    ShopItemVariable shopItem;
    PlayerDatabaseVariable player;
    GarageRow garageRow;
    GameSettings game;
    std::vector<Sound> sounds;
    AdsSettings ads;

private:
    std::vector<std::unique_ptr<ColorSO>> colorStorage_;
    std::vector<std::unique_ptr<StickerSO>> stickerStorage_;
    std::vector<std::unique_ptr<LevelReference>> carStorage_;
    std::vector<std::unique_ptr<AnimatorController>> controllerStorage_;
    std::map<std::string, ColorSO*, std::less<>> colors_;
    std::map<std::string, StickerSO*, std::less<>> stickers_;
    std::map<std::string, LevelReference*, std::less<>> cars_;
    std::map<std::string, AnimatorController*, std::less<>> controllers_;
};

}  // namespace tarnwick
