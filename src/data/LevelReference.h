#pragma once

#include <string>

#include "platform/math/Vector3.h"

namespace tarnwick {

class GameObject;

// One car, that is one level. As a definition its object fields are templates; the level
// sequencer's working record holds the live clones instead. None = nullptr.
struct LevelReference {
    LevelReference() = default;
    LevelReference(const LevelReference&) = delete;
    LevelReference& operator=(const LevelReference&) = delete;

    // Asset path of the garage icon picture (empty = none).
    std::string garageView;
    GameObject* _carTemplate = nullptr;
    GameObject* _carFilledRightSideTemplate = nullptr;
    GameObject* _carFilledLeftSideTemplate = nullptr;
    GameObject* _carAnimatedRightSideTemplate = nullptr;
    GameObject* _carAnimatedLeftSideTemplate = nullptr;
    Vector3 sprayCameraZoomPos;
    bool overrideOffset = false;
    Vector3 overridePosition;
    Vector3 overrideRotation;
    Vector3 overrideScale;
};

}  // namespace tarnwick
