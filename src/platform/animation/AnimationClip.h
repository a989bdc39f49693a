#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/animation/AnimatedProperty.h"
#include "platform/animation/AnimationCurve.h"

namespace tarnwick {

// A data asset: tracks of keys, each on an object named by its path below the animated object
// ("" is the animated object itself, "Body/Door" the child "Door" of its child "Body"). Shared
// by every animator whose states use it.
class AnimationClip {
public:
    struct Track {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        AnimationCurve curve;
        // For a material float: the property's name and the renderer's material slot.
        std::string materialProperty;
        std::size_t materialSlot = 0;
    };

    explicit AnimationClip(std::string name = "", float length = 1.0f, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    // Seconds; a state playing the clip lasts this long (a key may lie beyond it).
    float length;
    bool loop;

    Track& AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve);
    Track& AddMaterialFloatTrack(std::string path, std::string property, AnimationCurve curve,
                                 std::size_t slot = 0);

    const std::vector<Track>& tracks() const { return tracks_; }

private:
    std::vector<Track> tracks_;
};

}  // namespace tarnwick
