/*
 * Keeps suspended coroutines in a waiting list and resumes those whose wait is over. Start binds a
 * routine to its owner and runs it; each co_await then reaches Park through the promise's
 * scheduler pointer. ResumeReady takes the whole list as a batch, and each entry is destroyed,
 * resumed or parked again.
 */
#include "platform/scene/RoutineScheduler.h"

#include "platform/scene/Component.h"
#include "platform/scene/Time.h"

namespace tarnwick {

Routine::promise_type::~promise_type() {
    // Also runs when the body finishes, since final_suspend does not suspend; owner is null if the
    // routine was never started.
    if (owner != nullptr && !cancelled) owner->ForgetRoutine(Handle::from_promise(*this));
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    handle.promise().scheduler->WaitFrame(handle);
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    handle.promise().scheduler->WaitSeconds(handle, seconds);
}

RoutineScheduler::~RoutineScheduler() {
    for (Waiting& waiting : waiting_) {
        // Keeps the promise's destructor from calling into an owner that may already be gone.
        waiting.handle.promise().cancelled = true;
        waiting.handle.destroy();
    }
}

Routine::Handle RoutineScheduler::Start(Routine routine, Component& owner) {
    Routine::Handle handle = routine.Release();
    // Both must be set before resume: the first wait reads scheduler.
    handle.promise().owner = &owner;
    handle.promise().scheduler = this;
    owner.RememberRoutine(handle);
    handle.resume();
    return handle;
}

void RoutineScheduler::WaitFrame(Routine::Handle handle) {
    Park({handle, Kind::Frame, time_.frameCount(), 0.0, nullptr, nullptr});
}

void RoutineScheduler::WaitSeconds(Routine::Handle handle, float seconds) {
    // Asked at time 10.0 for 0.5 seconds, it resumes in the first later frame whose time is at
    // least 10.5.
    Park({handle, Kind::Seconds, time_.frameCount(), time_.time() + seconds, nullptr, nullptr});
}

void RoutineScheduler::WaitUntil(Routine::Handle handle, const void* context,
                                 bool (*test)(const void*)) {
    Park({handle, Kind::Until, time_.frameCount(), 0.0, context, test});
}

void RoutineScheduler::Park(Waiting waiting) {
    // A routine whose owner went away while it ran ends at its next wait.
    if (waiting.handle.promise().cancelled) {
        // The coroutine already counts as suspended inside await_suspend, so destroying its frame
        // is allowed.
        waiting.handle.destroy();
        return;
    }
    waiting_.push_back(waiting);
}

bool RoutineScheduler::IsReady(const Waiting& waiting) const {
    if (waiting.askedInFrame >= time_.frameCount()) return false;
    switch (waiting.kind) {
        case Kind::Frame:
            return true;
        case Kind::Seconds:
            return time_.time() >= waiting.wakeTime;
        case Kind::Until:
            return waiting.test(waiting.context);
    }
    return false;
}

void RoutineScheduler::ResumeReady() {
    // Routines resumed here park again into waiting_, so walk a separate batch.
    resuming_.swap(waiting_);
    for (const Waiting& waiting : resuming_) {
        if (waiting.handle.promise().cancelled) {
            waiting.handle.destroy();
        } else if (IsReady(waiting)) {
            waiting.handle.resume();
        } else {
            // Keeps its original askedInFrame and wakeTime, so the wait does not start over.
            waiting_.push_back(waiting);
        }
    }
    resuming_.clear();
}

}  // namespace tarnwick
