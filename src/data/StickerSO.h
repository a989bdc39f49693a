#pragma once

#include <string>

#include "data/ShopItem.h"
#include "platform/math/Vector3.h"

namespace tarnwick {

// A sticker. Pictures are held as asset paths (empty = none).
class StickerSO : public ShopItem {
public:
    StickerSO();

    std::string _UISprite;
    std::string _spriteFill;
    std::string _spriteSilhoutte;
    std::string _spriteEmission;
    std::string _spriteToGetOutline;
    Vector3 stickerCameraZoomPos;
    float yOffset = 0.0f;
};

}  // namespace tarnwick
