#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "data/OnValueChanging.h"
#include "data/PlayerDatabase.h"

namespace tarnwick {

class SettingsStore;

// The shared player data store. Setting the balance, the current car or the current garage
// writes the matching settings key at once, then raises the notification, so a callback
// always finds the new value in both places. The owned-item lists are changed in place by
// their holders and raise nothing.
class PlayerDatabaseVariable {
public:
    using Notification = OnValueChanging<PlayerDatabaseVariable>;

    explicit PlayerDatabaseVariable(SettingsStore& settings);
    PlayerDatabaseVariable(const PlayerDatabaseVariable&) = delete;
    PlayerDatabaseVariable& operator=(const PlayerDatabaseVariable&) = delete;

    PlayerDatabase _database;

    Notification PlayerBalanceChanged;
    Notification CurrentCarChanged;
    Notification CurrentGarageChanged;
    Notification GaragesListChanged;
    Notification PlayerCarColorsChanged;
    Notification PlayerStickerColorsChanged;
    Notification PlayerStickersChanged;

    float PlayerBalance() const { return _database.playerBalance; }
    void SetPlayerBalance(float balance);
    void AddBalance(float val);

    const std::shared_ptr<CarData>& CurrentCar() const { return _database.unfinishedBusiness; }
    // Saves "CurrentCar" as "<garage position>,<car slot>", -1 for either when there is none.
    void SetCurrentCar(std::shared_ptr<CarData> car);
    // The garage position and car slot of a saved "CurrentCar". Parts that are missing or not
    // a decimal number (spaces around them allowed) count as 0; a second comma and what
    // follows it are ignored.
    static std::pair<int, int> ParseCurrentCar(std::string_view text);

    const std::shared_ptr<Garage>& CurrentGarage() const { return _database.lastFocusedGarage; }
    void SetCurrentGarage(std::shared_ptr<Garage> garage);

    std::vector<std::shared_ptr<Garage>>& GaragesList() { return _database.garages; }
    void SetGaragesList(std::vector<std::shared_ptr<Garage>> garages);

    std::vector<ColorSO*>& CarColors() { return _database.carColorPallete; }
    void SetCarColors(std::vector<ColorSO*> colors);

    std::vector<ColorSO*>& StickerColors() { return _database.stickerColorPallete; }
    void SetStickerColors(std::vector<ColorSO*> colors);

    std::vector<StickerSO*>& Stickers() { return _database.stickers; }
    void SetStickers(std::vector<StickerSO*> stickers);

    // Maintenance: forgets all progress and deletes every settings key. Raises nothing and
    // keeps the garage list.
    void ClearData();

private:
    void TopUpLowBalance();
    // Position of the first garage priced like the current one; -1 when none is.
    int FocusedGaragePosition() const;
    int GaragePosition(const Garage* garage) const;

    SettingsStore* settings_;
};

}  // namespace tarnwick
