#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/input/InputSource.h"

namespace tarnwick {

// The input of tests, the bot and replays: a script played one frame per sample. Steps run one
// after the other, each for its frames: a finger pressed at a point, moved along a path over N
// frames, held still, lifted; the mouse pointer moved, its button pressed and released; a key
// pressed for one frame. While a step drives one finger, the other fingers that are down stay
// still. When the script runs out, fingers that are down stay where they are (stationary) until a
// later step lifts them. Scripting allocates; sampling never does once the script's storage
// has grown.
class ScriptedInput : public InputSource {
public:
    ScriptedInput();

    void Sample(InputState& state) override;

    // One frame: the finger goes down at the point (phase Began). A finger that is down
    // already stays where it is.
    ScriptedInput& Press(Vector2 at, int finger = 0);
    // Over `frames` frames the finger moves in even steps along the straight line (or the
    // path) from where it is to the last point: phase Moved in a frame it moved, Stationary in
    // a frame it did not. A finger that is not down does nothing while the frames pass.
    ScriptedInput& MoveTo(Vector2 to, int frames = 1, int finger = 0);
    ScriptedInput& MoveAlong(std::initializer_list<Vector2> path, int frames, int finger = 0);
    // Frames pass; every finger that is down stays still (phase Stationary).
    ScriptedInput& Hold(int frames = 1);
    // One frame: the finger lifts where it is (phase Ended, still reported in that frame) or is
    // cancelled (phase Canceled); from the next frame on it is gone.
    ScriptedInput& Lift(int finger = 0);
    ScriptedInput& Cancel(int finger = 0);
    // A whole drag: press at the first point, move along the rest over `frames` frames, lift.
    ScriptedInput& Drag(std::initializer_list<Vector2> path, int frames, int finger = 0);

    // The mouse pointer, reported while no finger is down: moved over frames, its button
    // pressed or released in one frame.
    ScriptedInput& MovePointer(Vector2 to, int frames = 1);
    ScriptedInput& PressPointer();
    ScriptedInput& ReleasePointer();

    // One frame in which the key goes down (and is held for that frame only).
    ScriptedInput& PressKey(Key key);
    // One frame in which the mouse wheel turns by so many notches (see InputState::wheel).
    ScriptedInput& TurnWheel(Vector2 notches);

    // The screen size reported from the next sampled frame on.
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    Vector2 screenSize() const { return screenSize_; }

    // Frames still to play before the script runs out.
    int pendingFrames() const;
    bool finished() const { return next_ == steps_.size(); }
    // Drops the rest of the script; fingers that are down stay down.
    void ClearScript();

private:
    enum class Kind {
        Press,
        Move,
        Hold,
        Lift,
        Cancel,
        MovePointer,
        PressPointer,
        ReleasePointer,
        Key,
        Wheel
    };

    struct Step {
        Kind kind = Kind::Hold;
        int finger = 0;
        int frames = 1;
        int played = 0;
        // The path's points after the start, in points_.
        std::size_t firstPoint = 0;
        std::size_t pointCount = 0;
        // Where the path starts: the finger or pointer as the step begins.
        Vector2 from;
        Key key = Key::Escape;
    };

    struct Finger {
        int id;
        Vector2 position;
        Vector2 delta;
        TouchPhase phase;
    };

    static Step StepOf(Kind kind, int finger = 0, int frames = 1);
    ScriptedInput& Add(Step step);
    ScriptedInput& AddPath(Kind kind, std::span<const Vector2> path, int frames, int finger);
    void BeginFrame();
    void PlayFrame(Step& step);
    // The point a fraction of the way along the step's path, by length.
    Vector2 PointAlong(const Step& step, float fraction) const;
    Finger* FindFinger(int id);
    void Write(InputState& state);

    std::vector<Step> steps_;
    std::vector<Vector2> points_;
    std::size_t next_ = 0;
    std::vector<Finger> fingers_;
    Vector2 pointer_;
    Vector2 pointerDelta_;
    Vector2 wheel_;
    bool mouseHeld_ = false;
    bool pointerWasHeld_ = false;
    std::bitset<static_cast<std::size_t>(Key::Count)> keysDown_;
    Vector2 screenSize_{1080.0f, 1920.0f};
};

}  // namespace tarnwick
