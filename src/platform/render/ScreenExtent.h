#pragma once

#include <optional>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace tarnwick {

class Camera;
class Renderer;
class SceneBoxes;

// Where a renderer shows on the screen as a camera sees it: the rectangle its bounds project
// to (the corners of its mesh's box, a line's points), cut to the camera's screen. An outline
// for checks of what a player sees, not for drawing.
class ScreenExtent {
public:
    // Nothing when it draws nothing (inactive, disabled, no mesh or fewer than two points,
    // every material see-through in its "_BaseColor" or "_Color"), or lies wholly behind the
    // camera, off the screen or, with the scene's boxes given, behind them.
    static std::optional<Rect> Of(const Renderer& renderer, const Camera& camera,
                                  const SceneBoxes* hiding = nullptr);

    // The corners of the box of the mesh it draws, in the world; none for a renderer without a
    // mesh.
    static void Corners(const Renderer& renderer, std::vector<Vector3>& into);

private:
    static bool SeeThrough(const Renderer& renderer);
};

}  // namespace tarnwick
