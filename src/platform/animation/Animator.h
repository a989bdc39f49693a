#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace tarnwick {

// An animation controller: named states with their lengths, triggers that move to a state,
// a playback speed and a root-motion switch. Clips that move bones and meshes attach to
// the states; this component keeps the state machine and its clock.
class Animator : public Component {
public:
    struct State {
        float length = 1.0f;
        bool loop = false;
    };

    void AddState(std::string name, State state);
    // An authored transition: setting the trigger moves to the state.
    void AddTrigger(std::string trigger, std::string state);

    // Plays the state from its start; an unknown state logs a warning and changes nothing.
    void Play(std::string_view state);
    void SetTrigger(std::string_view trigger);

    const std::string& currentState() const { return current_; }
    float currentStateLength() const;
    // Seconds into the current state, scaled by speed; stops at the end of a state that does not
    // loop.
    float stateTime() const { return stateTime_; }
    bool finished() const;

    float speed = 1.0f;
    bool applyRootMotion = true;

protected:
    void Update() override;

private:
    std::unordered_map<std::string, State> states_;
    std::unordered_map<std::string, std::string> triggers_;
    std::string current_;
    float stateTime_ = 0.0f;
};

}  // namespace tarnwick
