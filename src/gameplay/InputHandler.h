#pragma once

#include "platform/input/InputState.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class EventSystem;

// The one place the game reads the touch screen. Once per frame, while a level is played or the
// shop is open, it decides whether the player presses the play area (a touch not over an
// interface element) and keeps a copy of the first touch. Every component that follows the
// finger reads that shared state, so all of them agree, frame by frame, on the press.
class InputHandler : public Component {
public:
    // What the readers see. Kept by the runtime's one handler; with none, nothing is pressed.
    struct Shared {
        bool _pressing = false;
        // The first touch, as copied in the last frame that set _pressing.
        Touch currentTouch;
        // The desktop path's pointer movement; nothing in the touch build writes them.
        float mouseDeltaX = 0.0f;
        float mouseDeltaY = 0.0f;
        Vector2 mousePos;
    };

    static const Shared& State();

    // This frame's movement of the current touch as a fraction of the screen, z = 0.
    static Vector3 RelativeTouchDeltaPositionInWorld();

    bool gameStarted = false;
    bool shopIsOpen = false;

    void GameHasStarted() { gameStarted = true; }
    void GameHasStopped();
    void ShopIsOpen() { shopIsOpen = true; }
    void ShopIsClosed() { shopIsOpen = false; }
    bool IsPointerOverUIObject() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Action>
    void ForEachListener(Action action);

    Shared shared_;
    Ref<EventSystem> eventSystem_;
};

}  // namespace tarnwick
