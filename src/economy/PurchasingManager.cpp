/*
 * Handles the requests to buy a level, a garage, a colour or a sticker, and restores the saved
 * balance when data is loaded. Each request arrives as an event, is checked, then goes through
 * Pay, which takes the price from the store's balance. Only a paid request raises its success
 * event, so whatever could rule the purchase out has to be tested before Pay. A balance that is
 * too low is announced for colours and stickers, while a level or garage request then ends
 * silently.
 */
#include "economy/PurchasingManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/ColorSO.h"
#include "data/Garage.h"
#include "data/PlayerDatabase.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/SaveManager.h"
#include "data/StickerSO.h"
#include "economy/GaragesDisplay.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

namespace {

// NaN and infinity fail isfinite. Negative values are refused because subtracting one as a price
// would raise the balance; zero passes, so a free item can be bought.
bool IsAmount(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

}  // namespace

// The one list of what this component hears, so adding and removing never drift apart.
template <class Action>
void PurchasingManager::ForEachListener(Action action) {
    action(EventNames::TryThisLevel, Listen<&PurchasingManager::TryThisLevel>(this));
    action(EventNames::TryThisGarage, Listen<&PurchasingManager::TryThisGarage>(this));
    action(EventNames::TryThisColorItem, Listen<&PurchasingManager::TryThisColorItem>(this));
    action(EventNames::TryThisStickerItem, Listen<&PurchasingManager::TryThisStickerItem>(this));
    action(EventNames::LoadDataComing, Listen<&PurchasingManager::LoadSavedData>(this));
}

void PurchasingManager::OnEnable() {
    ForEachListener(
        [](EventName name, auto listener) { EventManager::StartListening(name, listener); });
}

void PurchasingManager::OnDisable() {
    ForEachListener(
        [](EventName name, auto listener) { EventManager::StopListening(name, listener); });
}

PlayerDatabaseVariable* PurchasingManager::Store() {
    if (_playerContainer == nullptr) {
        noStore_.Say(runtime().platform().log,
                     "PurchasingManager: no player data store; nothing can be bought");
    }
    return _playerContainer;
}

PurchasingManager::Payment PurchasingManager::Pay(PlayerDatabaseVariable& store, float price,
                                                  std::string_view what) {
    if (!IsAmount(price)) {
        runtime().platform().log.Warning(std::string(what) + " has no usable price (" +
                                         std::to_string(price) + "); it is not sold");
        return Payment::Refused;
    }
    const float remainder = store.PlayerBalance() - price;
    // With a price of 30, a balance of 100 leaves 70 and a balance of 30 leaves 0, and both pay; a
    // balance of 29 gives -1 and is Short, with the balance untouched. The negated test also
    // catches a NaN remainder, which fails the comparison.
    if (!(remainder >= 0.0f)) return Payment::Short;
    store.SetPlayerBalance(remainder);
    return Payment::Paid;
}

void PurchasingManager::TryThisLevel(CarData& data) {
    PlayerDatabaseVariable* store = Store();
    if (store == nullptr) return;
    // The garages would refuse to start it: it must not be paid for.
    if (Garage::SlotInRow(store->GaragesList(), data) == nullptr) {
        runtime().platform().log.Warning("\"Try This Level\" for car " +
                                         std::to_string(data.Index()) +
                                         ", which is no slot of the garages; nothing is paid");
        return;
    }
    if (Pay(*store, data.Price(), "Car " + std::to_string(data.Index())) == Payment::Paid) {
        EventManager::TriggerEvent(EventNames::BeginLevel, data);
    }
}

void PurchasingManager::TryThisGarage() {
    PlayerDatabaseVariable* store = Store();
    if (store == nullptr) return;
    const std::shared_ptr<Garage> focused = store->CurrentGarage();
    // Only the garage screen's button asks, and it shows only where a garage is for sale.
    if (!Garage::NextIsForSale(store->GaragesList(), focused.get())) {
        runtime().platform().log.Warning(
            "\"Try This Garage\" while the garage in focus sells no next garage; nothing is paid");
        return;
    }
    // focused is dereferenced without a test of its own, so this line relies on NextIsForSale
    // having turned away a null garage.
    if (Pay(*store, focused->NextGaragePrice(), "The next garage") == Payment::Paid) {
        EventManager::TriggerEvent(EventNames::UnlockGarageSuccessfully);
    }
}

template <class Item>
void PurchasingManager::TryThisItem(Item& item, EventName boughtEvent) {
    PlayerDatabaseVariable* store = Store();
    // An item already owned ends here without charge or event. The flag is only read in this
    // method, not set.
    if (store == nullptr || item.bought) return;
    switch (Pay(*store, item.price, "Item " + item.name)) {
        case Payment::Paid:
            EventManager::TriggerEvent(boughtEvent, item);
            break;
        case Payment::Short:
            EventManager::TriggerEvent(EventNames::NoSufficientFund);
            break;
        // Pay has already logged the unusable price, and reporting a lack of funds would be
        // untrue.
        case Payment::Refused:
            break;
    }
}

void PurchasingManager::TryThisColorItem(ColorSO& item) {
    TryThisItem(item, EventNames::BoughtThisColor);
}

void PurchasingManager::TryThisStickerItem(StickerSO& item) {
    TryThisItem(item, EventNames::BoughtThisSticker);
}

float PurchasingManager::SavedBalance(const SettingsStore& settings, Log& log) {
    // A missing key means no balance was saved yet, so it gives 0 without a warning.
    if (!settings.HasKey(SaveManager::PLAYER_BALANCE)) return 0.0f;
    // A value of another kind, or one single precision cannot hold, reads as this default.
    const float saved =
        settings.GetFloat(SaveManager::PLAYER_BALANCE, std::numeric_limits<float>::quiet_NaN());
    // NaN as the default makes an unreadable value fail this test and reach the warning; a default
    // of 0 would pass as a real empty balance.
    if (IsAmount(saved)) return saved;
    log.Warning(
        "Saved \"PlayerBalance\" is no amount of coins (NaN, infinite, negative, too large or "
        "not a number at all); the balance restarts from 0");
    return 0.0f;
}

void PurchasingManager::LoadSavedData(PlayerDatabase& /*database*/) {
    PlayerDatabaseVariable* store = Store();
    if (store == nullptr) return;
    store->SetPlayerBalance(SavedBalance(runtime().platform().settings, runtime().platform().log));
    // The balance is set first, so the garages display initialises with the restored amount in the
    // store.
    if (GaragesDisplay* display = garagesDisplay.Get()) display->Initialize();
}

}  // namespace tarnwick
