/*
 * Supplies the sticker gun's side of the sweep that SprayGun runs: one particle jet, a straight
 * sideways move and two fill materials. The end of the fade in aims the gun at the right half; the
 * left-side event switches both the material and the done event. Between the two sweeps ResetPose
 * turns the gun and swaps its ends, so the same MoveGun carries it back.
 */
#include "gameplay/SprayPainter.h"

#include <cmath>
#include <utility>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/math/Stepping.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace tarnwick {

void SprayPainter::OnEnable() {
    // The base call keeps the three shared colour events; this override only adds to them.
    SprayGun::OnEnable();
    EventManager::StartListening(EventNames::StartSprayingLeft,
                                 Listen<&SprayPainter::StartedTheLeftSide>(this));
}

void SprayPainter::OnDisable() {
    SprayGun::OnDisable();
    EventManager::StopListening(EventNames::StartSprayingLeft,
                                Listen<&SprayPainter::StartedTheLeftSide>(this));
}

void SprayPainter::Start() {
    sprayParentSystem = gameObject().GetComponentInChildren<ParticleSystem>(true);
    SprayGun::Start();
}

void SprayPainter::StartedTheLeftSide() {
    eventToTriggerWhenDoneSpraying = EventNames::FinishedSprayingLeft;
    matToSpray = fillMatLeft;
}

// The camera stays: it does not orbit during sticker spraying.
void SprayPainter::PickedFirstColor(ColorContainer&) {
    EventManager::FireAnalyticsEvent(AnalyticsEvents::PickedFirstStickerColor, 0);
    // ColorAttached sets it again once the container is on the gun.
    canSpray = false;
}

bool SprayPainter::JetPlaying() const {
    const ParticleSystem* jet = sprayParentSystem.Get();
    // Without a jet the flag answers instead, so the base Update still notices the finger lifting.
    return jet != nullptr ? jet->isPlaying() : jetsOn_;
}

void SprayPainter::PlayJets() {
    jetsOn_ = true;
    if (ParticleSystem* jet = sprayParentSystem.Get()) {
        jet->Play();
    } else {
        Warn(noJet_, "no spray jet; the gun sprays without it");
    }
}

void SprayPainter::StopJets() {
    jetsOn_ = false;
    if (ParticleSystem* jet = sprayParentSystem.Get()) jet->Stop();
}

void SprayPainter::TintJets(Color color) {
    if (ParticleSystem* jet = sprayParentSystem.Get()) jet->startColor = color;
}

// By the sweep's length, so the gun crosses in paintSpeed seconds whichever way it goes.
void SprayPainter::MoveGun(float deltaTime) {
    // With x going from 2 to -2 in 3 seconds this is 4 / 3 per second, in proportion to the
    // coordinate's own step.
    const float step = std::abs(startPos.x - endPos.x) / paintSpeed * deltaTime;
    transform().SetPosition(MoveTowards(transform().position(), endPos, step));
}

// The gun stays where this sweep ended, which is where the next one starts.
void SprayPainter::ResetPose() {
    MirrorYaw();
    // A second sweep swaps the ends and negates the yaw again, which restores both.
    std::swap(startPos, endPos);
}

void SprayPainter::OnAppeared() {
    eventToTriggerWhenDoneSpraying = EventNames::FinishedSprayingRight;
    // Until this runs for the first time matToSpray is null, and SprayStep warns instead of moving
    // or painting.
    matToSpray = fillMatRight;
}

}  // namespace tarnwick
