#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class AnimatorController;
class AnimationClip;
class GameObject;
class Renderer;

// Plays the states of a shared controller on this object and its descendants. Each layer has
// one current state; a state just entered (by Play, a trigger or the start) is shown at its
// entry time in the next animation phase, and from then on its time moves by frame time ×
// speed × the state's speed. A state that does not loop holds its last pose; one that loops
// wraps around.
//
// Tracks reach their objects through bindings resolved once per controller, not per frame,
// and again whenever the scene's hierarchy changes; a clone therefore animates its own parts.
//
// Root motion: with applyRootMotion set, tracks of position and rotation on the animator's own
// object ("" path) move it as motion: each frame the clip's change since the previous frame is
// added to where the object stands (in the object's own axes), so code may move the object too
// and a finished state moves nothing. Without it they place the object as authored, like the
// tracks of any other path, so a state puts the object back where its clip says (the car base
// comes back into view for the next car after the last one drove it out). Scale, activation and
// material tracks on the own object always apply as authored.
class Animator : public Component {
public:
    static constexpr Phase kPhase = Phase::Animation;

    struct StateInfo {
        // Views the controller's name for the state; empty when there is none.
        std::string_view name;
        float length = 0.0f;
        // 0 at the start, 1 at the end of a state that does not loop (where it stays); within
        // [0, 1) for a looping one.
        float normalizedTime = 0.0f;
        // The state's own speed (the animator's speed multiplies it).
        float speed = 1.0f;
        bool loop = false;

        bool IsName(std::string_view other) const { return !name.empty() && name == other; }
    };

    AnimatorController* controller = nullptr;
    float speed = 1.0f;
    bool applyRootMotion = true;

    template <class V>
    void Fields(V& v) {
        v("controller", controller);
        v("speed", speed);
        v("applyRootMotion", applyRootMotion);
    }

    // Where Play enters a state when no time is given: from its start, unless it is the layer's
    // current state already, which then goes on where it is (so playing a finished peel again
    // does not peel the film a second time).
    static constexpr float kFromStartUnlessCurrent = -1.0f;

    // Enters the state from the normalised time (0 is its start), on the layer, or with -1 on
    // the first layer that has a state of that name. An unknown state logs one warning and
    // changes nothing. Works while disabled too: the state shows once the animator is enabled.
    void Play(std::string_view state, int layer = -1,
              float normalizedTime = kFromStartUnlessCurrent);
    // Enters the trigger's state from its start; an unknown trigger logs one warning.
    void SetTrigger(std::string_view trigger);

    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

protected:
    void StepPhase() override;

private:
    struct Playback {
        std::size_t state = SIZE_MAX;
        float time = 0.0f;
        float previousTime = 0.0f;
        // Whole loops passed in the last advance (negative when playing backwards).
        int wraps = 0;
        bool entered = false;
    };

    struct Binding {
        Ref<GameObject> object;
        Ref<Renderer> renderer;
    };

    // The span of bindings_ that belongs to one state's clip.
    struct Span {
        std::size_t first = 0;
        std::size_t count = 0;
    };

    // Sets the layers up for a new or changed controller; false without a controller.
    bool Prepare();
    bool UpToDate() const;
    void Bind();
    GameObject* Resolve(std::string_view path);
    void Warn(std::string_view what, std::string_view name);
    void Enter(std::size_t layer, std::size_t state, float normalizedTime);
    void Advance(std::size_t layer, float deltaTime);
    void Apply(std::size_t layer);
    void ApplyRootMotion(const AnimationClip& clip, const Playback& playback);

    const AnimatorController* preparedFor_ = nullptr;
    uint64_t preparedVersion_ = 0;
    uint64_t boundHierarchy_ = UINT64_MAX;
    std::vector<Playback> layers_;
    // Where each state's bindings start: the states of layer 0 first, then layer 1's, ...
    std::vector<std::size_t> layerFirstState_;
    std::vector<Span> spans_;
    std::vector<Binding> bindings_;
};

}  // namespace tarnwick
