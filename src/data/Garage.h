#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/CarData.h"

namespace tarnwick {

struct LevelReference;

// One garage of the row: its priced car slots, the price of unlocking the next garage, and
// its lock and coming-soon state. Wherever a garage is looked up in a list, it is found by
// `CurrentGaragePrice`.
class Garage {
public:
    Garage() = default;
    explicit Garage(bool comingSoon);
    Garage(int32_t numberOfCars, std::vector<LevelReference*> cars, float startingPrice,
           float cashMultiplier, int32_t index);
    Garage(const Garage&) = delete;
    Garage& operator=(const Garage&) = delete;

    // Prices the car slots; a playable garage runs it on construction.
    void Init();

    int32_t Index() const { return _index; }
    const std::vector<std::shared_ptr<CarData>>& Data() const { return _carsWithPrices; }
    float NextGaragePrice() const { return _nextGaragePrice; }
    float CurrentGaragePrice() const { return _currentGaragePrice; }
    bool Locked() const { return _isLocked; }
    void SetLocked(bool locked) { _isLocked = locked; }
    bool ComingSoon() const { return _isComingsoon; }

    // Slot of the first car with the same definition as carData's; -1 for none or no match.
    int32_t CarDataIndex(const CarData* carData) const;
    int32_t CarDataIndex(const std::shared_ptr<CarData>& carData) const {
        return CarDataIndex(carData.get());
    }
    // The car in that slot, or nullptr outside the list.
    std::shared_ptr<CarData> CarDataObject(int32_t index) const;

    // Position in the row of the first garage priced like this one (the identity key); -1 for
    // none or no match.
    static int PositionInRow(const std::vector<std::shared_ptr<Garage>>& row, const Garage* garage);
    // Whether the garage, as the one in focus, sells the next garage: it is in the row,
    // unlocked and playable, and the garage after it is locked or there is none.
    static bool NextIsForSale(const std::vector<std::shared_ptr<Garage>>& row,
                              const Garage* garage);
    // The row's own share of this very car slot, or nullptr when the car is no slot of the row.
    static std::shared_ptr<CarData> SlotInRow(const std::vector<std::shared_ptr<Garage>>& row,
                                              const CarData& car);

    // floor(startingPrice * multiplier^slot) in single precision, floored to a 32-bit int.
    // Amounts outside the int range are clamped to it and NaN gives 0.
    static float SlotPrice(float startingPrice, float cashMultiplier, int32_t slot);

private:
    int32_t _numberOfCars = 0;
    int32_t _index = 0;
    float _startingPrice = 0.0f;
    float _currentGaragePrice = 0.0f;
    float _nextGaragePrice = 0.0f;
    float _cashMultiplier = 0.0f;
    bool _isLocked = false;
    bool _isComingsoon = false;
    std::vector<LevelReference*> _cars;
    std::vector<std::shared_ptr<CarData>> _carsWithPrices;
};

}  // namespace tarnwick
