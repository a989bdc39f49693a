/*
 * Builds a garage's priced car slots from its definitions and finds garages and cars within a row.
 * Prices grow geometrically by slot; the last slot's price becomes the garage's own price, by
 * which the row lookups know it, and the step after that prices the next garage. Cars are matched
 * by definition or by address, depending on the lookup.
 */
#include "data/Garage.h"

#include <cmath>
#include <limits>
#include <utility>

namespace tarnwick {

namespace {

int32_t FloorToInt32(float amount) {
    if (std::isnan(amount)) return 0;
    // Both int32 limits are exact in double but the upper one is not in float, so the clamping is
    // done in double. It must precede the cast, which is undefined for values out of range.
    double floored = std::floor(static_cast<double>(amount));
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    if (floored <= lowest) return std::numeric_limits<int32_t>::min();
    if (floored >= highest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(floored);
}

// Single precision as the prices are authored; beyond its range the growth is infinite.
float ToFloat(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest) return std::numeric_limits<float>::infinity();
    if (value < -largest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

Garage::Garage(bool comingSoon) : _isComingsoon(comingSoon) {}

Garage::Garage(int32_t numberOfCars, std::vector<LevelReference*> cars, float startingPrice,
               float cashMultiplier, int32_t index)
    : _numberOfCars(numberOfCars),
      _index(index),
      _startingPrice(startingPrice),
      _cashMultiplier(cashMultiplier),
      _cars(std::move(cars)) {
    Init();
}

float Garage::SlotPrice(float startingPrice, float cashMultiplier, int32_t slot) {
    // Slot 0 has growth 1, so it costs the starting price floored. With a start of 100 and a
    // multiplier of 1.5, slot 2 costs 100 * 2.25 = 225.
    float growth = ToFloat(std::pow(static_cast<double>(cashMultiplier), slot));
    float product = startingPrice * growth;
    return static_cast<float>(FloorToInt32(product));
}

void Garage::Init() {
    const auto definitions = static_cast<int32_t>(_cars.size());
    for (int32_t slot = 0; slot < _numberOfCars; ++slot) {
        float price = SlotPrice(_startingPrice, _cashMultiplier, slot);
        // Overwritten on each pass, so the last slot's price remains; a garage with no slots keeps
        // 0.
        _currentGaragePrice = price;
        // With more slots than definitions the definitions repeat from the start, and so do
        // the slot indexes. Without any definition there is no car to put in a slot.
        if (definitions == 0) continue;
        int32_t wrapped = slot % definitions;
        // Slots are appended, so the list is expected to be empty beforehand. With 3 definitions
        // in garage index 2, slot 4 wraps to definition 1 and gets index 21.
        _carsWithPrices.push_back(
            std::make_shared<CarData>(_cars[wrapped], price, wrapped + 10 * _index, false));
    }
    // One step past the last slot: a garage of 3 cars uses the price of slot 3.
    _nextGaragePrice = SlotPrice(_startingPrice, _cashMultiplier, _numberOfCars);
}

int32_t Garage::CarDataIndex(const CarData* carData) const {
    if (carData == nullptr || carData->LevelReference() == nullptr) return -1;
    for (std::size_t slot = 0; slot < _carsWithPrices.size(); ++slot) {
        // Definitions are compared by address, so where they repeat, the earliest slot is
        // returned.
        if (_carsWithPrices[slot]->LevelReference() == carData->LevelReference()) {
            return static_cast<int32_t>(slot);
        }
    }
    return -1;
}

std::shared_ptr<CarData> Garage::CarDataObject(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _carsWithPrices.size()) return nullptr;
    return _carsWithPrices[index];
}

int Garage::PositionInRow(const std::vector<std::shared_ptr<Garage>>& row, const Garage* garage) {
    if (garage == nullptr) return -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] && row[i]->CurrentGaragePrice() == garage->CurrentGaragePrice()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Garage::NextIsForSale(const std::vector<std::shared_ptr<Garage>>& row, const Garage* garage) {
    const int position = PositionInRow(row, garage);
    // A position of 0 or more also proves that garage is not null, so this check has to come
    // before the calls on it.
    if (position < 0 || garage->Locked() || garage->ComingSoon()) return false;
    const auto next = static_cast<std::size_t>(position) + 1;
    return next >= row.size() || row[next] == nullptr || row[next]->Locked();
}

std::shared_ptr<CarData> Garage::SlotInRow(const std::vector<std::shared_ptr<Garage>>& row,
                                           const CarData& car) {
    for (const std::shared_ptr<Garage>& garage : row) {
        if (garage == nullptr) continue;
        for (const std::shared_ptr<CarData>& slot : garage->Data()) {
            // Compares the slot object itself, as slots with a repeated definition would otherwise
            // be confused.
            if (slot.get() == &car) return slot;
        }
    }
    return nullptr;
}

}  // namespace tarnwick
