#pragma once

#include "platform/scene/Component.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

// Keeps its object facing the camera rig's camera, upright (world up), after everything else
// has moved in the frame.
class BillBoard : public Component {
protected:
    void LateUpdate() override;

private:
    OnceWarning noRig_;
};

}  // namespace tarnwick
