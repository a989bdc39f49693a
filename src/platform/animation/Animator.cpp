/*
 * Runs a controller's states and writes their clips to the scene. Play and SetTrigger only change
 * a layer's playback record, through Enter; the objects follow in the next StepPhase, which
 * prepares the layers, renews stale bindings, then advances and applies each layer. Prepare has to
 * succeed before preparedFor_ or layers_ is used, and Bind has to run before Apply, which finds
 * its targets by index in the flat tables Bind builds.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"

namespace tarnwick {

namespace {

// A frame never passes more loops than this, however short the clip.
constexpr float kMaxWraps = 64.0f;

using Track = AnimationClip::Track;

bool MovesTheRoot(const Track& track) {
    return track.path.empty() && (track.property == AnimatedProperty::LocalPosition ||
                                  track.property == AnimatedProperty::LocalRotation);
}

// If several tracks on the own object animate the same property, the first one supplies the
// motion.
const Track* RootTrack(const AnimationClip& clip, AnimatedProperty property) {
    for (const Track& track : clip.tracks()) {
        if (track.path.empty() && track.property == property) return &track;
    }
    return nullptr;
}

// Where the clip moves its own object between two of its times, in that object's axes.
struct RootMotion {
    // Either track may be null: without a position track nothing moves, without a rotation track
    // the clip counts as unturned.
    const Track* position;
    const Track* rotation;
    Vector3 move = Vector3::zero;
    Quaternion turn = Quaternion::identity;

    // Chains one more stretch of the clip onto the motion so far. Undoing the clip's rotation at
    // the start of the stretch puts the step in the object's own axes. A clip turning from 0 to 90
    // degrees, added twice in full, gives a turn of 180, and the second loop's movement sets off
    // at 90.
    void Add(float from, float to) {
        if (from == to) return;
        Quaternion start = rotation ? rotation->curve.SampleRotation(from) : Quaternion::identity;
        Quaternion back = Quaternion::Inverse(start);
        if (position != nullptr) {
            Vector3 step = position->curve.SampleVector3(to) - position->curve.SampleVector3(from);
            // Has to come before the turn is updated below, since the step starts from the facing
            // reached by the earlier stretches.
            move += turn * (back * step);
        }
        if (rotation != nullptr) {
            Quaternion end = rotation->curve.SampleRotation(to);
            if (end != start) turn = turn * (back * end);
        }
    }
};

void ApplyMaterialFloat(const Track& track, Renderer* renderer, float time) {
    if (renderer == nullptr) return;
    Material* material = renderer->material(track.materialSlot);
    if (material == nullptr) return;
    ShaderProperty property(track.materialProperty);
    float value = track.curve.SampleFloat(time);
    // A held value causes no write, but a material that lacks the property is written to whatever
    // the value.
    if (!material->HasProperty(property) || material->GetFloat(property) != value) {
        material->SetFloat(property, value);
    }
}

}  // namespace

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    std::size_t found = AnimatorController::kNone;
    std::size_t at = 0;
    if (Prepare()) {
        if (layer >= 0) {
            at = static_cast<std::size_t>(layer);
            found = preparedFor_->FindState(state, at);
        } else {
            // If no layer has the state, the index ends one past the last layer; it is not used
            // then, because the state is still kNone.
            while (at < layers_.size() &&
                   (found = preparedFor_->FindState(state, at)) == AnimatorController::kNone)
                ++at;
        }
    }
    // A missing controller, a layer out of range and an unknown name all end here.
    if (found == AnimatorController::kNone) {
        Warn("state", state);
        return;
    }
    // Any negative time counts as none given, not just the constant. An explicit 0 restarts a
    // state that is already current.
    if (normalizedTime < 0.0f) {
        if (layers_[at].state == found) return;
        normalizedTime = 0.0f;
    }
    Enter(at, found, normalizedTime);
}

void Animator::SetTrigger(std::string_view trigger) {
    const AnimatorController::Trigger* found =
        Prepare() ? preparedFor_->FindTrigger(trigger) : nullptr;
    if (found == nullptr) {
        Warn("trigger", trigger);
        return;
    }
    // The explicit 0 means that firing a trigger again restarts its state, unlike Play with its
    // default time.
    Enter(found->layer, found->state, 0.0f);
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (controller == nullptr || layer < 0 ||
        static_cast<std::size_t>(layer) >= controller->layerCount()) {
        return {};
    }
    // Reads the controller itself, because this const method cannot call Prepare and layers_ may
    // still describe an earlier controller or version.
    const AnimatorController::Layer& states = controller->layers()[layer];
    std::size_t state = states.states.empty() ? AnimatorController::kNone : states.defaultState;
    float time = 0.0f;
    // Before the animator has set itself up for the controller, it stands at the default state.
    if (UpToDate()) {
        state = layers_[layer].state;
        time = layers_[layer].time;
    }
    if (state == AnimatorController::kNone) return {};
    const AnimatorController::State& current = states.states[state];
    StateInfo info;
    info.name = current.name;
    info.length = current.Length();
    info.loop = current.Loops();
    info.speed = current.speed;
    // Time 1.5 in a state of length 2 gives 0.75. A state without length cannot be divided by: it
    // counts as finished, or as at its start if it loops.
    if (info.length > 0.0f) {
        info.normalizedTime = time / info.length;
    } else {
        info.normalizedTime = info.loop ? 0.0f : 1.0f;
    }
    return info;
}

void Animator::StepPhase() {
    if (!Prepare()) return;
    // Comes after Prepare, which marks the bindings stale whenever it rebuilds the layers.
    if (boundHierarchy_ != scene().hierarchyVersion()) Bind();
    const float deltaTime = runtime().time().deltaTime() * speed;
    // Layers go in index order, so where two of them write the same property as authored, the
    // higher one has the last word.
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        Advance(layer, deltaTime);
        Apply(layer);
    }
}

// The version catches a controller that was edited in place, which the pointer alone would miss.
bool Animator::UpToDate() const {
    return controller != nullptr && controller == preparedFor_ &&
           controller->version() == preparedVersion_;
}

bool Animator::Prepare() {
    if (controller == nullptr) {
        // Forgetting the controller makes a later return to the same one start afresh.
        preparedFor_ = nullptr;
        layers_.clear();
        return false;
    }
    if (UpToDate()) return true;
    // Set before the loop below, since Enter looks its state up through preparedFor_. A rebuild
    // sends each layer that has states back to its default state, so editing a controller in use
    // restarts its animators.
    preparedFor_ = controller;
    preparedVersion_ = controller->version();
    boundHierarchy_ = UINT64_MAX;
    layers_.assign(controller->layerCount(), Playback{});
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        const AnimatorController::Layer& states = controller->layers()[layer];
        if (!states.states.empty()) Enter(layer, states.defaultState, 0.0f);
    }
    return true;
}

// Every state gets a span, with or without a clip, so that layer start plus state index finds it.
// With two states on layer 0 and three on layer 1, the layer starts are 0 and 2, and state 1 of
// layer 1 has span 3.
void Animator::Bind() {
    layerFirstState_.clear();
    spans_.clear();
    bindings_.clear();
    for (const AnimatorController::Layer& layer : preparedFor_->layers()) {
        layerFirstState_.push_back(spans_.size());
        for (const AnimatorController::State& state : layer.states) {
            Span& span = spans_.emplace_back(Span{bindings_.size(), 0});
            if (state.clip == nullptr) continue;
            span.count = state.clip->tracks().size();
            for (const Track& track : state.clip->tracks()) {
                // Added even when the path leads nowhere, to keep bindings in step with the clip's
                // tracks; Apply skips those without an object.
                Binding& binding = bindings_.emplace_back();
                GameObject* target = Resolve(track.path);
                binding.object = target;
                if (target != nullptr && track.property == AnimatedProperty::MaterialFloat) {
                    binding.renderer = target->GetComponent<Renderer>();
                }
            }
        }
    }
    boundHierarchy_ = scene().hierarchyVersion();
}

// Takes one name off the path per round: "Body/Door" looks for "Body" below this object, then
// "Door" below that. An empty path gives the object itself, a missing child null.
GameObject* Animator::Resolve(std::string_view path) {
    GameObject* at = &gameObject();
    while (at != nullptr && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Leading or doubled slashes are ignored.
        if (name.empty()) continue;
        GameObject* next = nullptr;
        for (const Transform* child : at->transform().children()) {
            GameObject& object = child->gameObject();
            // Skipping destroyed children lets a living sibling of the same name be found.
            if (!object.destroyed() && object.name() == name) {
                next = &object;
                break;
            }
        }
        at = next;
    }
    return at;
}

void Animator::Warn(std::string_view what, std::string_view name) {
    runtime().platform().log.Warning("Animator on " + gameObject().name() + " has no " +
                                     std::string(what) + " " + std::string(name));
}

void Animator::Enter(std::size_t layer, std::size_t state, float normalizedTime) {
    const AnimatorController::State& entered = preparedFor_->layers()[layer].states[state];
    const float length = entered.Length();
    float time = normalizedTime * length;
    // Entering at 1.25 with length 2 gives 2.5, which a loop wraps to 0.5 and any other state
    // clamps to 2. The inner max keeps the clamp's upper bound from falling below its lower one.
    if (entered.Loops() && length > 0.0f) {
        time -= std::floor(time / length) * length;
    } else {
        time = std::clamp(time, 0.0f, std::max(length, 0.0f));
    }
    // Equal times and no wraps mean that entering a state yields no root motion.
    layers_[layer] = {state, time, time, 0, true};
}

void Animator::Advance(std::size_t layer, float deltaTime) {
    Playback& playback = layers_[layer];
    playback.previousTime = playback.time;
    playback.wraps = 0;
    if (playback.state == AnimatorController::kNone) return;
    // The first advance after an entry only clears the flag, so the entry pose is shown before
    // time moves.
    if (playback.entered) {
        playback.entered = false;
        return;
    }
    const AnimatorController::State& state = preparedFor_->layers()[layer].states[playback.state];
    const float step = deltaTime * state.speed;
    if (step == 0.0f) return;
    const float length = state.Length();
    float time = playback.time + step;
    if (state.Loops() && length > 0.0f) {
        // With length 2, time 1.75 and step 2.5 the sum is 4.25: two loops are passed and 0.25
        // remains. Backwards, 0.5 minus 1 gives -0.5, so -1 loops and time 1.5.
        if (time >= length || time < 0.0f) {
            float loops = std::floor(time / length);
            time -= loops * length;
            // Rounding can leave the result at the length itself, for instance after a tiny
            // negative time.
            if (time >= length || time < 0.0f) time = 0.0f;
            // Limits only the loops that root motion repeats; the pose time is already exact.
            // Clamping before the cast also keeps the value within an int.
            playback.wraps = static_cast<int>(std::clamp(loops, -kMaxWraps, kMaxWraps));
        }
    } else {
        time = std::clamp(time, 0.0f, std::max(length, 0.0f));
        // Time left over past the end is dropped, and Apply shows the next state's start in this
        // same phase. The return keeps the finished state's time from being written over the new
        // one.
        if (time >= length && state.next != AnimatorController::kNone) {
            Enter(layer, state.next, 0.0f);
            return;
        }
    }
    playback.time = time;
}

void Animator::Apply(std::size_t layer) {
    // The copy gives all tracks the same time, even if an activation below leads to a Play.
    const Playback playback = layers_[layer];
    if (playback.state == AnimatorController::kNone) return;
    const AnimationClip* clip = preparedFor_->layers()[layer].states[playback.state].clip;
    if (clip == nullptr) return;
    // A clip that gained tracks since the bindings were made.
    if (spans_[layerFirstState_[layer] + playback.state].count != clip->tracks().size()) Bind();
    // Read after the possible Bind, which rebuilds the spans.
    const Span span = spans_[layerFirstState_[layer] + playback.state];
    bool movesRoot = false;
    for (std::size_t i = 0; i < span.count; ++i) {
        const Track& track = clip->tracks()[i];
        const Binding& binding = bindings_[span.first + i];
        GameObject* target = binding.object.Get();
        if (target == nullptr) continue;
        // Root tracks are only noted here; position and rotation have to be combined, so they are
        // applied together after the loop.
        if (MovesTheRoot(track) && applyRootMotion) {
            movesRoot = true;
        } else if (track.property == AnimatedProperty::MaterialFloat) {
            ApplyMaterialFloat(track, binding.renderer.Get(), playback.time);
        } else {
            ApplyPose(track.property, track.curve, playback.time, target->transform());
        }
    }
    if (movesRoot && applyRootMotion) ApplyRootMotion(*clip, playback);
}

void Animator::ApplyRootMotion(const AnimationClip& clip, const Playback& playback) {
    RootMotion motion{RootTrack(clip, AnimatedProperty::LocalPosition),
                      RootTrack(clip, AnimatedProperty::LocalRotation)};
    const float length = clip.length;
    // From 1.75 to 0.25 with two wraps at length 2, the stretches are 1.75 to 2, one full loop,
    // and 0 to 0.25, together the 2.5 that was stepped. Going straight from 1.75 to 0.25 would
    // move the object backwards.
    if (playback.wraps == 0) {
        motion.Add(playback.previousTime, playback.time);
    } else if (playback.wraps > 0) {
        motion.Add(playback.previousTime, length);
        for (int loop = 1; loop < playback.wraps; ++loop)
            motion.Add(0.0f, length);
        motion.Add(0.0f, playback.time);
    } else {
        motion.Add(playback.previousTime, 0.0f);
        for (int loop = 1; loop < -playback.wraps; ++loop)
            motion.Add(length, 0.0f);
        motion.Add(length, playback.time);
    }
    Transform& own = transform();
    // Taken before any change, because the gathered move is in the axes the object had at the
    // start of the frame.
    const Quaternion facing = own.localRotation();
    if (motion.move != Vector3::zero)
        own.SetLocalPosition(own.localPosition() + facing * motion.move);
    // Normalised so that rounding errors do not build up over many frames.
    if (motion.turn != Quaternion::identity)
        own.SetLocalRotation((facing * motion.turn).Normalized());
}

}  // namespace tarnwick
