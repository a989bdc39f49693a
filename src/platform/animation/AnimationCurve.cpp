/*
 * Turns a time into a value: Locate finds the key and the fraction towards the next one, and each
 * sampler reads the four floats as its own kind. The samplers check for an empty curve before
 * Locate, which needs at least one key.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

namespace tarnwick {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// With keys at 1 and 3, time 2.5 gives index 0 and fraction 1.5 / 2 = 0.75. Of several keys at the
// same time the last one counts, so two such keys make a jump.
std::size_t AnimationCurve::Locate(float time, float& fraction) const {
    fraction = 0.0f;
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    if (after == keys_.begin()) return 0;
    std::size_t at = static_cast<std::size_t>(after - keys_.begin()) - 1;
    if (after == keys_.end()) return at;
    float span = after->time - keys_[at].time;
    fraction = span > 0.0f ? (time - keys_[at].time) / span : 0.0f;
    return at;
}

Vector4 AnimationCurve::SampleLinear(float time) const {
    if (keys_.empty()) return {};
    float f;
    std::size_t at = Locate(time, f);
    const Vector4 a = keys_[at].value;
    // Also guards the read below: at the last key the fraction is 0 and there is no next key.
    if (f == 0.0f) return a;
    const Vector4 b = keys_[at + 1].value;
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f,
            a.w + (b.w - a.w) * f};
}

float AnimationCurve::SampleFloat(float time) const {
    return SampleLinear(time).x;
}

Vector3 AnimationCurve::SampleVector3(float time) const {
    Vector4 v = SampleLinear(time);
    return {v.x, v.y, v.z};
}

Quaternion AnimationCurve::SampleRotation(float time) const {
    if (keys_.empty()) return Quaternion::identity;
    float f;
    std::size_t at = Locate(time, f);
    const Vector4 a = keys_[at].value;
    Quaternion from{a.x, a.y, a.z, a.w};
    if (f == 0.0f) return from;
    Vector4 b = keys_[at + 1].value;
    // The shorter arc: q and -q are the same turn.
    if (Quaternion::Dot(from, Quaternion{b.x, b.y, b.z, b.w}) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    // A linear blend of two unit rotations comes out shorter than 1, hence the normalising.
    return Quaternion{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f,
                      a.w + (b.w - a.w) * f}
        .Normalized();
}

bool AnimationCurve::SampleFlag(float time) const {
    if (keys_.empty()) return false;
    float f;
    return keys_[Locate(time, f)].value.x >= 0.5f;
}

}  // namespace tarnwick
