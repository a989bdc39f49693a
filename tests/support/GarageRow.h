#pragma once

#include <vector>

#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/GaragesManager.h"
#include "platform/scene/GameObject.h"

namespace tarnwick {

// The garages of the worked example on the object: 100 coins, x1.5 a slot, x2 a garage, three
// cars a garage (garage 1: 100, 150 and 225, the next garage 337; garage 2: 200, 300, 450, the
// next 675), the definitions repeating in their order, and the coming-soon garage last. The row
// is built at once and handed to the store.
inline GaragesManager& AddGarageRow(GameObject& object, int garages,
                                    std::vector<LevelReference*> cars,
                                    PlayerDatabaseVariable& store) {
    auto& manager = object.AddComponent<GaragesManager>();
    manager._startingPrice = 100;
    manager._cashMultiplier = 1.5f;
    manager._garageMultiplier = 2;
    manager._carsPerGarage = 3;
    manager._numberOfGarages = garages;
    manager._cars = std::move(cars);
    manager._playerContainer = &store;
    manager.GenerateGarages();
    return manager;
}

}  // namespace tarnwick
