#include "platform/math/Random.h"

#include <algorithm>

namespace tarnwick {

// xoroshiro128++ seeded through splitmix64: small, fast, and the same sequence on every
// machine because it uses nothing but 64-bit integer arithmetic.

namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

}  // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    state_[0] = SplitMix64(seed);
    state_[1] = SplitMix64(seed);
    // The all-zero state would only ever yield zeros.
    if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

uint64_t Random::Next() {
    const uint64_t s0 = state_[0];
    uint64_t s1 = state_[1];
    const uint64_t result = RotateLeft(s0 + s1, 17) + s0;
    s1 ^= s0;
    state_[0] = RotateLeft(s0, 49) ^ s1 ^ (s1 << 21);
    state_[1] = RotateLeft(s1, 28);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-and-reject: unbiased without a division on the common path.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    uint64_t product = (Next() >> 32) * span;
    if (static_cast<uint32_t>(product) < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (static_cast<uint32_t>(product) < threshold)
            product = (Next() >> 32) * span;
    }
    return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
    // 24 random bits spread over [0, 1] with both ends reachable.
    const double unit = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1);
    const double value = min + (static_cast<double>(max) - min) * unit;
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    return std::clamp(static_cast<float>(value), low, high);
}

}  // namespace tarnwick
