#pragma once

#include "platform/scene/Ref.h"

namespace tarnwick {

class GameObject;
class Graphic;

// One widget under a screen point, as the event system's hit test answers it.
struct RaycastResult {
    Ref<Graphic> graphic;
    Ref<GameObject> gameObject;
    // The sort order it is drawn at.
    int sortingOrder = 0;
};

}  // namespace tarnwick
