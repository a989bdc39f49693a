/*
 * Appends tracks to a clip in call order, an order Animator relies on when it pairs tracks with
 * bindings by index.
 */
#include "platform/animation/AnimationClip.h"

namespace tarnwick {

AnimationClip::Track& AnimationClip::AddTrack(std::string path, AnimatedProperty property,
                                              AnimationCurve curve) {
    // The returned reference points into the vector, so use it before the next track is added,
    // which may move the elements.
    Track& track = tracks_.emplace_back();
    track.path = std::move(path);
    track.property = property;
    track.curve = std::move(curve);
    return track;
}

AnimationClip::Track& AnimationClip::AddMaterialFloatTrack(std::string path, std::string property,
                                                           AnimationCurve curve, std::size_t slot) {
    Track& track = AddTrack(std::move(path), AnimatedProperty::MaterialFloat, std::move(curve));
    track.materialProperty = std::move(property);
    track.materialSlot = slot;
    return track;
}

}  // namespace tarnwick
