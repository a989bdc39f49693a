#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace tarnwick {

class ColorSO;
class GameObject;
class StickerSO;
class Material;
class Mesh;
class PictureTaker;
class Runtime;
class Texture;
class Transform;
struct Platform;

// Where a car stands to have its picture taken: a runtime of its own, loaded and drawn but
// never stepped, so none of the game is in the picture and nothing of the stage reaches the
// game's input or services, with one fixed camera and the paint shop's turntable disc. Every car is
// framed alike: three quarters from the front of its right flank, the longest (the bus) filling the
// picture. The background comes out see-through.
class CarPictureStage {
public:
    // Pixels a side: a garage tile's picture is about 260 reference units.
    static constexpr int kSize = 256;

    // What the car is painted with, each list in the order sprayed, each colour over an equal
    // share of its sweep. Nothing at all: primer.
    struct Look {
        std::vector<const ColorSO*> body;
        // On the right flank, the one the camera sees, with its colours.
        const StickerSO* sticker = nullptr;
        std::vector<const ColorSO*> stickerColors;
    };

    // The disc is drawn with this mesh and material; none leaves it out.
    CarPictureStage(Platform& platform, Mesh* disc, Material* discMaterial);
    ~CarPictureStage();
    CarPictureStage(const CarPictureStage&) = delete;
    CarPictureStage& operator=(const CarPictureStage&) = delete;

    // The car built from its body's template (and, for a sticker, its right sticker surface's)
    // in this look, drawn by the taker and taken off the stage again. Null, with `error` set
    // to one line, when it cannot be drawn.
    std::unique_ptr<Texture> Take(PictureTaker& taker, const GameObject& body,
                                  const GameObject* rightSide, const Look& look,
                                  std::string& error);

    std::unique_ptr<Runtime> runtime_;
    Ref<Transform> stand_;
};

}  // namespace tarnwick
