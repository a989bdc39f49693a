/*
 * Plays a script of input steps, one frame per sample, into the state the game reads. The builder
 * methods append steps, whose path points go into one shared list. Sample first settles the
 * fingers left from the last frame, then plays one frame of the current step and writes out the
 * result. Fingers and the mouse button outlive the script, so a later script carries on from where
 * an earlier one left them.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Press ignores a finger beyond this many, so sampling never outgrows the storage the constructor
// reserves.
constexpr std::size_t kFingers = 10;

bool Lifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

ScriptedInput::ScriptedInput() {
    fingers_.reserve(kFingers);
}

void ScriptedInput::Sample(InputState& state) {
    BeginFrame();
    if (next_ < steps_.size()) {
        Step& step = steps_[next_];
        PlayFrame(step);
        if (step.played >= step.frames) ++next_;
    }
    // This has to follow PlayFrame, which works on a reference into steps_. Emptying a finished
    // script here keeps the lists from growing as scripts follow one another.
    if (finished()) ClearScript();
    Write(state);
}

// A lifted finger is dropped one frame late, so that Write has reported its Ended or Canceled
// phase once. The remaining fingers start as Stationary, which a Move or Lift played afterwards
// overrides.
void ScriptedInput::BeginFrame() {
    std::erase_if(fingers_, [](const Finger& finger) { return Lifted(finger.phase); });
    for (Finger& finger : fingers_) {
        finger.delta = Vector2::zero;
        finger.phase = TouchPhase::Stationary;
    }
    pointerDelta_ = Vector2::zero;
    wheel_ = Vector2::zero;
    keysDown_.reset();
}

void ScriptedInput::PlayFrame(Step& step) {
    Finger* finger = FindFinger(step.finger);
    bool starting = step.played++ == 0;
    // played is already raised here, so a step of 4 frames gets 0.25, 0.5, 0.75 and 1. Add keeps
    // frames at 1 or more, so this never divides by zero.
    float fraction = static_cast<float>(step.played) / static_cast<float>(step.frames);
    switch (step.kind) {
        case Kind::Press:
            if (finger == nullptr && fingers_.size() < kFingers) {
                fingers_.push_back({step.finger, step.from, Vector2::zero, TouchPhase::Began});
            }
            break;
        case Kind::Move:
            if (finger == nullptr) break;
            // The start is known only now, because the steps before this one decide where the
            // finger is.
            if (starting) step.from = finger->position;
            finger->delta = PointAlong(step, fraction) - finger->position;
            finger->position += finger->delta;
            finger->phase =
                finger->delta == Vector2::zero ? TouchPhase::Stationary : TouchPhase::Moved;
            break;
        case Kind::Lift:
        case Kind::Cancel:
            if (finger != nullptr) {
                finger->phase = step.kind == Kind::Lift ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            break;
        case Kind::MovePointer:
            if (starting) step.from = pointer_;
            pointerDelta_ = PointAlong(step, fraction) - pointer_;
            pointer_ += pointerDelta_;
            break;
        case Kind::PressPointer:
        case Kind::ReleasePointer:
            mouseHeld_ = step.kind == Kind::PressPointer;
            break;
        case Kind::Key:
            keysDown_.set(static_cast<std::size_t>(step.key));
            break;
        case Kind::Wheel:
            wheel_ = step.from;
            break;
        case Kind::Hold:
            break;
    }
}

// Needs at least one point, which AddPath ensures. From (0, 0) through (30, 0) to (30, 10) the
// length is 40, so fraction 0.9 gives 36: the first segment takes 30, and the remaining 6 of 10
// lead to (30, 6).
Vector2 ScriptedInput::PointAlong(const Step& step, float fraction) const {
    const Vector2* points = points_.data() + step.firstPoint;
    if (fraction >= 1.0f) return points[step.pointCount - 1];
    float length = 0.0f;
    Vector2 at = step.from;
    for (std::size_t i = 0; i < step.pointCount; ++i) {
        length += Vector2::Distance(at, points[i]);
        at = points[i];
    }
    float remaining = fraction * length;
    at = step.from;
    for (std::size_t i = 0; i < step.pointCount; ++i) {
        float segment = Vector2::Distance(at, points[i]);
        // A repeated point makes a segment of length zero, which must be passed over before the
        // division.
        if (remaining <= segment && segment > 0.0f) {
            return at + (points[i] - at) * (remaining / segment);
        }
        remaining -= segment;
        at = points[i];
    }
    return at;
}

ScriptedInput::Finger* ScriptedInput::FindFinger(int id) {
    for (Finger& finger : fingers_) {
        if (finger.id == id) return &finger;
    }
    return nullptr;
}

// The first finger stands in for the pointer while one is listed. In its lifting frame it still
// gives the position but no longer counts as held, so pointerUp comes together with Ended. Down
// and up compare with the previous call, so this must run once per frame.
void ScriptedInput::Write(InputState& state) {
    state.touches.clear();
    for (const Finger& finger : fingers_)
        state.touches.push_back({finger.id, finger.position, finger.delta, finger.phase});
    bool fingerDown = !fingers_.empty();
    bool held = mouseHeld_ || (fingerDown && !Lifted(fingers_.front().phase));
    state.pointerPosition = fingerDown ? fingers_.front().position : pointer_;
    state.pointerDelta = fingerDown ? fingers_.front().delta : pointerDelta_;
    state.pointerHeld = held;
    state.pointerDown = held && !pointerWasHeld_;
    state.pointerUp = !held && pointerWasHeld_;
    pointerWasHeld_ = held;
    state.wheel = wheel_;
    state.keysDown = keysDown_;
    state.keysHeld = keysDown_;
    state.screenSize = screenSize_;
}

ScriptedInput::Step ScriptedInput::StepOf(Kind kind, int finger, int frames) {
    Step step;
    step.kind = kind;
    step.finger = finger;
    step.frames = frames;
    return step;
}

ScriptedInput& ScriptedInput::Add(Step step) {
    step.frames = std::max(1, step.frames);
    steps_.push_back(step);
    return *this;
}

// An empty path becomes a Hold, so the script keeps its timing. The step stores an index rather
// than a pointer, because points_ may move as it grows.
ScriptedInput& ScriptedInput::AddPath(Kind kind, std::span<const Vector2> path, int frames,
                                      int finger) {
    if (path.empty()) return Hold(frames);
    Step step = StepOf(kind, finger, frames);
    step.firstPoint = points_.size();
    step.pointCount = path.size();
    points_.insert(points_.end(), path.begin(), path.end());
    return Add(step);
}

ScriptedInput& ScriptedInput::Press(Vector2 at, int finger) {
    Step step = StepOf(Kind::Press, finger);
    step.from = at;
    return Add(step);
}

ScriptedInput& ScriptedInput::MoveTo(Vector2 to, int frames, int finger) {
    return AddPath(Kind::Move, {&to, 1}, frames, finger);
}

ScriptedInput& ScriptedInput::MoveAlong(std::initializer_list<Vector2> path, int frames,
                                        int finger) {
    return AddPath(Kind::Move, {path.begin(), path.size()}, frames, finger);
}

ScriptedInput& ScriptedInput::Hold(int frames) {
    return Add(StepOf(Kind::Hold, 0, frames));
}

ScriptedInput& ScriptedInput::Lift(int finger) {
    return Add(StepOf(Kind::Lift, finger));
}

ScriptedInput& ScriptedInput::Cancel(int finger) {
    return Add(StepOf(Kind::Cancel, finger));
}

// Three points over 10 frames take 12 frames in all, with one each for press and lift. A single
// point is a tap of 2 frames, and frames is then unused.
ScriptedInput& ScriptedInput::Drag(std::initializer_list<Vector2> path, int frames, int finger) {
    if (path.size() == 0) return *this;
    Press(*path.begin(), finger);
    if (path.size() > 1) AddPath(Kind::Move, {path.begin() + 1, path.size() - 1}, frames, finger);
    return Lift(finger);
}

ScriptedInput& ScriptedInput::MovePointer(Vector2 to, int frames) {
    return AddPath(Kind::MovePointer, {&to, 1}, frames, 0);
}

ScriptedInput& ScriptedInput::PressPointer() {
    return Add(StepOf(Kind::PressPointer));
}

ScriptedInput& ScriptedInput::ReleasePointer() {
    return Add(StepOf(Kind::ReleasePointer));
}

ScriptedInput& ScriptedInput::PressKey(Key key) {
    Step step = StepOf(Kind::Key);
    step.key = key;
    return Add(step);
}

ScriptedInput& ScriptedInput::TurnWheel(Vector2 notches) {
    Step step = StepOf(Kind::Wheel);
    step.from = notches;
    return Add(step);
}

// A step under way counts only what is left of it: 3 frames played out of 10 add 7.
int ScriptedInput::pendingFrames() const {
    int frames = 0;
    for (std::size_t i = next_; i < steps_.size(); ++i)
        frames += steps_[i].frames - steps_[i].played;
    return frames;
}

void ScriptedInput::ClearScript() {
    steps_.clear();
    points_.clear();
    next_ = 0;
}

}  // namespace tarnwick
