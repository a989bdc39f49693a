#pragma once

#include "platform/scene/Component.h"

namespace tarnwick {

// Lets the event system hit-test the graphics of the canvas on its object (those whose nearest
// canvas it is). Disabling it switches touches on that canvas off while it stays drawn.
class GraphicRaycaster : public Component {};

}  // namespace tarnwick
