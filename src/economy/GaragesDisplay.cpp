/*
 * Fills the home screen from the player store and turns its buttons into store changes, events and
 * a video request. While enabled it listens to the store's balance, car and garage, and each
 * callback rewrites its own part of the screen. The arrow buttons only set the store's current
 * garage; the redraw comes through CurrentGarageChanged. Starting a level or opening the
 * instant-cash game runs the shrinking routine, which ends by deactivating the object, so
 * OnDisable then drops the listeners and the next OnEnable reads everything afresh.
 */
#include "economy/GaragesDisplay.h"

#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/Garage.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/CarIconUI.h"
#include "economy/FormatFloatToString.h"
#include "economy/InstantCashManager.h"
#include "gameplay/TemplateClone.h"
#include "platform/math/Stepping.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"

namespace tarnwick {

namespace {

// Both overloads and Write skip a missing target, so a reference left unset in the scene costs
// only its own part of the screen.
void SetShown(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetShown(Component* widget, bool shown) {
    if (widget != nullptr) widget->gameObject().SetActive(shown);
}

void Write(const Ref<Text>& label, std::string text) {
    if (Text* shown = label.Get()) shown->text = std::move(text);
}

}  // namespace

// The one list of what this component hears, so adding and removing never drift apart.
template <class Action>
void GaragesDisplay::ForEachListener(Action action) {
    action(EventNames::LevelIsStarting, Listen<&GaragesDisplay::LevelIsStarting>(this));
    action(EventNames::OpenTreasureRoom, Listen<&GaragesDisplay::OpenInstantCash>(this));
}

void GaragesDisplay::OnEnable() {
    ForEachListener(kStartListening);
    Subscribe();
    Initialize();
}

void GaragesDisplay::OnDisable() {
    ForEachListener(kStopListening);
    Unsubscribe();
    // An animation cut short by deactivation must not leave the interfaces deaf.
    if (animating_) SetRaycasters(true);
    animating_ = false;
}

// The listeners capture this component, so their tokens are kept for Unsubscribe to remove them
// by.
void GaragesDisplay::Subscribe() {
    PlayerDatabaseVariable* store = Store();
    if (store == nullptr) return;
    balanceToken_ = store->PlayerBalanceChanged.Add(
        [this](PlayerDatabaseVariable& changed) { PlayerBalanceChanged(changed); });
    carToken_ = store->CurrentCarChanged.Add(
        [this](PlayerDatabaseVariable& changed) { CurrentCarChanged(changed); });
    garageToken_ = store->CurrentGarageChanged.Add(
        [this](PlayerDatabaseVariable& changed) { CurrentGarageChanged(changed); });
}

void GaragesDisplay::Unsubscribe() {
    // Reads the field rather than Store(), which would warn about a missing store on the way out
    // as well.
    if (_playerContainer == nullptr) return;
    _playerContainer->PlayerBalanceChanged.Remove(balanceToken_);
    _playerContainer->CurrentCarChanged.Remove(carToken_);
    _playerContainer->CurrentGarageChanged.Remove(garageToken_);
    balanceToken_ = carToken_ = garageToken_ = 0;
}

PlayerDatabaseVariable* GaragesDisplay::Store() {
    if (_playerContainer == nullptr) {
        Warn(noStore_, "no player data store; the garage screen stays empty");
    }
    return _playerContainer;
}

// The player is back on the screen (after a sale, the shop, the treasure room, or at the start
// of a saved game): a balance that buys nothing is topped up before the prices are coloured.
void GaragesDisplay::Initialize() {
    PlayerDatabaseVariable* store = Store();
    if (store == nullptr) return;
    store->TopUpWhenStuck();
    UpdateDisplay(store->CurrentGarage());
    // UpdateDisplay writes no balance, and the top-up may have changed nothing, so the balance is
    // written here in either case.
    PlayerBalanceChanged(*store);
}

void GaragesDisplay::PlayerBalanceChanged(PlayerDatabaseVariable& store) {
    Write(_playerCashBalanceUI, FormatFloatToString::FormatNumber(store.PlayerBalance(), false));
    ColourNextGarageButton(store.PlayerBalance(), store.CurrentGarage().get());
}

// A garage just bought may leave too little for any of its cars.
void GaragesDisplay::CurrentGarageChanged(PlayerDatabaseVariable& store) {
    store.TopUpWhenStuck();
    UpdateDisplay(store.CurrentGarage());
}

// As a car's price is coloured, and again whenever the balance moves: the tap is allowed
// either way, and the wallet decides.
void GaragesDisplay::ColourNextGarageButton(float balance, const Garage* garage) {
    GameObject* button = _nextGarageButton.Get();
    Image* image = button != nullptr ? button->GetComponent<Image>() : nullptr;
    if (image == nullptr || garage == nullptr) return;
    // The price comes from the garage in focus, which holds what its successor costs.
    image->color = CarIconUI::AffordabilityColor(balance, garage->NextGaragePrice());
}

// Sets the state UpdateDisplay builds on: arrows shown, so that ShowArrows only hides, and panels
// hidden, so that one branch shows its own. The next-garage button is not reset here, so each of
// those branches must set it.
void GaragesDisplay::ClearScreen() {
    Write(_garageTitleUI, "");
    SetShown(_leftGarageArrowUI.Get(), true);
    SetShown(_rightGarageArrowUI.Get(), true);
    SetShown(_lockedParent.Get(), false);
    SetShown(_carsParent.Get(), false);
    SetShown(_comingsoonParent.Get(), false);
    Write(_nextGaragePriceUI, "");
}

void GaragesDisplay::UpdateDisplay(const std::shared_ptr<Garage>& garage) {
    ClearScreen();
    PlayerDatabaseVariable* store = Store();
    if (store == nullptr || garage == nullptr) return;
    const std::vector<std::shared_ptr<Garage>>& row = store->GaragesList();
    // The title counts from 1 and the row from 0, so the first garage reads "GARAGE 1", and the -1
    // for a garage outside the row becomes 0.
    const int number = 1 + Garage::PositionInRow(row, garage.get());
    // A garage that is not in the row has no place to show.
    if (number == 0) return;
    Write(_garageTitleUI, "GARAGE " + std::to_string(number));
    ShowArrows(number, row.size());
    // Tested before the lock, so a garage that is both coming soon and locked shows the
    // coming-soon panel.
    if (garage->ComingSoon()) {
        SetShown(_comingsoonParent.Get(), true);
        SetShown(_nextGarageButton.Get(), false);
    } else if (!garage->Locked()) {
        SetShown(_carsParent.Get(), true);
        SetShown(_nextGarageButton.Get(), Garage::NextIsForSale(row, garage.get()));
        ShowCars(*garage);
        Write(_nextGaragePriceUI,
              FormatFloatToString::FormatNumber(garage->NextGaragePrice(), false));
        // Moving to another garage changes the price but not the balance, so no balance callback
        // would recolour the button.
        ColourNextGarageButton(store->PlayerBalance(), garage.get());
    } else {
        // A locked garage is bought from the previous garage's next-garage button.
        SetShown(_lockedParent.Get(), true);
        SetShown(_nextGarageButton.Get(), false);
    }
}

// Hides the arrow that leads nowhere, counting on ClearScreen having shown both. Of 4 garages,
// number 4 loses the right arrow, number 1 the left, and 2 and 3 keep both.
void GaragesDisplay::ShowArrows(int number, std::size_t garageCount) {
    if (static_cast<std::size_t>(number) == garageCount) {
        SetShown(_rightGarageArrowUI.Get(), false);
    } else if (number == 1) {
        SetShown(_leftGarageArrowUI.Get(), false);
    }
}

void GaragesDisplay::ShowCars(const Garage& garage) {
    const std::vector<std::shared_ptr<CarData>>& cars = garage.Data();
    AddIconSlots(cars.size());
    // Runs over all slots, not just the cars, to switch off what a larger garage left behind: with
    // 6 slots and 4 cars, slots 4 and 5 go dark. Slots are kept for reuse and not removed.
    for (std::size_t i = 0; i < _carsTemplatesUI.size(); ++i) {
        CarIconUI* icon = _carsTemplatesUI[i].Get();
        if (icon == nullptr) continue;
        const bool used = i < cars.size();
        icon->gameObject().SetActive(used);
        if (used) icon->InitializeIcon(cars[i]);
    }
}

// Without a template the cars beyond the slots are not shown.
void GaragesDisplay::AddIconSlots(std::size_t count) {
    GameObject* panel = _carsParent.Get();
    const Ref<Transform> parent = panel != nullptr ? &panel->transform() : nullptr;
    while (_carsTemplatesUI.size() < count) {
        auto* icon = CloneTemplate<CarIconUI>(*this, _carIconTemplate, parent, noIconTemplate_);
        // Without this return a failed clone would leave the size unchanged and the loop would
        // never end.
        if (icon == nullptr) return;
        _carsTemplatesUI.emplace_back(icon);
    }
}

void GaragesDisplay::PreviousGarage() {
    FocusNeighbour(-1);
}

void GaragesDisplay::NextGarage() {
    FocusNeighbour(1);
}

// Moves the focus one place along the row without wrapping: from position 0 a step of -1 gives -1
// and nothing happens. The neighbour may be locked or coming soon, since UpdateDisplay has a panel
// for either.
void GaragesDisplay::FocusNeighbour(int step) {
    PlayerDatabaseVariable* store = Store();
    if (store == nullptr) return;
    const std::vector<std::shared_ptr<Garage>>& row = store->GaragesList();
    const int position = Garage::PositionInRow(row, store->CurrentGarage().get());
    if (position < 0) return;
    const int neighbour = position + step;
    if (neighbour < 0 || static_cast<std::size_t>(neighbour) >= row.size()) return;
    // Takes a copy: the setter replaces what the store held.
    std::shared_ptr<Garage> focus = row[static_cast<std::size_t>(neighbour)];
    store->SetCurrentGarage(std::move(focus));
}

void GaragesDisplay::CurrentCarChanged(PlayerDatabaseVariable& store) {
    const std::shared_ptr<CarData>& car = store.CurrentCar();
    // Cleared first, so that no car, or a car whose garage is not on the slots, leaves no icon
    // behind.
    _currentcarIcon = nullptr;
    if (car == nullptr) return;
    for (const Ref<CarIconUI>& slot : _carsTemplatesUI) {
        CarIconUI* icon = slot.Get();
        // Compares the object itself, where SlotShowing goes by the car's index.
        if (icon != nullptr && icon->Data() == car) {
            _currentcarIcon = icon;
            icon->InitializeIcon(car);
            return;
        }
    }
}

// Goes by index, so it also finds a slot holding another CarData object with the same index. Slots
// not yet given a car are passed over.
CarIconUI* GaragesDisplay::SlotShowing(int32_t carIndex) {
    for (const Ref<CarIconUI>& slot : _carsTemplatesUI) {
        CarIconUI* icon = slot.Get();
        if (icon != nullptr && icon->Data() != nullptr && icon->Data()->Index() == carIndex) {
            return icon;
        }
    }
    return nullptr;
}

// Looks the icon up anew on each call, because ShowCars may have given the slots to another
// garage's cars since _currentcarIcon was set.
CarIconUI* GaragesDisplay::CurrentIcon() {
    PlayerDatabaseVariable* store = Store();
    std::shared_ptr<CarData> car = store != nullptr ? store->CurrentCar() : nullptr;
    CarIconUI* icon = car != nullptr ? SlotShowing(car->Index()) : nullptr;
    _currentcarIcon = icon;
    if (icon != nullptr) icon->InitializeIcon(std::move(car));
    return icon;
}

void GaragesDisplay::LevelIsStarting(CarData& data) {
    // The event brings only a reference while the store needs shared ownership. For a car no
    // shared_ptr owns, lock() gives null: the store and the icon's contents are then left alone,
    // but the screen still shrinks.
    std::shared_ptr<CarData> car = data.weak_from_this().lock();
    if (PlayerDatabaseVariable* store = Store(); store != nullptr && car != nullptr) {
        store->SetCurrentCar(car);
    }
    CarIconUI* icon = SlotShowing(data.Index());
    _currentcarIcon = icon;
    if (icon != nullptr && car != nullptr) icon->InitializeIcon(std::move(car));
    StartRoutine(HideGarageUI());
}

void GaragesDisplay::UnlockNextGarage() {
    EventManager::TriggerEvent(EventNames::TryThisGarage);
}

void GaragesDisplay::OpenShop() {
    EventManager::TriggerEvent(EventNames::OpenShop);
}

void GaragesDisplay::AcceptedShowRewardedAd() {
    // Within a day of the last game the room only shows, over this screen, how long is left:
    // no video for that, and the screen stays where it is, taking no touches meanwhile.
    if (InstantCashManager* game = InstantCashManager::Instance(); game && game->HeldBack()) {
        SetRaycasters(false);
        EventManager::TriggerEvent(EventNames::OpenInstantCash);
        return;
    }
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewardedAd(WhichRewardedAd::TreasureRoom);
    } else {
        noAds_.Say(runtime().platform().log,
                   "GaragesDisplay: no AdManager in the scene; the treasure room stays shut");
    }
}

// Hears "Open Treasure Room" and raises "Open Instant Cash", a different event, so raising it does
// not lead back here. The screen's controls can also call it directly.
void GaragesDisplay::OpenInstantCash() {
    StartRoutine(HideGarageUI());
    EventManager::TriggerEvent(EventNames::OpenInstantCash);
}

void GaragesDisplay::ShowGarage() {
    StartRoutine(ShowGarageUI());
}

void GaragesDisplay::HideGarage() {
    StartRoutine(HideGarageUI());
}

Routine GaragesDisplay::HideGarageUI() {
    return ScaleTo(0.0f);
}

Routine GaragesDisplay::ShowGarageUI() {
    return ScaleTo(1.0f);
}

// The step is per frame: the animation takes as many frames whatever their length.
Routine GaragesDisplay::ScaleTo(float target) {
    animating_ = true;
    SetRaycasters(false);
    Transform& screen = transform();
    // The exact comparison needs MoveTowards to land on the target instead of stepping past it. A
    // step of 0 would never get there, which the field's lower limit of 0.001 rules out. A screen
    // already at its target skips the loop but still goes through the ending below.
    while (screen.localScale().x != target) {
        screen.SetLocalScale(
            MoveTowards(screen.localScale(), Vector3{target, target, target}, _animationSpeed));
        co_await NextFrame{};
    }
    animating_ = false;
    SetRaycasters(true);
    // Deactivating comes last: animating_ is already false and the raycasters are back on, so
    // OnDisable does not take this for an animation cut short.
    if (target == 0.0f) gameObject().SetActive(false);
}

// Covers the shop's interface as well as the garage's, so the two are switched together; one that
// is not set is skipped.
void GaragesDisplay::SetRaycasters(bool enabled) {
    if (GraphicRaycaster* garage = raycasterForUI.Get()) garage->SetEnabled(enabled);
    if (GraphicRaycaster* shop = raycasterForShopUI.Get()) shop->SetEnabled(enabled);
}

}  // namespace tarnwick
