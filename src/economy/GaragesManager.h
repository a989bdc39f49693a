#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

class CarData;
class Garage;
class PlayerDatabase;
class PlayerDatabaseVariable;
struct LevelReference;

// The row of garages at run time: hands it to the player data store, restores unlocked
// garages and the car in progress, unlocks garages once paid for, and starts paid-for or
// resumed cars.
class GaragesManager : public Component {
public:
    float _startingPrice = 0.0f;
    float _cashMultiplier = 1.0f;
    float _garageMultiplier = 1.0f;
    // At most 10: car indexes are 10 x garage + slot.
    int _carsPerGarage = 0;
    // Playable garages; a coming-soon garage follows them.
    int _numberOfGarages = 0;
    std::vector<LevelReference*> _cars;
    std::vector<std::shared_ptr<Garage>> _garages;
    std::vector<LevelReference*> _carsBigCollections;
    PlayerDatabaseVariable* _playerContainer = nullptr;

    template <class V>
    void Fields(V& v) {
        v("_startingPrice", _startingPrice, Range{0, 1e9});
        v("_cashMultiplier", _cashMultiplier, Range{0.01, 100});
        v("_garageMultiplier", _garageMultiplier, Range{0.01, 100});
        v("_carsPerGarage", _carsPerGarage, Range{1, 10});
        v("_numberOfGarages", _numberOfGarages, Range{1, 1000});
        v("_cars", _cars, NotEmpty{});
        v("_playerContainer", _playerContainer);
    }

    // Builds the row from the authored numbers and the car definitions. Runs when the
    // manager wakes, unless the row was built already.
    void GenerateGarages();

    void StartTheFirstGameEver();
    void LoadSavedData(PlayerDatabase& database);
    void UnlockNextGarage();
    void BeginLevel(CarData& data);
    void DirectToThisLevel(const std::shared_ptr<CarData>& data);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachListener(Action action);
    void ShuffleCars();
    std::vector<LevelReference*> GetCarsList(int garage) const;
    std::shared_ptr<Garage> LastUnlockedGarage() const;
    std::shared_ptr<CarData> SavedCar(int garage, int slot) const;
};

}  // namespace tarnwick
