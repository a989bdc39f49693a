#include "platform/scene/Runtime.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/services/AdsService.h"

namespace tarnwick {

Runtime::Runtime(Platform& platform) : platform_(&platform) {
    current_ = this;
}

Runtime::~Runtime() {
    // Components still reach the runtime from their OnDisable and OnDestroy.
    scene_.Clear();
    if (current_ == this) current_ = nullptr;
}

void Runtime::Step(float unscaledDeltaSeconds) {
    current_ = this;
    time_.BeginFrame(unscaledDeltaSeconds);
    platform_->ads.Poll(unscaledDeltaSeconds);
    RunStarts();
    RunUpdates();
    routines_.ResumeReady();
    RunDeferredCalls();
    scene_.CollectGarbage();
}

void Runtime::RunStarts() {
    // A Start may activate further components; they start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        if (Component* component = pendingStart_[i]) component->RunStart();
    }
    pendingStart_.clear();
}

void Runtime::RunUpdates() {
    // Components enabled during this pass first update next frame.
    const std::size_t count = updatables_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = updatables_[i]) component->Update();
    }
    if (!updatableHoles_) return;
    std::size_t kept = 0;
    for (Component* component : updatables_) {
        if (component == nullptr) continue;
        component->updateSlot_ = kept;
        updatables_[kept++] = component;
    }
    updatables_.resize(kept);
    updatableHoles_ = false;
}

void Runtime::RunDeferredCalls() {
    dueCalls_.clear();
    auto notDue = [this](const DeferredCall& call) {
        return call.askedInFrame >= time_.frameCount() || time_.time() < call.dueTime;
    };
    auto firstDue = std::stable_partition(deferred_.begin(), deferred_.end(), notDue);
    dueCalls_.assign(firstDue, deferred_.end());
    deferred_.erase(firstDue, deferred_.end());
    for (DeferredCall& call : dueCalls_) {
        if (call.target != nullptr) call.call(*call.target);
    }
    dueCalls_.clear();
}

void Runtime::AddUpdatable(Component& component) {
    component.updateSlot_ = updatables_.size();
    updatables_.push_back(&component);
}

void Runtime::RemoveUpdatable(Component& component) {
    updatables_[component.updateSlot_] = nullptr;
    updatableHoles_ = true;
}

void Runtime::Defer(Component& target, void (*call)(Component&), float seconds) {
    deferred_.push_back({&target, call, time_.time() + seconds, time_.frameCount()});
}

void Runtime::Forget(Component& component) {
    std::replace(pendingStart_.begin(), pendingStart_.end(), &component,
                 static_cast<Component*>(nullptr));
    std::erase_if(deferred_, [&](const DeferredCall& call) { return call.target == &component; });
    for (DeferredCall& call : dueCalls_) {
        if (call.target == &component) call.target = nullptr;
    }
}

}  // namespace tarnwick
