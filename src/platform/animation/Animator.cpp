#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"

namespace tarnwick {

void Animator::AddState(std::string name, State state) {
    states_[std::move(name)] = state;
}

void Animator::AddTrigger(std::string trigger, std::string state) {
    triggers_[std::move(trigger)] = std::move(state);
}

void Animator::Play(std::string_view state) {
    if (!states_.contains(std::string(state))) {
        runtime().platform().log.Warning("Animator on " + gameObject().name() + " has no state " +
                                         std::string(state));
        return;
    }
    current_ = state;
    stateTime_ = 0.0f;
}

void Animator::SetTrigger(std::string_view trigger) {
    auto found = triggers_.find(std::string(trigger));
    if (found == triggers_.end()) {
        runtime().platform().log.Warning("Animator on " + gameObject().name() + " has no trigger " +
                                         std::string(trigger));
        return;
    }
    Play(found->second);
}

float Animator::currentStateLength() const {
    auto found = states_.find(current_);
    return found == states_.end() ? 0.0f : found->second.length;
}

bool Animator::finished() const {
    auto found = states_.find(current_);
    return found != states_.end() && !found->second.loop && stateTime_ >= found->second.length;
}

void Animator::Update() {
    if (current_.empty()) return;
    const State& state = states_.at(current_);
    stateTime_ += runtime().time().deltaTime() * speed;
    if (state.loop && state.length > 0.0f) {
        while (stateTime_ >= state.length)
            stateTime_ -= state.length;
    } else {
        stateTime_ = std::min(stateTime_, state.length);
    }
}

}  // namespace tarnwick
