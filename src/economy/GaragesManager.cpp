#include "economy/GaragesManager.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/Garage.h"
#include "data/PlayerDatabase.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/SaveManager.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "presentation/AnimationsManager.h"

namespace tarnwick {

// The one list of what this component hears, so adding and removing never drift apart.
// "Load Data Coming" is heard first of all: the wallet restores the balance on it too, and its
// low-balance rule must find the car in progress already restored (a player resumed in the
// middle of a car keeps the balance they had), whatever order the scene enabled them in.
template <class Action>
void GaragesManager::ForEachListener(Action action) {
    action(EventNames::LoadDataComing, Listen<&GaragesManager::LoadSavedData>(this), true);
    action(EventNames::NoSaveInitializeGame, Listen<&GaragesManager::StartTheFirstGameEver>(this),
           false);
    action(EventNames::UnlockGarageSuccessfully, Listen<&GaragesManager::UnlockNextGarage>(this),
           false);
    action(EventNames::BeginLevel, Listen<&GaragesManager::BeginLevel>(this), false);
}

void GaragesManager::Awake() {
    if (_garages.empty()) GenerateGarages();
}

void GaragesManager::OnEnable() {
    ForEachListener([](EventName name, auto listener, bool first) {
        if (first) {
            EventManager::StartListeningFirst(name, listener);
        } else {
            EventManager::StartListening(name, listener);
        }
    });
}

void GaragesManager::OnDisable() {
    ForEachListener(
        [](EventName name, auto listener, bool) { EventManager::StopListening(name, listener); });
}

void GaragesManager::GenerateGarages() {
    _garages.clear();
    _carsBigCollections.clear();
    ShuffleCars();
    for (int g = 0; g < _numberOfGarages; ++g) {
        float price =
            std::max(_startingPrice * static_cast<float>(g) * _garageMultiplier, _startingPrice);
        auto garage =
            std::make_shared<Garage>(_carsPerGarage, GetCarsList(g), price, _cashMultiplier, g);
        garage->SetLocked(g > 0);
        _garages.push_back(garage);
    }
    auto comingSoon = std::make_shared<Garage>(true);
    comingSoon->SetLocked(true);
    _garages.push_back(comingSoon);
    if (_playerContainer != nullptr) _playerContainer->SetGaragesList(_garages);
}

// The definitions simply repeat in their authored order.
void GaragesManager::ShuffleCars() {
    if (_cars.empty() || _carsPerGarage <= 0 || _numberOfGarages <= 0) return;
    // Two non-negative ints multiplied in 64 bits cannot overflow.
    const std::size_t slots =
        static_cast<std::size_t>(_carsPerGarage) * static_cast<std::size_t>(_numberOfGarages);
    _carsBigCollections.reserve(slots);
    for (std::size_t i = 0; i < slots; ++i) {
        _carsBigCollections.push_back(_cars[i % _cars.size()]);
    }
}

std::vector<LevelReference*> GaragesManager::GetCarsList(int garage) const {
    auto first = static_cast<std::size_t>(_carsPerGarage) * static_cast<std::size_t>(garage);
    auto last =
        std::min(first + static_cast<std::size_t>(_carsPerGarage), _carsBigCollections.size());
    if (first >= last) return {};
    return {_carsBigCollections.begin() + static_cast<std::ptrdiff_t>(first),
            _carsBigCollections.begin() + static_cast<std::ptrdiff_t>(last)};
}

void GaragesManager::StartTheFirstGameEver() {
    _playerContainer->SetGaragesList(_garages);
    if (!_garages.empty()) _playerContainer->SetCurrentGarage(_garages.front());
    _playerContainer->SetCurrentCar(nullptr);
}

void GaragesManager::LoadSavedData(PlayerDatabase& /*database*/) {
    _playerContainer->SetGaragesList(_garages);
    SettingsStore& settings = runtime().platform().settings;
    for (std::size_t i = 0; i < _garages.size(); ++i) {
        if (settings.GetInt(SaveManager::GarageKey(static_cast<int>(i)), -1) == 0)
            _garages[i]->SetLocked(false);
    }
    if (auto focus = LastUnlockedGarage()) _playerContainer->SetCurrentGarage(focus);

    auto [garage, slot] =
        PlayerDatabaseVariable::ParseCurrentCar(settings.GetString(SaveManager::CURRENT_CAR));
    if (slot == -1) {
        _playerContainer->SetCurrentCar(nullptr);
        return;
    }
    std::shared_ptr<CarData> car = SavedCar(garage, slot);
    // A car already painted and sold is not painted again for nothing: the garage screen
    // shows instead.
    if (car != nullptr && car->SavedFinished(settings)) {
        runtime().platform().log.Warning("Saved \"CurrentCar\" names car " +
                                         std::to_string(car->Index()) +
                                         ", which is finished; it is not resumed");
        car = nullptr;
    }
    _playerContainer->SetCurrentCar(car);
    if (car != nullptr) DirectToThisLevel(car);
}

std::shared_ptr<Garage> GaragesManager::LastUnlockedGarage() const {
    auto found = std::find_if(_garages.rbegin(), _garages.rend(),
                              [](const auto& g) { return !g->Locked(); });
    return found == _garages.rend() ? nullptr : *found;
}

// A saved position outside the row or its garage gives no car, and the resume is skipped.
std::shared_ptr<CarData> GaragesManager::SavedCar(int garage, int slot) const {
    if (garage < 0 || static_cast<std::size_t>(garage) >= _garages.size()) return nullptr;
    return _garages[static_cast<std::size_t>(garage)]->CarDataObject(slot);
}

void GaragesManager::DirectToThisLevel(const std::shared_ptr<CarData>& data) {
    _playerContainer->SetCurrentCar(data);
    EventManager::TriggerEvent(EventNames::DisableGarageDisplay);
    if (data->LevelReference() != nullptr) {
        EventManager::TriggerEvent(EventNames::CurrentLevelReference, *data->LevelReference());
    }
    EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    EventManager::TriggerEvent(EventNames::GameplayStartingRoutine);
    EventManager::TriggerEvent(EventNames::LevelIsStarting, *data);
}

void GaragesManager::BeginLevel(CarData& data) {
    // Only a slot of the row can be the car in progress: any other would be saved as no car
    // while its level played on, and the low-balance top-up would fire in the middle of it.
    std::shared_ptr<CarData> car = Garage::SlotInRow(_garages, data);
    if (car == nullptr) {
        runtime().platform().log.Warning("\"Begin Level\" for car " + std::to_string(data.Index()) +
                                         ", which is no slot of the garages; no level starts");
        return;
    }
    _playerContainer->SetCurrentCar(car);
    if (AnimationsManager* director = AnimationsManager::Instance())
        director->StartNewGameRoutine();
    if (data.LevelReference() != nullptr) {
        EventManager::TriggerEvent(EventNames::CurrentLevelReference, *data.LevelReference());
    }
    EventManager::TriggerEvent(EventNames::LevelIsStarting, data);
}

void GaragesManager::UnlockNextGarage() {
    const std::shared_ptr<Garage>& current = _playerContainer->CurrentGarage();
    if (current == nullptr) return;
    auto next = static_cast<std::size_t>(current->Index() + 1);
    if (next >= _garages.size()) return;
    const std::shared_ptr<Garage>& garage = _garages[next];
    // The coming-soon garage takes the focus but never opens; the price paid stays paid.
    if (!garage->ComingSoon()) garage->SetLocked(false);
    _playerContainer->SetCurrentGarage(garage);
}

}  // namespace tarnwick
