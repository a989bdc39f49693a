#pragma once

namespace tarnwick {

class Transform;

// The order in which the interface draws: a depth-first walk of the scene, a parent before its
// children, siblings in their order, root objects in the order they were made. What is later
// is drawn on top.
class HierarchyOrder {
public:
    // True when a comes before b (a distinct from b).
    static bool Before(const Transform& a, const Transform& b);

private:
    static int Depth(const Transform& transform);
    static bool SiblingBefore(const Transform& a, const Transform& b);
};

}  // namespace tarnwick
