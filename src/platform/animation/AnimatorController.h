#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class AnimationClip;

// A data asset shared by every animator that uses it: layers of named states, each playing a
// clip (or nothing, for a given length) at its own speed, and named triggers that lead to a
// state. Layer 0 exists from the start; later layers are applied over earlier ones. The first
// state added to a layer is its default state, where an animator starts.
class AnimatorController {
public:
    static constexpr std::size_t kNone = SIZE_MAX;

    struct State {
        std::string name;
        // Null for an empty state: it only keeps time for `length` seconds.
        const AnimationClip* clip = nullptr;
        float speed = 1.0f;
        float length = 1.0f;
        bool loop = false;
        // The state a state that does not loop moves on to when it reaches its end (an exit-time
        // transition), or kNone to hold its last frame.
        std::size_t next = kNone;

        float Length() const;
        bool Loops() const;
    };

    struct Layer {
        std::string name;
        std::vector<State> states;
        std::size_t defaultState = 0;
    };

    struct Trigger {
        std::string name;
        std::size_t layer = 0;
        std::size_t state = 0;
    };

    explicit AnimatorController(std::string name = "");

    const std::string& name() const { return name_; }

    // Answers the new layer's index.
    std::size_t AddLayer(std::string name);
    // A state of a name the layer already has replaces it. The reference lasts until the next
    // state is added.
    State& AddState(std::string name, const AnimationClip* clip, float speed = 1.0f,
                    std::size_t layer = 0);
    State& AddEmptyState(std::string name, float length, bool loop = false, std::size_t layer = 0);
    // False when the layer has no such state.
    bool SetDefaultState(std::string_view state, std::size_t layer = 0);
    // When `from` (not looping) ends, the layer moves on to `to`; false when the layer has either
    // not.
    bool SetNext(std::string_view from, std::string_view to, std::size_t layer = 0);
    // Leads to the state of that name on the first layer that has one; false when none has.
    bool AddTrigger(std::string name, std::string_view state);

    const std::vector<Layer>& layers() const { return layers_; }
    std::size_t layerCount() const { return layers_.size(); }
    // The state's index on the layer, or kNone.
    std::size_t FindState(std::string_view name, std::size_t layer) const;
    const Trigger* FindTrigger(std::string_view name) const;

    // Moves on with every change, so the animators using the controller set themselves up again.
    uint64_t version() const { return version_; }

private:
    State& PutState(State state, std::size_t layer);

    std::string name_;
    std::vector<Layer> layers_;
    std::vector<Trigger> triggers_;
    uint64_t version_ = 1;
};

}  // namespace tarnwick
