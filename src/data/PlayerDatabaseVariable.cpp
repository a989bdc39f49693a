#include "data/PlayerDatabaseVariable.h"

#include <charconv>
#include <cmath>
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

// A price no purchase would take (the wallet refuses it) is no way on.
void KeepCheaper(std::optional<float>& cheapest, float price) {
    if (!std::isfinite(price) || price < 0.0f) return;
    if (!cheapest || price < *cheapest) cheapest = price;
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

// NaN fails the comparison and is left alone.
void PlayerDatabaseVariable::TopUpLowBalance() {
    float& balance = _database.playerBalance;
    if (!(balance < kLowBalance) || !BetweenCars()) return;
    const float before = balance;
    balance = balance <= 0.0f ? kTopUp : balance + kTopUp;
    NoteTopUp(balance - before, TopUpReason::LowBalance);
}

// Not in the balance setter: a car being bought is not yet in progress there, a car being sold
// not yet marked sold, and a garage being bought not yet unlocked, so the setter would pay for
// purchases and miss the player left stuck by a sale.
void PlayerDatabaseVariable::TopUpWhenStuck() {
    if (!BetweenCars()) return;
    const float balance = _database.playerBalance;
    const std::optional<TopUp> wayOn = CheapestWayOn();
    // The wallet's own test: a price equal to the balance is affordable. NaN is left alone.
    if (!wayOn || !(balance < wayOn->coins)) return;
    SetPlayerBalance(wayOn->coins);
    NoteTopUp(wayOn->coins - balance, wayOn->reason);
}

std::optional<PlayerDatabaseVariable::TopUp> PlayerDatabaseVariable::CheapestWayOn() const {
    const std::vector<std::shared_ptr<Garage>>& row = _database.garages;
    std::optional<float> car;
    for (const std::shared_ptr<Garage>& garage : row) {
        if (garage == nullptr || garage->Locked() || garage->ComingSoon()) continue;
        for (const std::shared_ptr<CarData>& slot : garage->Data()) {
            if (!slot->SavedFinished(*settings_)) KeepCheaper(car, slot->Price());
        }
    }
    if (car) return TopUp{*car, TopUpReason::NextCar};
    // Every car there is sold: the next garage is, bought from the garage before it.
    std::optional<float> garage;
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        const Garage* next = row[i + 1].get();
        if (next != nullptr && !next->ComingSoon() && Garage::NextIsForSale(row, row[i].get()))
            KeepCheaper(garage, row[i]->NextGaragePrice());
    }
    if (garage) return TopUp{*garage, TopUpReason::NextGarage};
    return std::nullopt;
}

void PlayerDatabaseVariable::NoteTopUp(float coins, TopUpReason reason) {
    unsaid_.coins += coins;
    unsaid_.reason = reason;
}

PlayerDatabaseVariable::TopUp PlayerDatabaseVariable::TakeUnsaidTopUp() {
    return std::exchange(unsaid_, TopUp{});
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
    _database.playerBalance = 0.0f;
    _database.unfinishedBusiness = nullptr;
    _database.lastFocusedGarage = nullptr;
    _database.carColorPallete.clear();
    _database.stickerColorPallete.clear();
    _database.stickers.clear();
    unsaid_ = TopUp{};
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
