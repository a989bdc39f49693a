/*
 * Holds the layers, states and triggers that animators share, and finds them by name. Defaults,
 * successors and triggers refer to states by index within a layer. Each successful edit made
 * through these methods raises version_, which tells an Animator to rebuild its playback the next
 * time it prepares.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimationClip.h"

namespace tarnwick {

// A clip's own length and loop flag take precedence over the state's, which serve states without a
// clip.
float AnimatorController::State::Length() const {
    return clip != nullptr ? clip->length : length;
}

bool AnimatorController::State::Loops() const {
    return clip != nullptr ? clip->loop : loop;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    layers_.push_back({"Base Layer", {}, 0});
}

std::size_t AnimatorController::AddLayer(std::string name) {
    layers_.push_back({std::move(name), {}, 0});
    ++version_;
    return layers_.size() - 1;
}

AnimatorController::State& AnimatorController::AddState(std::string name, const AnimationClip* clip,
                                                        float speed, std::size_t layer) {
    return PutState({.name = std::move(name), .clip = clip, .speed = speed}, layer);
}

AnimatorController::State& AnimatorController::AddEmptyState(std::string name, float length,
                                                             bool loop, std::size_t layer) {
    return PutState({.name = std::move(name), .length = length, .loop = loop}, layer);
}

// Asking for layer 2 on a new controller, which has only layer 0, first adds "Layer 1" and "Layer
// 2". The returned reference holds until the layer's states or the layers grow, and changes made
// through it do not raise version_.
AnimatorController::State& AnimatorController::PutState(State state, std::size_t layer) {
    ++version_;
    // A state asked for on a layer that does not exist yet brings the layers up to it.
    while (layer >= layers_.size())
        AddLayer("Layer " + std::to_string(layers_.size()));
    std::vector<State>& states = layers_[layer].states;
    std::size_t existing = FindState(state.name, layer);
    // Replacing in place keeps the index, so defaults, triggers and successors that point here
    // stay valid; the state's own successor is replaced with the rest.
    if (existing != kNone) return states[existing] = std::move(state);
    return states.emplace_back(std::move(state));
}

bool AnimatorController::SetDefaultState(std::string_view state, std::size_t layer) {
    std::size_t index = layer < layers_.size() ? FindState(state, layer) : kNone;
    if (index == kNone) return false;
    layers_[layer].defaultState = index;
    ++version_;
    return true;
}

// Both states have to be on the given layer. Animator follows the link only from a state that does
// not loop.
bool AnimatorController::SetNext(std::string_view from, std::string_view to, std::size_t layer) {
    if (layer >= layers_.size()) return false;
    std::size_t source = FindState(from, layer);
    std::size_t target = FindState(to, layer);
    if (source == kNone || target == kNone) return false;
    layers_[layer].states[source].next = target;
    ++version_;
    return true;
}

bool AnimatorController::AddTrigger(std::string name, std::string_view state) {
    std::size_t layer = 0;
    std::size_t index = kNone;
    // The first layer with a state of that name wins, and the trigger keeps its index from then
    // on.
    while (layer < layers_.size() && (index = FindState(state, layer)) == kNone)
        ++layer;
    if (index == kNone) return false;
    ++version_;
    // Adding a known trigger name again redirects it, so names stay unique.
    for (Trigger& trigger : triggers_) {
        if (trigger.name == name) {
            trigger.layer = layer;
            trigger.state = index;
            return true;
        }
    }
    triggers_.push_back({std::move(name), layer, index});
    return true;
}

std::size_t AnimatorController::FindState(std::string_view name, std::size_t layer) const {
    // Play passes on its caller's layer unchecked and relies on this answer.
    if (layer >= layers_.size()) return kNone;
    const std::vector<State>& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return i;
    }
    return kNone;
}

// The pointer leads into the vector and may dangle once another trigger is added.
const AnimatorController::Trigger* AnimatorController::FindTrigger(std::string_view name) const {
    for (const Trigger& trigger : triggers_) {
        if (trigger.name == name) return &trigger;
    }
    return nullptr;
}

}  // namespace tarnwick
