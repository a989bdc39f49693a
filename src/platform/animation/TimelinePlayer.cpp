/*
 * Runs a clock through a timeline and poses the bound objects from each track's curve at that
 * time. Play only arms the clock: StepPhase then advances it, wraps or clamps it at the end, and
 * applies it. The first step after Play adds no delta, so time 0 is really shown.
 */
#include "platform/animation/TimelinePlayer.h"

#include <cmath>

#include "platform/animation/Timeline.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

void TimelinePlayer::Awake() {
    if (playOnAwake) Play();
}

void TimelinePlayer::Play() {
    time_ = 0.0f;
    playing_ = timeline != nullptr;
    entered_ = true;
}

void TimelinePlayer::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

float TimelinePlayer::duration() const {
    return timeline != nullptr ? timeline->duration : 0.0f;
}

void TimelinePlayer::StepPhase() {
    if (!playing_ || timeline == nullptr) return;
    const float length = std::max(timeline->duration, 0.0f);
    bool ended = false;
    if (entered_) {
        entered_ = false;
    } else {
        time_ += runtime().time().deltaTime();
    }
    if (time_ >= length) {
        // Whole lengths come off at once, so a long frame may skip rounds: 2.5 s in a 1 s loop
        // becomes 0.5. A zero length cannot be divided by and ends instead.
        if (loop && length > 0.0f) {
            time_ -= std::floor(time_ / length) * length;
        } else {
            time_ = length;
            ended = true;
        }
    }
    Apply();
    if (ended) playing_ = false;
}

// The transform wins when a binding has both.
Transform* TimelinePlayer::Target(std::size_t track) const {
    if (track >= bindings.size()) return nullptr;
    if (Transform* transform = bindings[track].transform.Get()) return transform;
    GameObject* object = bindings[track].object.Get();
    return object != nullptr ? &object->transform() : nullptr;
}

void TimelinePlayer::Apply() {
    const std::vector<Timeline::Track>& tracks = timeline->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (Transform* target = Target(i)) {
            ApplyPose(tracks[i].property, tracks[i].curve, time_, *target);
        }
    }
}

}  // namespace tarnwick
