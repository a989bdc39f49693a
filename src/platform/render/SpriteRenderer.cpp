/*
 * Adds one tinted item to the render list at the object's world matrix, and nothing when no sprite
 * is set.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderList.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

void SpriteRenderer::AddTo(RenderList& list) const {
    if (sprite == nullptr) return;
    RenderItem& item = list.Add(*this, RenderItem::Kind::Sprite, transform().localToWorldMatrix());
    item.sprite = sprite;
    item.color = color;
}

}  // namespace tarnwick
