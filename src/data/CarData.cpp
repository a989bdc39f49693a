/*
 * Keeps a car's finished state in memory and in the settings store, under a key built from its
 * index, so two cars with one index would share a saved result.
 */
#include "data/CarData.h"

#include "data/SaveManager.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

CarData::CarData(tarnwick::LevelReference* levelReference, float price, int32_t index,
                 bool isFinished)
    : _levelReference(levelReference), _price(price), _isFinished(isFinished), _index(index) {}

bool CarData::SavedFinished(const SettingsStore& settings) const {
    return settings.GetInt(SaveManager::CarKey(_index), 0) == 1;
}

void CarData::SaveFinished(SettingsStore& settings) {
    _isFinished = true;
    settings.SetInt(SaveManager::CarKey(_index), 1);
}

}  // namespace tarnwick
