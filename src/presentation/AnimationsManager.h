#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Animator;
class CarSprayPainter;
class ColorContainer;
class LaserBeam;
class Material;
class ParticleSystem;
class SprayPainter;
class StickerSO;
class TimelinePlayer;
class Transform;

// Ties the phases of a level together with timed routines: each routine plays animation
// states, switches objects, asks the camera rig for a viewpoint, waits, and raises the event
// that opens the next phase. Keeps the per-car references the level sequencer fills in.
class AnimationsManager : public Component {
public:
    static AnimationsManager* Instance();

    // Authored.
    Ref<Transform> carSprayCameraLocation;
    Ref<ParticleSystem> winParticles;
    // States "SpotLightAppear", "SpotLightDisappear".
    Ref<Animator> spotLightAnimator;
    // The turntable carrying the car: "CarBaseAppear", "Base180Rotate", "Base360Rotate",
    // "CarBaseGroundLevel".
    Ref<Animator> carBaseAnimator;
    // The colour-container rig: trigger "ColorsAppear"; kept disabled but while it plays.
    Ref<Animator> colorContainersAnimator;
    Ref<LaserBeam> laserGun;
    Ref<SprayPainter> stickerSprayGun;
    Ref<CarSprayPainter> carSprayGun;
    // The cut trail's material: "_Color".
    Material* LineRendererMaterial = nullptr;

    template <class V>
    void Fields(V& v) {
        v("carSprayCameraLocation", carSprayCameraLocation);
        v("winParticles", winParticles);
        v("spotLightAnimator", spotLightAnimator);
        v("carBaseAnimator", carBaseAnimator);
        v("colorContainersAnimator", colorContainersAnimator);
        v("laserGun", laserGun);
        v("stickerSprayGun", stickerSprayGun);
        v("carSprayGun", carSprayGun);
        v("LineRendererMaterial", LineRendererMaterial);
    }

    // Found when the director wakes.
    std::vector<Ref<ColorContainer>> containers;
    Ref<TimelinePlayer> myDirector;

    // Set by the level sequencer for each car.
    Ref<Animator> stickerRightAnimator;
    Ref<Animator> stickerLeftAnimator;
    Material* silhouetteMaterialRight = nullptr;
    Material* silhouetteMaterialLeft = nullptr;
    Material* fillMaterialRight = nullptr;
    Material* fillMaterialLeft = nullptr;
    std::vector<Ref<ParticleSystem>> carTireSmokeTrailParticles;
    Vector3 sprayCameraZoomPos;
    bool stickerRightRemoved = false;
    bool stickerLeftRemoved = false;

    // Set by PreviewSticker; read by the level sequencer to place the laser gun.
    Vector3 rightCameraZoomPos;
    // True once the car has driven out; the screen flow clears it.
    bool carLeftShop = false;

    void StartNewGameRoutine();
    // Puts the sticker's film pictures on the right silhouette and glides the camera to it.
    void PreviewSticker(const StickerSO& stickerToPreview);
    // Puts the chosen sticker's pictures on both fills and the left silhouette.
    void PickedASticker(const StickerSO& stickerPicked);
    void MakeContainersClickable();

protected:
    void Awake() override;

private:
    Routine NewGameStartingRoutine();
};

}  // namespace tarnwick
