/*
 * Drives a component's lifecycle by turning changes in its enabled flag, its object's activity and
 * its destruction into hook calls and membership of the runtime's phase lists. Activate and
 * Deactivate are the two gates, and live_ records which side the component is on, so repeated
 * calls do nothing. Routines and deferred calls pass through to the runtime, which also runs the
 * queued Start.
 */
#include "platform/scene/Component.h"

#include <algorithm>
#include <string>

#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

Transform& Component::transform() const {
    return gameObject_->transform();
}

Scene& Component::scene() const {
    return gameObject_->scene();
}

Runtime& Component::runtime() const {
    return gameObject_->scene().runtime();
}

void Component::Warn(OnceWarning& warning, std::string_view problem) const {
    // The line is built only the first time.
    if (warning.said()) return;
    warning.Say(runtime().platform().log,
                std::string(type().name) + " " + gameObject().name() + ": " + std::string(problem));
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        Activate();
    } else {
        Deactivate();
    }
}

// Reached only when a class has no override or calls this one; the flag keeps JoinPhases from
// listing the component again after it is re-enabled.
void Component::Update() {
    skipsUpdate_ = true;
    runtime().list(Phase::Update).Remove(*this);
}

void Component::LateUpdate() {
    skipsLateUpdate_ = true;
    runtime().list(Phase::LateUpdate).Remove(*this);
}

void Component::StartRoutine(Routine routine) {
    if (destroyed_ || !gameObject_->activeInHierarchy()) {
        runtime().platform().log.Warning("A routine cannot start on the inactive object " +
                                         gameObject_->name());
        return;
    }
    runtime().routines().Start(std::move(routine), *this);
}

// The handle may already be gone, because StopRoutines empties the list before the scheduler frees
// the frames.
void Component::ForgetRoutine(Routine::Handle handle) {
    auto found = std::find(routines_.begin(), routines_.end(), handle);
    if (found != routines_.end()) routines_.erase(found);
}

void Component::StopRoutines() {
    // The scheduler frees each frame at its next visit; a routine running right now ends
    // at its next wait.
    for (Routine::Handle handle : routines_)
        handle.promise().cancelled = true;
    routines_.clear();
}

void Component::InvokeLater(void (*call)(Component&), float seconds) {
    if (destroyed_) return;
    runtime().Defer(*this, call, seconds);
}

void Component::Activate() {
    if (destroyed_ || !gameObject_->activeInHierarchy() || !gameObject_->scene().loaded()) return;
    if (!awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have switched its own object off or destroyed it.
        if (destroyed_ || !gameObject_->activeInHierarchy()) return;
    }
    // Awake runs even on a disabled component, which stops here until SetEnabled(true) calls
    // Activate again.
    if (!enabled_ || live_) return;
    // Set before OnEnable, so a hook that disables its own component gets a full Deactivate.
    live_ = true;
    JoinPhases();
    if (!started_) runtime().QueueStart(*this);
    OnEnable();
}

void Component::Deactivate() {
    if (!live_) return;
    live_ = false;
    LeavePhases();
    OnDisable();
}

void Component::JoinPhases() {
    Runtime& owner = runtime();
    if (!skipsUpdate_) owner.list(Phase::Update).Add(*this);
    if (!skipsLateUpdate_) owner.list(Phase::LateUpdate).Add(*this);
    if (type_->phase != Phase::None) owner.list(type_->phase).Add(*this);
}

void Component::LeavePhases() {
    Runtime& owner = runtime();
    owner.list(Phase::Update).Remove(*this);
    owner.list(Phase::LateUpdate).Remove(*this);
    if (type_->phase != Phase::None) owner.list(type_->phase).Remove(*this);
}

void Component::RunStart() {
    // A component disabled while queued keeps started_ false, so its next Activate queues it
    // again; a second queue entry does nothing once Start has run.
    if (started_ || !live_) return;
    started_ = true;
    Start();
}

void Component::MarkDestroyed() {
    if (destroyed_) return;
    Deactivate();
    // After OnDisable, so a routine started by that hook is cancelled too; once destroyed_ is set,
    // StartRoutine and InvokeLater refuse new work from OnDestroy.
    StopRoutines();
    destroyed_ = true;
    if (awoken_) OnDestroy();
    runtime().Forget(*this);
    scene().slots().Release(handle_);
}

}  // namespace tarnwick
