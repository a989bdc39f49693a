#pragma once

#include <string_view>
#include <vector>

#include "core/EventName.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class Animator;
class CameraHandle;
class CarSprayPainter;
class ColorContainer;
class GameObject;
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
    // The whole car, its parts and its tyre smoke: switched off once it has driven out, so
    // nothing of it is drawn after it has left.
    Ref<GameObject> car;
    Vector3 sprayCameraZoomPos;
    bool stickerRightRemoved = false;
    bool stickerLeftRemoved = false;

    // Set by PreviewSticker; read by the level sequencer to place the laser gun.
    Vector3 rightCameraZoomPos;
    // True once the car has driven out; the screen flow clears it.
    bool carLeftShop = false;

    // From the garage: the spotlight goes, the new car is placed, the opening starts.
    void StartNewGameRoutine();
    // The car is presented and body spraying opens; the car's tyre smoke stops first.
    void StartGameplayRoutine();
    // The body is done: the car gun goes, the right film appears, the sticker picker opens.
    void StartPickingStickerRoutine();
    // Puts the sticker's film pictures on the right silhouette and glides the camera to it.
    void PreviewSticker(const StickerSO& stickerToPreview);
    // Puts the chosen sticker's pictures on both fills and the left silhouette.
    void PickedASticker(const StickerSO& stickerPicked);
    // The cut trail shows and the laser gun comes in.
    void StartLaserCuttingRoutine();
    // The cut is done: the laser goes, the silhouette fades, right-half spraying opens.
    void StartFinishedLaserCuttingRoutine();
    // The right half is sprayed: its film comes off, the car turns, left-half spraying opens.
    void StartFinishedSprayingRightRoutine();
    // The left half is sprayed: its film comes off and the level ends.
    void StartFinishedSprayingRoutine();
    // The finished car turns, drives out on the director's timeline and is put out of sight;
    // once it has left nothing of it is drawn.
    void PlayCarLeavingShop();
    void MakeContainersClickable();

protected:
    void Awake() override;

private:
    Routine NewGameStartingRoutine();
    Routine StartingGameplayRoutine();
    Routine PickingStickerRoutine();
    Routine FinishedLaserCuttingRoutine();
    Routine SilhouetteAnimation();
    Routine FinishedSprayingRightRoutine();
    Routine FinishedSprayingRoutine();
    Routine CarLeavingShop();

    // Says in one line, once, which authored parts are missing.
    void ReportMissingParts();
    void Run(Routine routine);
    void Play(const Ref<Animator>& animator, std::string_view state);
    // The container rig's appear animation: its controller runs only while it plays.
    void ContainersAppear();
    void ContainersAppeared();
    CameraHandle* Rig();
    // The camera to this car's sticker viewpoint, turning back to where it started.
    void ZoomToStickerView();
    // Arms the side's film for peeling and sends the sticker gun away. Answers whether anything
    // can take the film off: a film nothing can peel would hold the level for ever, so the
    // routine then goes on without waiting for it.
    bool StartRemovingFilm(const EventName& startRemoving, std::string_view side);

    bool partsReported_ = false;
    OnceWarning noRig_;
    OnceWarning noRightRemover_;
    OnceWarning noLeftRemover_;
};

}  // namespace tarnwick
