/*
 * Gives a fresh record an empty car and garage, so neither pointer starts null.
 */
#include "data/PlayerDatabase.h"

#include "data/CarData.h"
#include "data/Garage.h"

namespace tarnwick {

PlayerDatabase::PlayerDatabase()
    : unfinishedBusiness(std::make_shared<CarData>()),
      lastFocusedGarage(std::make_shared<Garage>()) {}

}  // namespace tarnwick
