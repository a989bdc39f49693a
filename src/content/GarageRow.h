#pragma once

#include <vector>

namespace tarnwick {

struct LevelReference;

// The authored numbers the garage row is generated from, and the car definitions in play order.
struct GarageRow {
    float startingPrice = 100.0f;
    float cashMultiplier = 1.5f;
    float garageMultiplier = 2.0f;
    int carsPerGarage = 5;
    int numberOfGarages = 5;
    std::vector<LevelReference*> cars;
};

}  // namespace tarnwick
