#pragma once

#include <memory>
#include <optional>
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
//
// Between cars the player is never left without a way on. Every write of the balance below
// 100 adds 200 (see SetPlayerBalance), and `TopUpWhenStuck` raises a balance that buys nothing
// to the price of the cheapest next step. What these top-ups gave is kept until a screen says
// it (`TakeUnsaidTopUp`).
class PlayerDatabaseVariable {
public:
    using Notification = OnValueChanging<PlayerDatabaseVariable>;

    enum class TopUpReason { LowBalance, NextCar, NextGarage };
    // Coins given for nothing, and why the last of them were.
    struct TopUp {
        float coins = 0.0f;
        TopUpReason reason = TopUpReason::LowBalance;
    };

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
    // Between cars a balance below 100 gets 200 more (0 or less becomes 200); NaN gets none.
    void SetPlayerBalance(float balance);
    void AddBalance(float val);

    // Between cars, when the balance buys no unsold car of an unlocked garage, it is raised to
    // the cheapest such car's price; when every one of them is sold, to the price of the next
    // garage (none when that is the coming-soon garage: nothing is left to reach). Written
    // once, through the balance setter. The garage screen calls it where the player meets the
    // balance: as it is shown again, and when its garage changes.
    void TopUpWhenStuck();

    // What the top-ups gave since a screen last said it; no coins when nothing is unsaid.
    const TopUp& UnsaidTopUp() const { return unsaid_; }
    TopUp TakeUnsaidTopUp();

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
    bool BetweenCars() const { return _database.unfinishedBusiness == nullptr; }
    void TopUpLowBalance();
    void NoteTopUp(float coins, TopUpReason reason);
    // The price of the cheapest next step, and what it buys; none when nothing is left.
    std::optional<TopUp> CheapestWayOn() const;
    // Position of the first garage priced like the current one; -1 when none is.
    int FocusedGaragePosition() const;
    int GaragePosition(const Garage* garage) const;

    SettingsStore* settings_;
    TopUp unsaid_;
};

}  // namespace tarnwick
