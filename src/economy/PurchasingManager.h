#pragma once

#include <string_view>

#include "core/EventName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class CarData;
class ColorSO;
class GaragesDisplay;
class Log;
class PlayerDatabase;
class PlayerDatabaseVariable;
class SettingsStore;
class StickerSO;

// The one place coins are spent: a request (a car, the next garage, a colour, a sticker) is
// checked against the balance, paid through the store's balance setter, and only then
// announced. It also restores the balance of a saved game.
class PurchasingManager : public Component {
public:
    PlayerDatabaseVariable* _playerContainer = nullptr;
    Ref<GaragesDisplay> garagesDisplay;

    template <class V>
    void Fields(V& v) {
        v("_playerContainer", _playerContainer);
        v("garagesDisplay", garagesDisplay);
    }

    void TryThisLevel(CarData& data);
    void TryThisGarage();
    void TryThisColorItem(ColorSO& item);
    void TryThisStickerItem(StickerSO& item);
    // "Load Data Coming": the saved balance goes through the balance setter. The garages hear
    // the event first, so the setter's low-balance rule finds the car in progress restored.
    void LoadSavedData(PlayerDatabase& database);

    // The saved balance: a missing key gives 0; a value that is not a finite amount of 0 or
    // more (NaN, infinite, negative, beyond single precision) gives 0 with a warning.
    static float SavedBalance(const SettingsStore& settings, Log& log);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachListener(Action action);
    PlayerDatabaseVariable* Store();
    enum class Payment { Paid, Short, Refused };
    // Pays the price if the balance allows. A price that is no finite amount of 0 or more is
    // refused with a warning naming what was asked for: a negative one would pay the player.
    Payment Pay(PlayerDatabaseVariable& store, float price, std::string_view what);
    template <class Item>
    void TryThisItem(Item& item, EventName boughtEvent);

    OnceWarning noStore_;
};

}  // namespace tarnwick
