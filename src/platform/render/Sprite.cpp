/*
 * Maps points of a sprite's pixel rectangle to texture coordinates, once for the default quad and
 * again for each alpha lookup.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

namespace tarnwick {

Sprite::Sprite(std::string name, const Texture* texture, Rect rect, std::vector<Vector2> uv)
    : name_(std::move(name)), texture_(texture), rect_(rect), uv_(std::move(uv)) {
    if (uv_.empty()) {
        // A plain quad: bottom left, bottom right, top right, top left.
        float w = texture_ ? static_cast<float>(texture_->width()) : 1.0f;
        float h = texture_ ? static_cast<float>(texture_->height()) : 1.0f;
        // Pixels divided by texture size: in a texture 200 wide, a rectangle at x 50 with width
        // 100 runs from 0.25 to 0.75.
        float left = rect_.x / w, right = (rect_.x + rect_.width) / w;
        float bottom = rect_.y / h, top = (rect_.y + rect_.height) / h;
        uv_ = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    }
}

float Sprite::AlphaAt(Vector2 fraction) const {
    if (fraction.x < 0.0f || fraction.y < 0.0f || fraction.x > 1.0f || fraction.y > 1.0f) {
        return 0.0f;
    }
    // The bounds test above comes first, so a point outside gives 0 even for a sprite without a
    // texture.
    if (texture_ == nullptr || texture_->width() == 0 || texture_->height() == 0) return 1.0f;
    float u = (rect_.x + fraction.x * rect_.width) / static_cast<float>(texture_->width());
    float v = (rect_.y + fraction.y * rect_.height) / static_cast<float>(texture_->height());
    return texture_->Sample(u, v).a;
}

}  // namespace tarnwick
