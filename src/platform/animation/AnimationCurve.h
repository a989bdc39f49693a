#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace tarnwick {

// Keys of one animated value over time, kept in time order. Values of every kind are held as
// four floats: a float in x, a flag as 1 or 0 in x, a vector in x, y, z, a rotation in x, y,
// z, w. Between two keys the value is blended linearly; before the first key it is the first
// key's value and after the last key the last one's.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        Vector4 value;

        constexpr Key() = default;
        constexpr Key(float time_, float value_) : time(time_), value(value_, 0.0f, 0.0f, 0.0f) {}
        constexpr Key(float time_, bool value_)
            : time(time_), value(value_ ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f) {}
        constexpr Key(float time_, Vector3 value_)
            : time(time_), value(value_.x, value_.y, value_.z, 0.0f) {}
        constexpr Key(float time_, Quaternion value_)
            : time(time_), value(value_.x, value_.y, value_.z, value_.w) {}
    };

    AnimationCurve() = default;
    // Keys given out of order are sorted by time; keys of equal time keep their order.
    AnimationCurve(std::vector<Key> keys);

    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    float SampleFloat(float time) const;
    Vector3 SampleVector3(float time) const;
    // Along the shorter arc between the two keys, blended linearly and normalised: cheap, and
    // within a degree of an even-rate turn for keys up to a quarter turn apart. Keys half a turn
    // or more apart need a key between them.
    Quaternion SampleRotation(float time) const;
    // A flag steps: the value of the last key at or before the time, never blended.
    bool SampleFlag(float time) const;

private:
    // The key at or before the time and how far the time lies towards the next one (0 to 1).
    std::size_t Locate(float time, float& fraction) const;
    Vector4 SampleLinear(float time) const;

    std::vector<Key> keys_;
};

}  // namespace tarnwick
