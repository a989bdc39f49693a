#include "presentation/AnimationsManager.h"

#include <string>
#include <utility>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/StickerSO.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/MissingParts.h"
#include "gameplay/SprayPainter.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/math/Stepping.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "presentation/CameraHandle.h"

namespace tarnwick {

namespace {

constexpr ShaderProperty kTrailColor = MaterialVocabulary::kColor;

// How long the container rig's appear animation plays, its controller enabled.
constexpr float kColorsAppearSeconds = 2.0f;
// Fields of view of the two spraying stages, in degrees.
constexpr int kCarSprayFieldOfView = 51;
constexpr int kStickerFieldOfView = 31;
// Alpha per second of the right silhouette's and the cut trail's fade.
constexpr float kSilhouetteFadeSpeed = 1.2f;
// The car base turns to face the door before it drives out, in degrees per second.
constexpr Vector3 kFacingTheDoor{0.0f, 270.0f, 0.0f};
constexpr float kExitTurnSpeed = 70.0f;
constexpr float kDriveOutSeconds = 5.0f;
constexpr Vector3 kOutOfSight{0.0f, -10.0f, 0.0f};

const Texture* TextureOf(const Sprite* sprite) {
    return sprite != nullptr ? sprite->texture() : nullptr;
}

// The sticker's film pictures and placement, as the silhouette materials show them.
void ShowFilm(Material* silhouette, const StickerSO& sticker) {
    if (silhouette == nullptr) return;
    silhouette->SetTexture(MaterialVocabulary::kBaseMap, TextureOf(sticker._spriteSilhoutte));
    silhouette->SetTexture(MaterialVocabulary::kEmissionTexture,
                           TextureOf(sticker._spriteEmission));
    silhouette->SetFloat(MaterialVocabulary::kOffsetY, sticker.yOffset);
}

void ShowFill(Material* fill, const StickerSO& sticker) {
    if (fill == nullptr) return;
    fill->SetTexture(MaterialVocabulary::kBaseMap, TextureOf(sticker._spriteFill));
    fill->SetFloat(MaterialVocabulary::kOffsetY, sticker.yOffset);
}

}  // namespace

AnimationsManager* AnimationsManager::Instance() {
    return Runtime::InstanceOf<AnimationsManager>();
}

void AnimationsManager::Awake() {
    runtime().instances().Set(*this);
    containers.clear();
    if (Animator* rig = colorContainersAnimator.Get()) {
        for (ColorContainer* container :
             rig->gameObject().GetComponentsInChildren<ColorContainer>(true))
            containers.emplace_back(container);
    }
    myDirector = gameObject().GetComponent<TimelinePlayer>();
}

// Said with the first routine, not on waking: a director used only for its sticker previews
// needs none of these.
void AnimationsManager::ReportMissingParts() {
    if (partsReported_) return;
    partsReported_ = true;
    MissingParts missing;
    missing.Note(static_cast<bool>(carSprayCameraLocation), "carSprayCameraLocation");
    missing.Note(static_cast<bool>(winParticles), "winParticles");
    missing.Note(static_cast<bool>(spotLightAnimator), "spotLightAnimator");
    missing.Note(static_cast<bool>(carBaseAnimator), "carBaseAnimator");
    missing.Note(static_cast<bool>(colorContainersAnimator), "colorContainersAnimator");
    missing.Note(static_cast<bool>(laserGun), "laserGun");
    missing.Note(static_cast<bool>(stickerSprayGun), "stickerSprayGun");
    missing.Note(static_cast<bool>(carSprayGun), "carSprayGun");
    missing.Note(LineRendererMaterial != nullptr, "LineRendererMaterial");
    missing.Note(static_cast<bool>(myDirector), "a TimelinePlayer for the car's exit");
    if (missing.empty()) return;
    runtime().platform().log.Warning("AnimationsManager on \"" + gameObject().name() +
                                     "\" is missing " + missing.names() +
                                     "; the level plays on without them");
}

void AnimationsManager::StartNewGameRoutine() {
    Run(NewGameStartingRoutine());
}

void AnimationsManager::PreviewSticker(const StickerSO& stickerToPreview) {
    ShowFilm(silhouetteMaterialRight, stickerToPreview);
    rightCameraZoomPos = stickerToPreview.stickerCameraZoomPos;
    if (CameraHandle* rig = CameraHandle::Instance()) {
        rig->StartRoutine(rig->WanderToLocation(true, rightCameraZoomPos));
    }
}

void AnimationsManager::PickedASticker(const StickerSO& stickerPicked) {
    ShowFill(fillMaterialRight, stickerPicked);
    ShowFill(fillMaterialLeft, stickerPicked);
    ShowFilm(silhouetteMaterialLeft, stickerPicked);
}

void AnimationsManager::MakeContainersClickable() {
    for (const Ref<ColorContainer>& container : containers) {
        if (ColorContainer* live = container.Get()) {
            if (Collider* volume = live->myCollider.Get()) volume->SetEnabled(true);
        }
    }
}

void AnimationsManager::StartGameplayRoutine() {
    for (const Ref<ParticleSystem>& smoke : carTireSmokeTrailParticles) {
        if (ParticleSystem* effect = smoke.Get()) effect->Stop();
    }
    Run(StartingGameplayRoutine());
}

void AnimationsManager::StartPickingStickerRoutine() {
    Run(PickingStickerRoutine());
}

void AnimationsManager::StartLaserCuttingRoutine() {
    ReportMissingParts();
    if (LineRendererMaterial != nullptr) {
        Color trail = LineRendererMaterial->GetColor(kTrailColor);
        trail.a = 1.0f;
        LineRendererMaterial->SetColor(kTrailColor, trail);
    }
    if (LaserBeam* laser = laserGun.Get()) laser->LaserAppear();
}

void AnimationsManager::StartFinishedLaserCuttingRoutine() {
    Run(FinishedLaserCuttingRoutine());
}

void AnimationsManager::StartFinishedSprayingRightRoutine() {
    Run(FinishedSprayingRightRoutine());
}

void AnimationsManager::StartFinishedSprayingRoutine() {
    Run(FinishedSprayingRoutine());
}

void AnimationsManager::PlayCarLeavingShop() {
    Run(CarLeavingShop());
}

// From the garage to a new car: the spotlight goes, the new car is placed, the opening starts.
Routine AnimationsManager::NewGameStartingRoutine() {
    co_await WaitSeconds(1.0f);
    Play(spotLightAnimator, "SpotLightDisappear");
    co_await WaitSeconds(2.5f);
    if (Animator* carBase = carBaseAnimator.Get()) carBase->applyRootMotion = false;
    EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    co_await WaitSeconds(0.5f);
    EventManager::TriggerEvent(EventNames::GameplayStartingRoutine);
}

// The car is presented under the spotlight, the camera goes to the body's viewpoint, the car
// gun and the containers come in.
Routine AnimationsManager::StartingGameplayRoutine() {
    Play(spotLightAnimator, "SpotLightAppear");
    co_await WaitSeconds(1.0f);
    Play(carBaseAnimator, "CarBaseAppear");
    co_await WaitSeconds(2.0f);
    if (CameraHandle* rig = Rig()) {
        if (const Transform* view = carSprayCameraLocation.Get()) {
            rig->StartZoomInOutLocation(true, view->position(), false, view->rotation(), false);
        }
        rig->StartWanderingToFOV(kCarSprayFieldOfView);
    }
    co_await WaitSeconds(1.0f);
    if (CarSprayPainter* gun = carSprayGun.Get()) gun->SprayerAppear();
    ContainersAppear();
    co_await WaitSeconds(kColorsAppearSeconds);
    ContainersAppeared();
    co_await WaitSeconds(0.5f);
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    MakeContainersClickable();
}

// The body is done: the car gun fades and goes, the right film appears, the camera goes to
// the sticker's viewpoint.
Routine AnimationsManager::PickingStickerRoutine() {
    if (CarSprayPainter* gun = carSprayGun.Get()) gun->SprayerDisappear();
    Play(stickerRightAnimator, "StickerAppear");
    co_await WaitSeconds(0.5f);
    if (CarSprayPainter* gun = carSprayGun.Get()) gun->gameObject().SetActive(false);
    ZoomToStickerView();
    if (CameraHandle* rig = Rig()) rig->StartWanderingToFOV(kStickerFieldOfView);
    co_await WaitSeconds(1.5f);
    EventManager::TriggerEvent(EventNames::StartPickingSticker);
}

// The cut is done: the laser retracts and goes, the right silhouette fades with the cut trail,
// the sticker gun and the containers come in.
Routine AnimationsManager::FinishedLaserCuttingRoutine() {
    co_await WaitSeconds(1.0f);
    if (LaserBeam* laser = laserGun.Get()) laser->LaserDisappear();
    co_await WaitSeconds(1.0f);
    StartRoutine(SilhouetteAnimation());
    if (silhouetteMaterialRight != nullptr)
        silhouetteMaterialRight->SetFloat(MaterialVocabulary::kEmissionAct, 0.0f);
    co_await WaitSeconds(2.0f);
    if (LaserBeam* laser = laserGun.Get()) laser->gameObject().SetActive(false);
    if (SprayPainter* gun = stickerSprayGun.Get()) gun->SprayerAppear();
    ZoomToStickerView();
    co_await WaitSeconds(1.0f);
    ContainersAppear();
    co_await WaitSeconds(kColorsAppearSeconds);
    ContainersAppeared();
    MakeContainersClickable();
}

// An alpha never written is the shader's opaque default. From 1 the fade takes about 0.83 s.
Routine AnimationsManager::SilhouetteAnimation() {
    float alpha = silhouetteMaterialRight != nullptr
                      ? silhouetteMaterialRight->GetFloat(MaterialVocabulary::kAlphaTrans, 1.0f)
                      : 0.0f;
    Color trail = LineRendererMaterial != nullptr ? LineRendererMaterial->GetColor(kTrailColor)
                                                  : Color::clear;
    while (alpha != 0.0f) {
        const float step = kSilhouetteFadeSpeed * runtime().time().deltaTime();
        alpha = MoveTowards(alpha, 0.0f, step);
        trail.a = MoveTowards(trail.a, 0.0f, step);
        if (silhouetteMaterialRight != nullptr)
            silhouetteMaterialRight->SetFloat(MaterialVocabulary::kAlphaTrans, alpha);
        if (LineRendererMaterial != nullptr) LineRendererMaterial->SetColor(kTrailColor, trail);
        co_await NextFrame();
    }
    if (silhouetteMaterialLeft != nullptr)
        silhouetteMaterialLeft->SetFloat(MaterialVocabulary::kAlphaTrans, 0.0f);
}

// The right half is sprayed: its film is armed for peeling; once it is off the car turns and
// the left half's spraying opens.
Routine AnimationsManager::FinishedSprayingRightRoutine() {
    co_await WaitSeconds(1.0f);
    if (StartRemovingFilm(EventNames::StartRemovingRightSticker, "right")) {
        co_await WaitUntil([this] { return stickerRightRemoved; });
    }
    co_await WaitSeconds(1.0f);
    Play(carBaseAnimator, "Base180Rotate");
    co_await WaitSeconds(1.0f);
    if (SprayPainter* gun = stickerSprayGun.Get()) gun->SprayerAppear();
    ContainersAppear();
    co_await WaitSeconds(kColorsAppearSeconds);
    ContainersAppeared();
    MakeContainersClickable();
    EventManager::TriggerEvent(EventNames::StartSprayingLeft);
}

// The left half is sprayed: its film is armed for peeling; once it is off the camera goes back,
// the win effect plays and the car turns a full circle.
Routine AnimationsManager::FinishedSprayingRoutine() {
    co_await WaitSeconds(1.0f);
    if (StartRemovingFilm(EventNames::StartRemovingLeftSticker, "left")) {
        co_await WaitUntil([this] { return stickerLeftRemoved; });
    }
    // Back to where the camera started; the position and rotation given are not used.
    if (CameraHandle* rig = Rig()) {
        rig->StartZoomInOutLocation(false, Vector3::zero, true, Quaternion::identity, true);
    }
    co_await WaitSeconds(1.0f);
    Play(stickerLeftAnimator, "StickerDisappear");
    co_await WaitSeconds(1.5f);
    if (ParticleSystem* win = winParticles.Get()) win->Play();
    if (SprayPainter* gun = stickerSprayGun.Get()) gun->gameObject().SetActive(false);
    Play(carBaseAnimator, "Base360Rotate");
    co_await WaitSeconds(3.0f);
    if (ParticleSystem* win = winParticles.Get()) win->Stop();
    if (Animator* carBase = carBaseAnimator.Get()) carBase->applyRootMotion = true;
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
}

// The car base turns along the number line of its angles (read back from 0 to 360), not
// necessarily the shorter way, to face the door; then it drives out on the timeline.
Routine AnimationsManager::CarLeavingShop() {
    for (Animator* carBase = carBaseAnimator.Get(); carBase != nullptr;
         carBase = carBaseAnimator.Get()) {
        Transform& base = carBase->transform();
        const Vector3 angles = base.eulerAngles();
        if (angles.y == kFacingTheDoor.y) break;
        base.SetEulerAngles(
            MoveTowards(angles, kFacingTheDoor, kExitTurnSpeed * runtime().time().deltaTime()));
        co_await NextFrame();
    }
    Play(carBaseAnimator, "CarBaseGroundLevel");
    co_await WaitSeconds(2.0f);
    for (const Ref<ParticleSystem>& smoke : carTireSmokeTrailParticles) {
        if (ParticleSystem* effect = smoke.Get()) effect->Play();
    }
    if (TimelinePlayer* exit = myDirector.Get()) exit->Play();
    co_await WaitSeconds(kDriveOutSeconds);
    if (TimelinePlayer* exit = myDirector.Get()) exit->Stop();
    if (GameObject* gone = car.Get()) gone->SetActive(false);
    carLeftShop = true;
    co_await WaitSeconds(1.0f);
    if (Animator* carBase = carBaseAnimator.Get()) carBase->transform().SetPosition(kOutOfSight);
}

void AnimationsManager::Run(Routine routine) {
    ReportMissingParts();
    StartRoutine(std::move(routine));
}

// A film animator without a controller is skipped quietly: the level sequencer reported the
// car once when it was placed.
void AnimationsManager::Play(const Ref<Animator>& animator, std::string_view state) {
    Animator* live = animator.Get();
    if (live != nullptr && live->controller != nullptr) live->Play(state);
}

void AnimationsManager::ContainersAppear() {
    if (Animator* rig = colorContainersAnimator.Get()) {
        rig->SetEnabled(true);
        rig->SetTrigger("ColorsAppear");
    }
}

void AnimationsManager::ContainersAppeared() {
    if (Animator* rig = colorContainersAnimator.Get()) rig->SetEnabled(false);
}

CameraHandle* AnimationsManager::Rig() {
    CameraHandle* rig = CameraHandle::Instance();
    if (rig == nullptr) {
        noRig_.Say(runtime().platform().log,
                   "AnimationsManager: no CameraHandle; the camera stays where it is");
    }
    return rig;
}

void AnimationsManager::ZoomToStickerView() {
    if (CameraHandle* rig = Rig()) {
        rig->StartZoomInOutLocation(true, sprayCameraZoomPos, true, Quaternion::identity, true);
    }
}

bool AnimationsManager::StartRemovingFilm(const EventName& startRemoving, std::string_view side) {
    EventManager::TriggerEvent(startRemoving);
    if (SprayPainter* gun = stickerSprayGun.Get()) gun->SprayerDisappear();
    const EventManager* bus = EventManager::instance();
    if (bus != nullptr && bus->ListenerCount(startRemoving) > 0) return true;
    (side == "right" ? noRightRemover_ : noLeftRemover_)
        .Say(runtime().platform().log, "AnimationsManager: nothing peels the " + std::string(side) +
                                           " film (nobody hears \"" +
                                           std::string(startRemoving.text()) +
                                           "\"); the level goes on without waiting for it");
    return false;
}

}  // namespace tarnwick
