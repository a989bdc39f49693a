#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/RaycastResult.h"

namespace tarnwick {

class Canvas;
class Graphic;

// The interface's touch receiver: answers which widgets lie under a screen point. A graphic
// takes part when it is listed (enabled, on an active object), has raycastTarget set, is drawn
// on a canvas whose every canvas above is enabled, has a live GraphicRaycaster on its nearest
// canvas, and the point falls on it (inside its rectangle and, for an image with a minimum hit
// alpha, on pixels opaque enough). A query reuses its buffers and keeps nothing afterwards.
class EventSystem : public Component {
public:
    // The widgets under the point, top-most first: a higher canvas sort order first; at one
    // order, later in the hierarchy (drawn later) first. Written over `results` (its storage is
    // reused). Answers how many.
    std::size_t Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);

    // Whether any widget lies under the point: a touch there is not a press on the play area.
    bool IsPointerOverUI(Vector2 screenPoint) const;
    // At the primary pointer of this frame's input.
    bool IsPointerOverUI() const;

private:
    struct Candidate {
        Graphic* graphic;
        int sortingOrder;
        std::size_t listed;
    };

    // Whether the graphic takes the hit, and at which sort order.
    static bool TakesHit(const Graphic& graphic, Vector2 screenPoint, int& sortingOrder);
    static bool OnTop(const Candidate& a, const Candidate& b);

    std::vector<Candidate> candidates_;
};

}  // namespace tarnwick
