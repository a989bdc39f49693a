/*
 * Changes the player's progress in memory, mirrors the balance, current car and current garage
 * into the settings, and tells listeners. Those three setters work in that order, so a callback
 * reads matching values from both. The garage list and the focused garage have to be in place
 * before the current car is set, because the saved text is worked out from them.
 */
#include "data/PlayerDatabaseVariable.h"

#include <charconv>
#include <string>
#include <utility>

#include "data/CarData.h"
#include "data/Garage.h"
#include "data/SaveManager.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

namespace {
constexpr float kLowBalance = 100.0f;
constexpr float kTopUp = 200.0f;

int ParsePart(std::string_view part) {
    while (!part.empty() && part.front() == ' ')
        part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ')
        part.remove_suffix(1);
    int value = 0;
    auto [end, problem] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be consumed, so "7x" gives 0, as do an empty part and a number too large
    // for int.
    return (problem == std::errc() && end == part.data() + part.size()) ? value : 0;
}

}  // namespace

PlayerDatabaseVariable::PlayerDatabaseVariable(SettingsStore& settings) : settings_(&settings) {}

void PlayerDatabaseVariable::SetPlayerBalance(float balance) {
    _database.playerBalance = balance;
    // Topping up comes before the write, so the stored balance and the one listeners see both
    // include it.
    TopUpLowBalance();
    settings_->SetFloat(SaveManager::PLAYER_BALANCE, _database.playerBalance);
    PlayerBalanceChanged.Raise(*this);
}

void PlayerDatabaseVariable::AddBalance(float val) {
    SetPlayerBalance(_database.playerBalance + val);
}

// Between cars the balance never stays below the low mark, so the player can always buy a
// car. NaN fails the comparison and is left alone.
void PlayerDatabaseVariable::TopUpLowBalance() {
    float& balance = _database.playerBalance;
    // A car in progress blocks the top-up, and setting the car to null does not trigger it: the
    // next balance change does.
    if (!(balance < kLowBalance) || _database.unfinishedBusiness != nullptr) return;
    // A debt is wiped out rather than deducted: -15 becomes 200, while 40 becomes 240.
    balance = balance <= 0.0f ? kTopUp : balance + kTopUp;
}

void PlayerDatabaseVariable::SetCurrentCar(std::shared_ptr<CarData> car) {
    _database.unfinishedBusiness = std::move(car);
    const Garage* focused = _database.lastFocusedGarage.get();
    // The slot is searched for in the focused garage only. A null car, or one whose definition is
    // not there, is saved as -1, for example "2,-1".
    int carIndex = focused ? focused->CarDataIndex(_database.unfinishedBusiness) : -1;
    std::string text = std::to_string(FocusedGaragePosition()) + "," + std::to_string(carIndex);
    settings_->SetString(SaveManager::CURRENT_CAR, text);
    CurrentCarChanged.Raise(*this);
}

std::pair<int, int> PlayerDatabaseVariable::ParseCurrentCar(std::string_view text) {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {ParsePart(text), 0};
    std::string_view rest = text.substr(comma + 1);
    // For "2,5,9" the rest is "5,9", cut at its comma, so the result is 2 and 5. With no second
    // comma, substr takes everything left.
    return {ParsePart(text.substr(0, comma)), ParsePart(rest.substr(0, rest.find(',')))};
}

void PlayerDatabaseVariable::SetCurrentGarage(std::shared_ptr<Garage> garage) {
    _database.lastFocusedGarage = std::move(garage);
    // Without a garage there is no lock state to record.
    if (const Garage* focused = _database.lastFocusedGarage.get()) {
        // The key uses the position found by address, not by price, so an equally priced
        // neighbour's lock state is not overwritten.
        settings_->SetInt(SaveManager::GarageKey(GaragePosition(focused)),
                          focused->Locked() ? -1 : 0);
    }
    CurrentGarageChanged.Raise(*this);
}

void PlayerDatabaseVariable::SetGaragesList(std::vector<std::shared_ptr<Garage>> garages) {
    _database.garages = std::move(garages);
    GaragesListChanged.Raise(*this);
}

void PlayerDatabaseVariable::SetCarColors(std::vector<ColorSO*> colors) {
    _database.carColorPallete = std::move(colors);
    PlayerCarColorsChanged.Raise(*this);
}

void PlayerDatabaseVariable::SetStickerColors(std::vector<ColorSO*> colors) {
    _database.stickerColorPallete = std::move(colors);
    PlayerStickerColorsChanged.Raise(*this);
}

void PlayerDatabaseVariable::SetStickers(std::vector<StickerSO*> stickers) {
    _database.stickers = std::move(stickers);
    PlayerStickersChanged.Raise(*this);
}

void PlayerDatabaseVariable::ClearData() {
    // Fields are assigned directly because the setters would write keys again and raise
    // notifications; SetPlayerBalance could also top the zero up.
    _database.playerBalance = 0.0f;
    _database.unfinishedBusiness = nullptr;
    _database.lastFocusedGarage = nullptr;
    _database.carColorPallete.clear();
    _database.stickerColorPallete.clear();
    _database.stickers.clear();
    settings_->DeleteAll();
}

// Garages are identified by price here, so of two equally priced garages the earlier wins.
int PlayerDatabaseVariable::FocusedGaragePosition() const {
    return Garage::PositionInRow(_database.garages, _database.lastFocusedGarage.get());
}

int PlayerDatabaseVariable::GaragePosition(const Garage* garage) const {
    const auto& garages = _database.garages;
    for (std::size_t i = 0; i < garages.size(); ++i) {
        // Matches the very object, unlike the price lookup used for the saved car.
        if (garages[i].get() == garage) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tarnwick
