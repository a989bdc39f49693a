#pragma once

#include "platform/ui/Graphic.h"

namespace tarnwick {

// A rectangle that takes hits without being drawn: it keeps touches off whatever lies beneath
// it (the play area, a panel behind a dialog).
class RaycastBlocker : public Graphic {};

}  // namespace tarnwick
