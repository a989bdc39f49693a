#pragma once

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace tarnwick {

class Sprite;

// Draws a sprite in the scene where its object stands, tinted by a colour. Without a material
// it is drawn blended, after the opaque things.
class SpriteRenderer : public Renderer {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::white;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("sprite", sprite);
        v("color", color);
    }

protected:
    void AddTo(RenderList& list) const override;
};

}  // namespace tarnwick
