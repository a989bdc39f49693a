/*
 * Keeps the points of a line and, when the render list is gathered, hands them over with their
 * colour and widths. Reads and writes by index are both checked by Holds, so a bad index never
 * reaches the vector.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/render/RenderList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"

namespace tarnwick {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (Holds(index)) {
        positions_[static_cast<std::size_t>(index)] = position;
        return;
    }
    // The flag is never cleared here, so a script writing a bad index every frame logs once.
    if (warnedOfIndex_) return;
    warnedOfIndex_ = true;
    runtime().platform().log.Warning("The line of " + gameObject().name() + " has no point " +
                                     std::to_string(index) + " of " +
                                     std::to_string(positionCount()));
}

Vector3 LineRenderer::GetPosition(int index) const {
    return Holds(index) ? positions_[static_cast<std::size_t>(index)] : Vector3::zero;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::AddTo(RenderList& list) const {
    if (positions_.size() < 2) return;
    const Matrix4x4& world = useWorldSpace ? Matrix4x4::identity : transform().localToWorldMatrix();
    RenderItem& item = list.Add(*this, RenderItem::Kind::Line, world);
    item.color = color;
    item.startWidth = startWidth;
    item.endWidth = endWidth;
    // This also moves the item's origin from the matrix's position to the first point; otherwise
    // every world-space line would be depth-sorted as if it stood at the world origin.
    list.AddPoints(item, positions_);
}

}  // namespace tarnwick
