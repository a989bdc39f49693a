#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"
#include "presentation/SoundLoop.h"

namespace tarnwick {

class IndicatorHandle;
class LineRenderer;
class Material;
class OutlinePointsCreator;

// The laser gun: the player drags the aim point (the anchor) over the car, and every outline
// point the anchor passes close to is cut, with a trail marker dropped on it. Once almost no
// point is left the cut is complete ("Finished Laser Cutting"). The gun fades in and extends
// its beam, or retracts it and fades out, on request of the animation director. A marker is
// shown from when it is dropped until the gun is switched off or takes its next path.
class LaserBeam : public Component {
public:
    // World units of anchor movement per screen of finger movement.
    float deltaLaserMovementFactor = 5.0f;
    // Where trail markers wait until they are dropped.
    Ref<Transform> offScreenPosition;
    // The aim point; its first child carries the sparks.
    Ref<Transform> anchor;
    Ref<Transform> laserNozzle;
    // The gun's materials; the alpha of their "_BaseColor" fades the gun.
    Material* laserGunMat = nullptr;
    Material* laserGunMat2 = nullptr;
    // Its children are the trail markers.
    Ref<GameObject> laserTrajectoryEffectPoolParent;
    Ref<OutlinePointsCreator> outlinePointsCreator;
    Ref<LineRenderer> trailLR;
    // Alpha units per second.
    float appearDisappearSpeed = 2.0f;
    // World units per second.
    float extendRetractSpeed = 10.0f;
    // Cutting reach around the anchor, in the X-Y plane.
    float beamRange = 0.18f;
    // Sounds while the finger drags the beam and it can cut.
    SoundLoop cuttingLoop;

    template <class V>
    void Fields(V& v) {
        v("deltaLaserMovementFactor", deltaLaserMovementFactor, Range{0, 1000});
        v("offScreenPosition", offScreenPosition, Required{});
        v("anchor", anchor, Required{});
        v("laserNozzle", laserNozzle, Required{});
        v("laserGunMat", laserGunMat);
        v("laserGunMat2", laserGunMat2);
        v("laserTrajectoryEffectPoolParent", laserTrajectoryEffectPoolParent, Required{});
        v("outlinePointsCreator", outlinePointsCreator, Required{});
        v("trailLR", trailLR);
        v("appearDisappearSpeed", appearDisappearSpeed, Range{0.001, 1000});
        v("extendRetractSpeed", extendRetractSpeed, Range{0.001, 1000});
        v("beamRange", beamRange, Range{0.05, 0.3});
        v("cuttingSound", cuttingLoop.sound);
    }

    // Fades the gun in, then extends the beam to the anchor and lets the player cut.
    void LaserAppear();
    // Retracts the beam, then fades the gun out.
    void LaserDisappear();
    // Takes the outline path just built (the very list, closed on itself) and resets the cut.
    void UseNewPoints();
    void EndLaserCuttingAndResetVariables();

    // Run-time state.
    // The trail markers, in child order.
    std::vector<Ref<Transform>> laserTrajectoryEffectPool;
    // The anchor's first child.
    Ref<GameObject> trailParticleSparks;
    // The beam: point 0 at the nozzle, point 1 at its tip. On this object.
    Ref<LineRenderer> myLR;
    // The path being cut: the outline creator's own list, not a copy.
    std::shared_ptr<std::vector<Vector3>> myPoints = std::make_shared<std::vector<Vector3>>();
    // Points cut in this cut, and so the next trail marker to drop.
    int positionIterator = 0;
    bool canCut = false;
    // The path's length when the cut began, closing point included.
    int originalPointsCount = 0;
    // The idle hint below the gun.
    Ref<IndicatorHandle> myIndicator;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine LaserMeshAppearOrDisappearThenExtendLaserBeam(bool appearing);
    bool FadeStep(Color& first, Color& second, float targetAlpha);
    bool MoveTipStep(Vector3& tip, Vector3 targetTip);
    float MaxStep(float speed);

    void FindParts();
    void ReportMissingParts() const;
    void CutPointsInReach();
    void ParkMarkers();
    void DropMarker(Vector3 at);
    void AimBeam();
    Vector3 NozzlePosition() const;
    void SetBeamPoint(int index, Vector3 position);
    void SetBeamEnabled(bool enabled);
    void SetSparks(bool active);
    void SetHint(bool active);

    // Said once per cut, and once for the gun.
    OnceWarning outOfMarkers_;
    OnceWarning noSpeed_;
};

}  // namespace tarnwick
