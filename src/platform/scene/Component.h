#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/MemberFunction.h"
#include "platform/scene/Phase.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SlotTable.h"

namespace tarnwick {

class GameObject;
class OnceWarning;
class Transform;
class Scene;
class Runtime;
struct ComponentType;

// A piece of behaviour on a scene object. The scene calls the lifecycle hooks:
// Awake once, when the object is first active; OnEnable and OnDisable as the component becomes
// active-and-enabled or stops being so; Start before its first Update; Update every frame;
// LateUpdate after everything else moved; OnDestroy when its object is destroyed.
//
// Authored values are public fields listed in a `Fields(v)` member (see Fields.h); everything
// else is run-time state, which a clone starts fresh.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;
    const ComponentType& type() const { return *type_; }
    const SlotTable::Handle& handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return destroyed_; }

    // Says a fault of this component the first time the warning is given, as
    // "<class> <object>: <problem>" (OnceWarning).
    void Warn(OnceWarning& warning, std::string_view problem) const;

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
    // The defaults take the component out of their frame list, so a class that does not
    // override them costs nothing per frame.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    // An engine component's work in the phase its class names (animation, particles, layout).
    virtual void StepPhase() {}
    // Stops every routine of this component (a game left midway); each ends at its next wait.
    void StopRoutines();

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    friend class ComponentList;
    friend struct Routine::promise_type;
    friend class RoutineScheduler;

    static constexpr uint32_t kNotListed = UINT32_MAX;

    void RememberRoutine(Routine::Handle handle) { routines_.push_back(handle); }
    void ForgetRoutine(Routine::Handle handle);
    void InvokeLater(void (*call)(Component&), float seconds);

    // Lifecycle driving, used by the scene.
    void Activate();
    void Deactivate();
    void RunStart();
    void MarkDestroyed();
    void JoinPhases();
    void LeavePhases();

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    SlotTable::Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool skipsUpdate_ = false;
    bool skipsLateUpdate_ = false;
    // Where this component stands in the runtime's lists: Update, LateUpdate, its own phase.
    std::array<uint32_t, 3> listed_ = {kNotListed, kNotListed, kNotListed};
    std::vector<Routine::Handle> routines_;
};

}  // namespace tarnwick
