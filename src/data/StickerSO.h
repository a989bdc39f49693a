#pragma once

#include <string>

#include "data/ShopItem.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

class Sprite;

// A sticker: its pictures (any may be none) and where the camera looks at it.
class StickerSO : public ShopItem {
public:
    StickerSO();

    const Sprite* _UISprite = nullptr;
    const Sprite* _spriteFill = nullptr;
    const Sprite* _spriteSilhoutte = nullptr;
    const Sprite* _spriteEmission = nullptr;
    // Its vertices' texture coordinates, in vertex order, are the outline to cut.
    const Sprite* _spriteToGetOutline = nullptr;
    Vector3 stickerCameraZoomPos;
    float yOffset = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("price", price, Range{0, 1e9});
        // Owned from the first start; purchases and the settings store add the rest.
        v("bought", bought);
        v("_UISprite", _UISprite);
        v("_spriteFill", _spriteFill);
        v("_spriteSilhoutte", _spriteSilhoutte);
        v("_spriteEmission", _spriteEmission);
        v("_spriteToGetOutline", _spriteToGetOutline);
        v("stickerCameraZoomPos", stickerCameraZoomPos, Required{});
        v("yOffset", yOffset);
    }
};

}  // namespace tarnwick
