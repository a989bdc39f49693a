#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gameplay/TextureSpaceIndex.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Sprite;
class StickerSO;
struct LevelReference;

// Turns the picked sticker's outline into the laser's path: world-space points on the car's
// right side, in cutting order. The outline sprite and the right-side body share one texture
// layout, so each texture coordinate of the sprite names a spot of the body mesh.
class OutlinePointsCreator : public Component {
public:
    using PointList = std::vector<Vector3>;

    // The path in world space. Each pick puts a new list here; the laser holds the same list
    // and cuts it down in place.
    std::shared_ptr<PointList> points = std::make_shared<PointList>();
    // Where the right-side body stands in the world, unless a car overrides it.
    Ref<Transform> pointAdjustingOffset;

    // The placement in force for the current car (only the scale's x is used).
    Vector3 adjustingOffsetPosToBeUsed;
    Quaternion adjustingOffsetRotToBeUsed;
    Vector3 adjustingOffsetScaleToBeUsed{1.0f, 1.0f, 1.0f};
    // The current car's right filled side.
    const Mesh* carMesh = nullptr;

    template <class V>
    void Fields(V& v) {
        v("pointAdjustingOffset", pointAdjustingOffset);
    }

    // "Reference Updated": takes the new car's placement and body, and indexes the body's
    // texture space for the pick to come.
    void Init(LevelReference& updatedReference);
    // "Picked a Sticker": builds the path and raises "Points Updated".
    void CreatePointsForPickedSticker(StickerSO& pickedSticker);

    // The outline mapped onto the mesh, in mesh space: at most one point per sprite vertex.
    std::vector<Vector3> GetPoints(const Mesh& meshToGetPointsOn, const Sprite& spriteToGetUVFrom);
    // Mesh space to world space: scaled by the scale's x, turned, moved.
    void AdjustPoints();
    // Six passes that split pairs lying more than 0.05 and less than 0.5 apart.
    static void AddMorePointsBetweenReallyFarPoints(std::vector<Vector3>& listToAddPointsTo);
    // Debugging aid: a sphere of scale 0.01 at every point, under this object.
    void DrawPoints();
    // The mesh outlines are mapped onto: the first on the car's right filled side or below it.
    static const Mesh* FindCarMesh(const LevelReference& reference);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachListener(Action action);
    void TakeAdjustingOffset(const LevelReference& reference);
    bool CheckCarMesh(const LevelReference& reference);
    void Warn(const std::string& line) const;

    TextureSpaceIndex index_;
    // This car's body was already reported as unusable.
    bool carReported_ = false;
    std::unique_ptr<Mesh> pointMark_;
};

}  // namespace tarnwick
