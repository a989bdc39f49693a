#pragma once

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class Transform;

// Rolls a car's wheels by how far the car moved along its length (its +X, the front) since the
// last frame: whatever moves the car, its exit or a turntable, the wheels turn as they would on
// the ground. A turn on the spot or a rise turns none. Each wheel turns about its own axle, the
// local Z axis of its rest pose.
class CarWheels : public Component {
public:
    std::vector<Ref<Transform>> wheels;
    float radius = 0.62f;

    template <class V>
    void Fields(V& v) {
        v("wheels", wheels);
        v("radius", radius, Range{0.01, 100});
    }

    // Degrees the wheels have turned forward from their rest pose, in [0, 360).
    float turned() const { return turned_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::vector<Quaternion> rest_;
    Vector3 last_;
    float turned_ = 0.0f;
    OnceWarning missing_;
};

}  // namespace tarnwick
