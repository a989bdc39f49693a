/*
 * Drives one spray sweep from a handful of events and the pressed state polled each frame. A
 * confirmed container moves currentColor down one slot and loads its colour there; the attached
 * event then sets canSpray, and from that point Update runs SprayStep while the finger is down.
 * SprayStep advances tempPos, has the derived gun move itself by the same frame time, and writes
 * the coordinate into the current slot of matToSpray. Reaching the end value raises the done event
 * and ResetSettings puts the shared state back for the next sweep. Jets, tint, motion and pose are
 * left to the derived gun through virtual calls.
 */
#include "gameplay/SprayGun.h"

#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/ColorManager.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "gameplay/SlotProperty.h"
#include "platform/math/Stepping.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/TypeName.h"
#include "presentation/CameraHandle.h"

namespace tarnwick {

namespace {

// Colour slots count down from here; the first colour takes slot 3.
constexpr int kRestingSlot = 4;
// More colours than this and lifting the finger no longer asks for the menu.
constexpr int kMenuColorLimit = 2;

// The colour a fade starts from: the material's own, else the other material's, else a
// full fade's start.
Color BodyColor(const Material* material, const Material* other, float target) {
    // Includes the present alpha, so a fade begun halfway through another carries on from what is
    // shown.
    if (material != nullptr) return material->GetColor(MaterialVocabulary::kBaseColor);
    if (other != nullptr) return other->GetColor(MaterialVocabulary::kBaseColor);
    // With no material at all the fade still runs its full time, so OnAppeared comes after the
    // usual delay: for target 1 it starts at alpha 0.
    return {1.0f, 1.0f, 1.0f, 1.0f - target};
}

void SetAlpha(Material* material, Color color, float alpha) {
    if (material == nullptr) return;
    color.a = alpha;
    material->SetColor(MaterialVocabulary::kBaseColor, color);
}

}  // namespace

// The coordinate members are declared before restSprayPos_ and so are initialised first; they must
// read the parameter, not that member.
SprayGun::SprayGun(float restSprayPos, float endSprayPos)
    : tempPos(restSprayPos),
      matStartSprayPos(restSprayPos),
      restSprayPos_(restSprayPos),
      endSprayPos_(endSprayPos) {}

// One list serves both subscribing and unsubscribing, so an event added here is also released in
// OnDisable.
template <class Action>
void SprayGun::ForEachListener(Action action) {
    action(EventNames::ColorContainerSelected, Listen<&SprayGun::PickedFirstColor>(this));
    action(EventNames::ColorSelected, Listen<&SprayGun::PickedAColor>(this));
    action(EventNames::ColorContainerAttached, Listen<&SprayGun::ColorAttached>(this));
}

void SprayGun::OnEnable() {
    ForEachListener(kStartListening);
}

void SprayGun::OnDisable() {
    ForEachListener(kStopListening);
    // Update does not run on a disabled component, so the sound has to be let go here.
    sprayLoop.Hold(false);
}

void SprayGun::Start() {
    startPos = transform().position();
    endPos = {-startPos.x, startPos.y, startPos.z};
    if (sprayGunMat == nullptr || sprayGunMat2 == nullptr) {
        Warn(noBody_, "a body material is missing; that part of the gun does not fade");
    }
    // The gun starts invisible.
    SetAlpha(sprayGunMat, BodyColor(sprayGunMat, nullptr, 0.0f), 0.0f);
    SetAlpha(sprayGunMat2, BodyColor(sprayGunMat2, nullptr, 0.0f), 0.0f);
}

void SprayGun::SprayerAppear() {
    StartRoutine(SprayerMeshAppearOrDisappear(true));
}

void SprayGun::SprayerDisappear() {
    StartRoutine(SprayerMeshAppearOrDisappear(false));
}

// Driven by the first material's alpha; both take the common alpha with their own colour.
Routine SprayGun::SprayerMeshAppearOrDisappear(bool appearing) {
    if (appearing) OnAppearing();
    const float target = appearing ? 1.0f : 0.0f;
    Color first = BodyColor(sprayGunMat, sprayGunMat2, target);
    const Color second = BodyColor(sprayGunMat2, sprayGunMat, target);
    // The exact comparison relies on MoveTowards landing on the target itself. A body already at
    // the target skips the loop and finishes at once.
    while (first.a != target) {
        first.a = MoveTowards(first.a, target, appearDisappearSpeed * runtime().time().deltaTime());
        SetAlpha(sprayGunMat, first, first.a);
        SetAlpha(sprayGunMat2, second, first.a);
        co_await NextFrame();
    }
    if (appearing) OnAppeared();
}

// The colour goes into the gun at once, whether or not its container travels; the sweep is
// not restarted, so the new colour carries on from where the last one stopped.
void SprayGun::PickedAColor(ColorContainer& container) {
    const ColorSO* color = container.properties.colorSO;
    if (color == nullptr) {
        Warn(noColor_, "a container without a colour was confirmed; nothing is loaded");
        return;
    }
    // Counted down before the copy, so the colour goes into the same slot SprayStep writes the
    // coordinate to: 4 becomes 3 for the first colour. The early return above leaves the slot
    // unused.
    --currentColor;
    ++colorChoiceCount;
    if (matToSpray != nullptr) {
        ColorManager::NormalCopy(*color, *matToSpray, currentColor);
    } else {
        Warn(noFill_, "no fill material (the gun has not appeared); nothing is painted");
    }
    for (const Ref<ParticleSystem>& smoke : spraySmokeParticles) {
        if (ParticleSystem* effect = smoke.Get()) effect->startColor = color->SprayColor;
    }
    TintJets(color->SprayColor);
}

void SprayGun::ColorAttached() {
    canSpray = true;
    ShowIndicator();
    EventManager::TriggerEvent(EventNames::OpenColorMenu);
    menuOpened = true;
}

void SprayGun::Update() {
    if (InputHandler::State()._pressing && canSpray) {
        SprayStep();
        // When SprayStep has just finished the sweep, ResetSettings has already closed the menu
        // and cleared this flag, so the event is not raised twice.
        if (menuOpened) {
            EventManager::TriggerEvent(EventNames::CloseColorMenu);
            menuOpened = false;
        }
    } else if (JetPlaying()) {
        // The finger has just lifted, or spraying was stopped.
        if (!menuOpened && canSpray && colorChoiceCount <= kMenuColorLimit) {
            // Setting menuOpened keeps later frames from asking again while the jets still report
            // playing. After a finished sweep canSpray is false, so the jets stop without the menu
            // opening.
            EventManager::TriggerEvent(EventNames::OpenColorMenu);
            menuOpened = true;
        }
        StopJets();
    }
    // Read after the branches above, so the sound follows a jet started or stopped in this same
    // frame.
    sprayLoop.Hold(JetPlaying());
}

// The done event comes at the first press after the coordinate has arrived.
void SprayGun::SprayStep() {
    if (tempPos == endSprayPos_) {
        // Raised before the reset. ResetSettings leaves matToSpray and the event name alone, so a
        // listener that switches them during the event keeps its choice.
        EventManager::TriggerEvent(eventToTriggerWhenDoneSpraying);
        ResetSettings();
    } else if (matToSpray == nullptr) {
        Warn(noFill_, "no fill material (the gun has not appeared); nothing is painted");
    } else {
        const float deltaTime = runtime().time().deltaTime();
        // The step comes from the sweep's fixed start, not from tempPos, which keeps the speed
        // constant: from -9 to -14.5 in 3 seconds is about 1.83 per second.
        tempPos = MoveTowards(tempPos, endSprayPos_,
                              (matStartSprayPos - endSprayPos_) / paintSpeed * deltaTime);
        MoveGun(deltaTime);
        matToSpray->SetFloat(SlotProperty(MaterialVocabulary::kSprayPosition, currentColor),
                             tempPos);
        if (!JetPlaying()) PlayJets();
    }
    RestartIdleTime();
}

float SprayGun::SprayedFraction() const {
    const float sweep = restSprayPos_ - endSprayPos_;
    // From -9 to -14.5 the sweep is 5.5; at -11.75 the result is 2.75 / 5.5 = 0.5. Equal ends give
    // 0 instead of a division by zero.
    return sweep != 0.0f ? (matStartSprayPos - tempPos) / sweep : 0.0f;
}

void SprayGun::ResetSettings() {
    HideIndicator();
    ResetPose();
    // A finger still held down sprays nothing more until another container is attached.
    canSpray = false;
    currentColor = kRestingSlot;
    tempPos = restSprayPos_;
    matStartSprayPos = restSprayPos_;
    EventManager::TriggerEvent(EventNames::CloseColorMenu);
    colorChoiceCount = 0;
    menuOpened = false;
}

void SprayGun::MirrorYaw() {
    const float yaw = transform().eulerAngles().y;
    transform().SetRotation(Quaternion::Euler(0.0f, -yaw, 0.0f));
}

CameraHandle* SprayGun::Rig() {
    CameraHandle* rig = CameraHandle::Instance();
    if (rig == nullptr) Warn(noRig_, "no camera rig; no orbit and no idle hint");
    return rig;
}

void SprayGun::ShowIndicator() {
    CameraHandle* rig = Rig();
    IndicatorHandle* indicator = rig != nullptr ? rig->myIndicator.Get() : nullptr;
    if (indicator != nullptr && !indicator->gameObject().activeSelf()) {
        indicator->gameObject().SetActive(true);
    }
}

void SprayGun::HideIndicator() {
    CameraHandle* rig = Rig();
    if (IndicatorHandle* indicator = rig != nullptr ? rig->myIndicator.Get() : nullptr) {
        indicator->gameObject().SetActive(false);
    }
}

// No idle hint while the player sprays.
void SprayGun::RestartIdleTime() {
    CameraHandle* rig = Rig();
    if (IndicatorHandle* indicator = rig != nullptr ? rig->myIndicator.Get() : nullptr) {
        indicator->elapsedWaitTime = 0.0f;
    }
}

}  // namespace tarnwick
