#include "gameplay/BillBoard.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "presentation/CameraHandle.h"

namespace tarnwick {

// Without a rig or a camera the object keeps its turn (the rig warns of a missing camera).
void BillBoard::LateUpdate() {
    CameraHandle* rig = CameraHandle::Instance();
    if (rig == nullptr) {
        if (noRig_.said()) return;
        Warn(noRig_, "no camera rig to face");
        return;
    }
    if (const Camera* camera = rig->MainCamera()) {
        transform().LookAt(camera->transform().position(), Vector3::up);
    }
}

}  // namespace tarnwick
