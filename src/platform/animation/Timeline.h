#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimatedProperty.h"
#include "platform/animation/AnimationCurve.h"

namespace tarnwick {

// A data asset: a sequence of tracks over a duration, each moving or switching one object
// that the playing TimelinePlayer binds to it (a transform for position, rotation and scale
// tracks, an object for activation tracks). Material tracks belong to animation clips.
class Timeline {
public:
    struct Track {
        std::string name;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        AnimationCurve curve;
    };

    explicit Timeline(std::string name = "", float duration = 1.0f)
        : name(std::move(name)), duration(duration) {}

    std::string name;
    // Seconds.
    float duration;

    Track& AddTrack(std::string name, AnimatedProperty property, AnimationCurve curve);
    const std::vector<Track>& tracks() const { return tracks_; }

private:
    std::vector<Track> tracks_;
};

}  // namespace tarnwick
