#pragma once

#include <cstddef>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/MemberFunction.h"

namespace tarnwick {

class GameObject;
class Transform;
class Scene;
class Runtime;
struct Platform;

// A piece of behaviour on a scene object. The scene calls the lifecycle hooks:
// Awake once, when the object is first active; OnEnable and OnDisable as the component becomes
// active-and-enabled or stops being so; Start before its first Update; Update every frame;
// OnDestroy when its object is destroyed.
class Component {
public:
    Component() = default;
    // A copy (made when a template object is cloned) keeps the authored state only.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return destroyed_; }

    // Runs the routine at once up to its first wait; it belongs to this component.
    void StartRoutine(Routine routine);
    std::size_t runningRoutineCount() const { return routines_.size(); }

    // Calls Method on this component once the given game seconds have passed (in the
    // frame's deferred-call phase). Dropped if the component is destroyed first.
    template <auto Method>
    void Invoke(float seconds) {
        using Owner = typename MemberFunction<decltype(Method)>::Class;
        InvokeLater([](Component& self) { (static_cast<Owner&>(self).*Method)(); }, seconds);
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    friend struct Routine::promise_type;
    friend class RoutineScheduler;

    void RememberRoutine(Routine::Handle handle) { routines_.push_back(handle); }
    void ForgetRoutine(Routine::Handle handle);
    void StopRoutines();
    void InvokeLater(void (*call)(Component&), float seconds);

    // Lifecycle driving, used by the scene.
    void Activate();
    void Deactivate();
    void RunStart();
    void MarkDestroyed();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    std::size_t updateSlot_ = 0;
    std::vector<Routine::Handle> routines_;
};

}  // namespace tarnwick
