#include "data/CarData.h"

namespace tarnwick {

CarData::CarData(tarnwick::LevelReference* levelReference, float price, int32_t index,
                 bool isFinished)
    : _levelReference(levelReference), _price(price), _isFinished(isFinished), _index(index) {}

}  // namespace tarnwick
