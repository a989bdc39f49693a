#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/scene/ComponentList.h"
#include "platform/scene/InstanceRegistry.h"
#include "platform/scene/Phase.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Platform.h"

namespace tarnwick {

class Component;
class PolledService;

// Runs the game: owns the scene, the prefab library, the game time, the sampled input, the
// routines and the class-wide instances, and steps frames. The runtime being loaded or stepped
// is the current one; class-wide lookups of the game (the bus, the singletons) go through it,
// so two runtimes in one process (a test beside another, a preview) never see each other.
class Runtime {
public:
    explicit Runtime(Platform& platform);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // Makes a runtime current for as long as it lives, then restores the one before.
    class Scope {
    public:
        explicit Scope(Runtime& runtime) : previous_(current_) { current_ = &runtime; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { current_ = previous_; }

    private:
        Runtime* previous_;
    };

    static Runtime* Current() { return current_; }

    // The class-wide instance of T in the current runtime (see InstanceRegistry), or null.
    template <class T>
    static T* InstanceOf() {
        return current_ != nullptr ? current_->instances_.Get<T>(current_->scene_) : nullptr;
    }

    Platform& platform() const { return *platform_; }
    Scene& scene() { return scene_; }
    // Templates that are cloned into the scene: never loaded, never searched.
    Scene& prefabs() { return prefabs_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    const InputState& input() const { return input_; }
    RoutineScheduler& routines() { return routines_; }
    InstanceRegistry& instances() { return instances_; }
    ComponentList& list(Phase phase) { return lists_[static_cast<std::size_t>(phase)]; }

    // Polled once per frame after the input, in the order added. The platform's ads and
    // audio are polled from the start.
    void AddPolled(PolledService& service) { polled_.push_back(&service); }

    // Loads the scene built so far: Awake and OnEnable for every active object.
    void Load();

    // One frame, in this order: time, input, outside services, the interface's pointer events,
    // Start for components that became active, Update, routines, deferred calls, animation,
    // particles, interface layout, LateUpdate, freeing destroyed objects (held: see SetHeld).
    void Step(float unscaledDeltaSeconds);

    // What the end of a frame does: frees the objects destroyed and closes the holes of the
    // lists that are read. For a runtime that is drawn but never stepped (a picture's stage,
    // which must sample no input and poll no service).
    void CollectGarbage();

    // A paused runtime's frames do nothing at all (a window that lost the player's attention):
    // no game time and no unscaled time pass, no input is sampled (events wait in the source),
    // no outside service is polled (so no ad moves on) and no component runs. The game's own
    // time scale is left as it is, so a resumed game runs on as it was.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // A held runtime's game stands still while its interface answers (a pause menu): its
    // frames pass no time, game or unscaled (the polled services get 0 seconds, so no ad, no
    // virtual clock moves on), sample the input, run the interface's events (taps and the
    // components of Phase::Events), start what became active, lay the interface out and free
    // what was destroyed; no Update, routine, deferred call, animation, particle or LateUpdate
    // runs. It is apart from the time scale, which the game and the videos set for their own
    // ends: neither undoes the other.
    void SetHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    // Lays out what changed in the interface since the last frame laid it out (a panel shown
    // from outside a frame, while paused), without a frame: nothing else runs, no time passes.
    void LayOutInterface();

private:
    friend class Component;

    struct DeferredCall {
        Component* target;
        void (*call)(Component&);
        double dueTime;
        int64_t askedInFrame;
    };

    void QueueStart(Component& component) { pendingStart_.push_back(&component); }
    void Defer(Component& target, void (*call)(Component&), float seconds);
    void Forget(Component& component);

    void RunStarts();
    void RunDeferredCalls();
    void RunPhase(Phase phase);

    static inline Runtime* current_ = nullptr;

    Platform* platform_;
    bool paused_ = false;
    bool held_ = false;
    Time time_;
    InputState input_;
    RoutineScheduler routines_{time_};
    InstanceRegistry instances_;
    std::vector<PolledService*> polled_;
    std::array<ComponentList, kPhaseCount> lists_{
        ComponentList(2), ComponentList(0), ComponentList(2), ComponentList(2), ComponentList(2),
        ComponentList(1), ComponentList(2), ComponentList(2), ComponentList(2), ComponentList(2)};
    std::vector<Component*> pendingStart_;
    std::vector<DeferredCall> deferred_;
    std::vector<DeferredCall> dueCalls_;
    Scene prefabs_{*this};
    Scene scene_{*this};
};

}  // namespace tarnwick
