#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class RectTransform;

// Shows what lies within its object's rectangle only there: the graphics below it (and its
// own) are drawn clipped to that rectangle and take no touches outside it. A scroll view's
// viewport carries one, so its list shows through it alone and a tile scrolled out of sight
// cannot be tapped.
class RectMask : public Component {
public:
    template <class V>
    void Fields(V& /*v*/) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<RectTransform> masked_;
};

}  // namespace tarnwick
