#pragma once

#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace tarnwick {

// Draws a polyline through its points, its width running from startWidth at the first point to
// endWidth at the last. The points are in world space, or with useWorldSpace off in the
// object's own space, so they move with it. Without a material it is drawn blended.
class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::white;
    bool useWorldSpace = true;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("positions", positions_);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("color", color);
        v("useWorldSpace", useWorldSpace);
    }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Keeps the first points; new ones start at the origin. A negative count is 0.
    void SetPositionCount(int count);
    // An index outside the points writes nothing (with one warning per renderer) and reads
    // the origin.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // All the points at once: the count becomes theirs.
    void SetPositions(std::span<const Vector3> positions);
    std::span<const Vector3> positions() const { return positions_; }

protected:
    void AddTo(RenderList& list) const override;

private:
    bool Holds(int index) const { return index >= 0 && index < positionCount(); }

    std::vector<Vector3> positions_;
    bool warnedOfIndex_ = false;
};

}  // namespace tarnwick
