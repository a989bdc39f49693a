#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace tarnwick {

class GameObject;
class Runtime;

// The opaque meshes a camera sees of a scene, as boxes in the world: enough to tell that
// something stands behind a floor or a wall. A box is larger than its mesh, so it may count a
// point behind a curved mesh as hidden when it peeks past it.
class SceneBoxes {
public:
    // Every drawn, opaque mesh of the runtime but those in the trees of `left`.
    void Collect(Runtime& runtime, const std::vector<const GameObject*>& left);
    // Whether a box stands across the straight way from `from` to `to`, short of `to`. A box
    // that holds `from` stands in no way.
    bool Block(Vector3 from, Vector3 to) const;

private:
    struct Box {
        Vector3 low;
        Vector3 high;
    };

    std::vector<Box> boxes_;
};

}  // namespace tarnwick
