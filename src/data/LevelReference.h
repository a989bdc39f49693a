#pragma once

#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class GameObject;
class Sprite;

// One car, that is one level. As a definition its object fields are templates in the prefab
// library; the level sequencer's working record holds the live clones instead. Any may be none.
struct LevelReference {
    LevelReference() = default;
    LevelReference(const LevelReference&) = delete;
    LevelReference& operator=(const LevelReference&) = delete;

    // The garage icon picture.
    const Sprite* garageView = nullptr;
    Ref<GameObject> _carTemplate;
    Ref<GameObject> _carFilledRightSideTemplate;
    Ref<GameObject> _carFilledLeftSideTemplate;
    Ref<GameObject> _carAnimatedRightSideTemplate;
    Ref<GameObject> _carAnimatedLeftSideTemplate;
    Vector3 sprayCameraZoomPos;
    bool overrideOffset = false;
    Vector3 overridePosition;
    Vector3 overrideRotation;
    Vector3 overrideScale{1.0f, 1.0f, 1.0f};

    // The car's name as the prefab of its body gives it ("Hatchback" of "Hatchback Body"); "Car"
    // without one.
    std::string CarName() const;

    template <class V>
    void Fields(V& v) {
        v("garageView", garageView);
        v("_carTemplate", _carTemplate);
        v("_carFilledRightSideTemplate", _carFilledRightSideTemplate);
        v("_carFilledLeftSideTemplate", _carFilledLeftSideTemplate);
        v("_carAnimatedRightSideTemplate", _carAnimatedRightSideTemplate);
        v("_carAnimatedLeftSideTemplate", _carAnimatedLeftSideTemplate);
        v("sprayCameraZoomPos", sprayCameraZoomPos, Required{});
        v("overrideOffset", overrideOffset);
        v("overridePosition", overridePosition);
        v("overrideRotation", overrideRotation);
        v("overrideScale", overrideScale);
    }
};

}  // namespace tarnwick
