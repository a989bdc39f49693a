#pragma once

#include <string>
#include <vector>

#include "platform/services/SettingsKind.h"

namespace tarnwick {

class SettingsStore;

// Every value a settings store holds, copied out, floats bit for bit: a recorded session
// starts from the settings it found, and its replay from the same.
class SettingsSnapshot {
public:
    struct Value {
        std::string key;
        SettingsKind kind = SettingsKind::Int;
        int number = 0;
        float real = 0.0f;
        std::string text;
    };

    static SettingsSnapshot Of(const SettingsStore& store);
    // Sets every value in the store; keys it holds besides stay.
    void WriteInto(SettingsStore& store) const;

    std::vector<Value> values;
};

}  // namespace tarnwick
