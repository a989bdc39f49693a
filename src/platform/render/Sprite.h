#pragma once

#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace tarnwick {

class Texture;

// A picture cut from a texture: the rectangle it covers (in pixels), and the texture
// coordinates of its geometry's vertices in vertex order. An outline sprite's vertices run
// along the sticker's edge, so that order is the order of cutting.
class Sprite {
public:
    Sprite(std::string name, const Texture* texture, Rect rect, std::vector<Vector2> uv = {});

    const std::string& name() const { return name_; }
    const Texture* texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const std::vector<Vector2>& uv() const { return uv_; }

    // The alpha of the texture pixel under a point of the sprite given as a fraction of its
    // rectangle ((0, 0) bottom left, (1, 1) top right); 1 without a texture, 0 outside.
    float AlphaAt(Vector2 fraction) const;

private:
    std::string name_;
    const Texture* texture_;
    Rect rect_;
    std::vector<Vector2> uv_;
};

}  // namespace tarnwick
