#pragma once

#include <cstdint>
#include <memory>

#include "data/LevelReference.h"

namespace tarnwick {

class SettingsStore;

// One car slot of a garage. The same object is shared by the garage, the player data store
// and the event payloads, so it is held by shared pointer and never copied; a handler that
// receives it by reference can take a share of it again.
class CarData : public std::enable_shared_from_this<CarData> {
public:
    CarData() = default;
    CarData(tarnwick::LevelReference* levelReference, float price, int32_t index, bool isFinished);
    CarData(const CarData&) = delete;
    CarData& operator=(const CarData&) = delete;

    tarnwick::LevelReference* LevelReference() const { return _levelReference; }
    float Price() const { return _price; }
    int32_t Index() const { return _index; }
    bool Finished() const { return _isFinished; }
    void SetFinished(bool finished) { _isFinished = finished; }

    // Whether the settings store holds the car as painted and sold: 1 under "Car" + Index;
    // a missing key or any other value means not finished.
    bool SavedFinished(const SettingsStore& settings) const;
    // Marks the car finished and saves it so.
    void SaveFinished(SettingsStore& settings);

private:
    tarnwick::LevelReference* _levelReference = nullptr;
    float _price = 0.0f;
    bool _isFinished = false;
    int32_t _index = 0;
};

}  // namespace tarnwick
