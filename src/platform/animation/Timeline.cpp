/*
 * Appends tracks to a timeline; the reference returned may dangle once another track is added.
 */
#include "platform/animation/Timeline.h"

namespace tarnwick {

Timeline::Track& Timeline::AddTrack(std::string name, AnimatedProperty property,
                                    AnimationCurve curve) {
    return tracks_.emplace_back(Track{std::move(name), property, std::move(curve)});
}

}  // namespace tarnwick
