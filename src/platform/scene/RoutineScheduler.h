#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Routine.h"

namespace tarnwick {

class Time;

// Holds every suspended routine and resumes the ones whose wait is over, once per frame.
// A wait asked for in frame N is first tested in frame N + 1.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Binds the routine to its owner and runs it up to its first wait.
    Routine::Handle Start(Routine routine, Component& owner);

    void WaitFrame(Routine::Handle handle);
    void WaitSeconds(Routine::Handle handle, float seconds);
    void WaitUntil(Routine::Handle handle, const void* context, bool (*test)(const void*));

    // The frame's routine phase.
    void ResumeReady();

    std::size_t waitingCount() const { return waiting_.size(); }

private:
    enum class Kind : uint8_t { Frame, Seconds, Until };
    struct Waiting {
        Routine::Handle handle;
        Kind kind;
        int64_t askedInFrame;
        double wakeTime;
        const void* context;
        bool (*test)(const void*);
    };

    void Park(Waiting waiting);
    bool IsReady(const Waiting& waiting) const;

    const Time& time_;
    std::vector<Waiting> waiting_;
    std::vector<Waiting> resuming_;
};

template <class Predicate>
void WaitUntil<Predicate>::await_suspend(Routine::Handle handle) const {
    handle.promise().scheduler->WaitUntil(handle, &predicate_, &WaitUntil::Test);
}

}  // namespace tarnwick
