#include "platform/scene/Runtime.h"

#include <algorithm>

#include "platform/input/InputSource.h"
#include "platform/scene/Component.h"
#include "platform/services/AdsService.h"
#include "platform/services/AudioDevice.h"

namespace tarnwick {

Runtime::Runtime(Platform& platform) : platform_(&platform) {
    input_.touches.reserve(10);
    polled_ = {&platform.ads, &platform.audio};
}

Runtime::~Runtime() {
    // Components still reach the runtime (and through it the bus) from OnDisable and OnDestroy.
    Scope scope(*this);
    scene_.Clear();
    prefabs_.Clear();
}

void Runtime::Load() {
    Scope scope(*this);
    scene_.Load();
}

void Runtime::Step(float unscaledDeltaSeconds) {
    if (paused_) return;
    Scope scope(*this);
    const float seconds = held_ ? 0.0f : unscaledDeltaSeconds;
    time_.BeginFrame(seconds);
    platform_->input.Sample(input_);
    for (PolledService* service : polled_)
        service->Poll(seconds);
    // Before Start: whatever a click switches on starts and updates in this same frame.
    RunPhase(Phase::Events);
    RunStarts();
    // A click of this frame may have held or released the game.
    if (!held_) {
        list(Phase::Update).Walk([](Component& component) { component.Update(); });
        routines_.ResumeReady();
        RunDeferredCalls();
        RunPhase(Phase::Animation);
        RunPhase(Phase::Particles);
    }
    RunPhase(Phase::Layout);
    if (!held_) list(Phase::LateUpdate).Walk([](Component& component) { component.LateUpdate(); });
    CollectGarbage();
}

void Runtime::LayOutInterface() {
    Scope scope(*this);
    RunPhase(Phase::Layout);
}

void Runtime::CollectGarbage() {
    scene_.CollectGarbage();
    // Lists that are read rather than walked close their holes here, while nobody reads them.
    for (Phase registry : {Phase::Render, Phase::Colliders, Phase::Graphics, Phase::Camera})
        list(registry).CloseHoles();
}

void Runtime::RunPhase(Phase phase) {
    list(phase).Walk([](Component& component) { component.StepPhase(); });
}

void Runtime::RunStarts() {
    // A Start may activate further components; they start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        if (Component* component = pendingStart_[i]) component->RunStart();
    }
    pendingStart_.clear();
}

void Runtime::RunDeferredCalls() {
    if (deferred_.empty()) return;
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
