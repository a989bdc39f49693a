#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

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

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        Activate();
    } else {
        Deactivate();
    }
}

void Component::StartRoutine(Routine routine) {
    if (destroyed_ || !gameObject_->activeInHierarchy()) {
        runtime().platform().log.Warning("A routine cannot start on the inactive object " +
                                         gameObject_->name());
        return;
    }
    runtime().routines().Start(std::move(routine), *this);
}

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
    if (!enabled_ || live_) return;
    live_ = true;
    runtime().AddUpdatable(*this);
    if (!started_) runtime().QueueStart(*this);
    OnEnable();
}

void Component::Deactivate() {
    if (!live_) return;
    live_ = false;
    runtime().RemoveUpdatable(*this);
    OnDisable();
}

void Component::RunStart() {
    if (started_ || !live_) return;
    started_ = true;
    Start();
}

void Component::MarkDestroyed() {
    if (destroyed_) return;
    Deactivate();
    StopRoutines();
    destroyed_ = true;
    if (awoken_) OnDestroy();
    runtime().Forget(*this);
}

}  // namespace tarnwick
