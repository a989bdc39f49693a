#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/scene/Ref.h"

namespace tarnwick {

class ColorSO;
class GameObject;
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

    // The disc is drawn with this mesh and material; none leaves it out.
    CarPictureStage(Platform& platform, Mesh* disc, Material* discMaterial);
    ~CarPictureStage();
    CarPictureStage(const CarPictureStage&) = delete;
    CarPictureStage& operator=(const CarPictureStage&) = delete;

    // The car built from its body's template, the body painted in these colours in the order
    // they were sprayed (each over an equal share of the sweep; none: primer), drawn by the
    // taker and taken off the stage again. Null, with `error` set to one line, when it cannot
    // be drawn.
    std::unique_ptr<Texture> Take(PictureTaker& taker, const GameObject& body,
                                  std::span<const ColorSO* const> colors, std::string& error);

private:
    void Paint(GameObject& car, std::span<const ColorSO* const> colors) const;

    std::unique_ptr<Runtime> runtime_;
    Ref<Transform> stand_;
};

}  // namespace tarnwick
