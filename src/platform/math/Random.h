#pragma once

#include <cstdint>

namespace tarnwick {

// The game's one seeded random source. The same seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 1);

    void Seed(uint64_t seed);
    // Uniform over [min, max); answers min when the range is empty.
    int Range(int min, int max);
    // Uniform over [min, max].
    float Range(float min, float max);

private:
    uint64_t Next();
    uint64_t state_[2];
};

}  // namespace tarnwick
