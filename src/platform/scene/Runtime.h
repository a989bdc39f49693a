#pragma once

#include <cstddef>
#include <vector>

#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Platform.h"

namespace tarnwick {

class Component;

// Runs the game: owns the scene, the game time and the routines, and steps frames.
// One runtime is current at a time; class-wide lookups of the game (the bus, the singletons)
// search its scene.
class Runtime {
public:
    explicit Runtime(Platform& platform);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime* Current() { return current_; }

    // For class-wide instance fields: the live component the field points at, or else the
    // first active one in the current scene (stored back into the field), or null.
    template <class T>
    static T* LiveInstance(T*& field) {
        if (field == nullptr || field->destroyed()) {
            field = current_ != nullptr ? current_->scene_.FindObjectOfType<T>() : nullptr;
        }
        return field;
    }

    Platform& platform() const { return *platform_; }
    Scene& scene() { return scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // Loads the scene built so far: Awake and OnEnable for every active object.
    void Load() { scene_.Load(); }

    // One frame: begin the frame's time, poll the outside services, Start the components
    // that became active, Update, resume routines, run deferred calls, free destroyed objects.
    void Step(float unscaledDeltaSeconds);

private:
    friend class Component;

    struct DeferredCall {
        Component* target;
        void (*call)(Component&);
        double dueTime;
        int64_t askedInFrame;
    };

    void AddUpdatable(Component& component);
    void RemoveUpdatable(Component& component);
    void QueueStart(Component& component) { pendingStart_.push_back(&component); }
    void Defer(Component& target, void (*call)(Component&), float seconds);
    void Forget(Component& component);

    void RunStarts();
    void RunUpdates();
    void RunDeferredCalls();

    static inline Runtime* current_ = nullptr;

    Platform* platform_;
    Time time_;
    RoutineScheduler routines_{time_};
    std::vector<Component*> updatables_;
    bool updatableHoles_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<DeferredCall> deferred_;
    std::vector<DeferredCall> dueCalls_;
    Scene scene_{*this};
};

}  // namespace tarnwick
