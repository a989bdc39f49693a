#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class EventSystem;
class GameObject;

// Turns a tap on the play area into a tap on a scene object. In the frame a finger (or the
// mouse button) goes down, unless an interface element lies under it (the hit test the touch
// input makes), a ray from the main camera through the point finds the nearest enabled tap
// volume; every Tappable component on that volume's object is told. One of these serves the
// whole scene: the colour containers, and anything else that is tapped in the world.
class TapVolumeInput : public Component {
protected:
    void Start() override;
    void Update() override;

private:
    static void Tell(GameObject& tapped);

    Ref<EventSystem> eventSystem_;
    OnceWarning noCamera_;
};

}  // namespace tarnwick
