/*
 * Compares two transforms by lifting the deeper one to the other's depth, then raising both
 * together until they are siblings, whose order decides.
 */
#include "platform/ui/HierarchyOrder.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

bool HierarchyOrder::Before(const Transform& a, const Transform& b) {
    const Transform* x = &a;
    const Transform* y = &b;
    int depthX = Depth(a), depthY = Depth(b);
    for (; depthX > depthY; --depthX)
        x = x->parent();
    // Meeting here means one is the other's ancestor, which sibling order could not settle.
    if (x == y) return false;  // b is above a
    for (; depthY > depthX; --depthY)
        y = y->parent();
    if (x == y) return true;  // a is above b
    // Ends at the roots at the latest, since both then have a null parent.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return SiblingBefore(*x, *y);
}

int HierarchyOrder::Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* at = transform.parent(); at != nullptr; at = at->parent())
        ++depth;
    return depth;
}

bool HierarchyOrder::SiblingBefore(const Transform& a, const Transform& b) {
    // Roots have no parent whose child list could order them.
    if (a.parent() == nullptr) {
        return a.gameObject().creationOrder() < b.gameObject().creationOrder();
    }
    for (const Transform* child : a.parent()->children()) {
        if (child == &a) return true;
        if (child == &b) return false;
    }
    return false;
}

}  // namespace tarnwick
