/*
 * Runs the laser cut along an outline. UseNewPoints takes over the path and puts the anchor on its
 * start; LaserAppear then fades the gun in, extends the beam and sets canCut. From there Update
 * moves the anchor with the finger, removes the path points in reach and leaves a pooled marker at
 * each while markers last. When almost nothing of the path is left, the finishing event goes out
 * and canCut is cleared. LaserDisappear is a separate call that retracts the beam and fades the
 * gun out.
 */
#include "gameplay/LaserBeam.h"

#include <limits>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "gameplay/MissingParts.h"
#include "gameplay/OutlinePointsCreator.h"
#include "platform/math/Stepping.h"
#include "platform/math/Vector2.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/render/ShaderProperty.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"

namespace tarnwick {

namespace {

// The cut is complete once less than this share of the closed path is left.
constexpr float kUncutShareToFinish = 0.015f;
// The beam stops this far in front of the anchor as it extends.
constexpr Vector3 kTipShortOfAnchor{0.0f, 0.0f, 0.1f};

}  // namespace

void LaserBeam::Awake() {
    // Comes first, because the hint and the report below use the references it finds.
    FindParts();
    for (Material* material : {laserGunMat, laserGunMat2}) {
        if (material == nullptr) continue;
        Color color = material->GetColor(MaterialVocabulary::kBaseColor);
        // Starts the gun invisible but keeps its colour, so the first LaserAppear has a fade from
        // 0 to 1 to run.
        color.a = 0.0f;
        material->SetColor(MaterialVocabulary::kBaseColor, color);
    }
    SetHint(false);
    ReportMissingParts();
}

void LaserBeam::FindParts() {
    myLR = gameObject().GetComponent<LineRenderer>();
    // The beam is a line of two points, however it was authored.
    if (LineRenderer* beam = myLR.Get(); beam != nullptr && beam->positionCount() < 2) {
        beam->SetPositionCount(2);
    }
    const Transform* aim = anchor.Get();
    // The sparks are the anchor's first child, so the order of the anchor's children matters.
    trailParticleSparks =
        aim != nullptr && aim->childCount() > 0 ? &aim->GetChild(0).gameObject() : nullptr;
    myIndicator = gameObject().GetComponentInChildren<IndicatorHandle>(true);
    laserTrajectoryEffectPool.clear();
    if (const GameObject* pool = laserTrajectoryEffectPoolParent.Get()) {
        for (Transform* marker : pool->transform().children())
            laserTrajectoryEffectPool.emplace_back(marker);
    }
}

// Gathers the gaps into a single warning. The cut trail, hint, sparks and marker pool are not
// checked here.
void LaserBeam::ReportMissingParts() const {
    MissingParts missing;
    missing.Note(static_cast<bool>(anchor), "anchor");
    missing.Note(static_cast<bool>(laserNozzle), "laserNozzle");
    missing.Note(static_cast<bool>(outlinePointsCreator), "outlinePointsCreator");
    missing.Note(static_cast<bool>(offScreenPosition), "offScreenPosition");
    missing.Note(laserGunMat != nullptr, "laserGunMat");
    missing.Note(laserGunMat2 != nullptr, "laserGunMat2");
    missing.Note(static_cast<bool>(myLR), "a LineRenderer for the beam");
    if (missing.empty()) return;
    runtime().platform().log.Warning("LaserBeam on \"" + gameObject().name() + "\" is missing " +
                                     missing.names() + "; the gun works without them");
}

void LaserBeam::OnEnable() {
    UseNewPoints();
}

// The gun goes once the cut trail has faded; its marks go with it, so none is left over the
// car once it moves on.
void LaserBeam::OnDisable() {
    ParkMarkers();
    // Update is what normally lets go of the loop, and it cannot be relied on once the component
    // is disabled.
    cuttingLoop.Hold(false);
}

void LaserBeam::LaserAppear() {
    StartRoutine(LaserMeshAppearOrDisappearThenExtendLaserBeam(true));
}

void LaserBeam::LaserDisappear() {
    StartRoutine(LaserMeshAppearOrDisappearThenExtendLaserBeam(false));
}

void LaserBeam::UseNewPoints() {
    // Done before the creator is checked, so old marks go even when there is no new path.
    ParkMarkers();
    const OutlinePointsCreator* creator = outlinePointsCreator.Get();
    if (creator == nullptr) return;
    positionIterator = 0;
    // Lets the shortage of markers be reported again for the new path.
    outOfMarkers_ = {};
    myPoints = creator->points;
    // An empty path is taken too, so that what is left of the last car's path is never cut
    // again; the cut then ends as soon as it can begin.
    if (myPoints->empty()) {
        originalPointsCount = 0;
        return;
    }
    // Repeats the first point at the end to close the outline, and the count is taken afterwards:
    // 200 outline points give an originalPointsCount of 201.
    myPoints->push_back(myPoints->front());
    originalPointsCount = static_cast<int>(myPoints->size());
    if (LineRenderer* trail = trailLR.Get()) trail->SetPositionCount(positionIterator + 1);
    if (Transform* aim = anchor.Get()) {
        aim->SetPosition(myPoints->front());
        transform().LookAt(aim->position());
    }
    // Both ends on the nozzle give a beam of no length until LaserAppear extends it.
    SetBeamPoint(0, NozzlePosition());
    SetBeamPoint(1, NozzlePosition());
}

void LaserBeam::Update() {
    // Stands before the early returns, so lifting the finger or losing canCut releases the loop in
    // the same frame.
    cuttingLoop.Hold(canCut && InputHandler::State()._pressing);
    // Has to precede the share computed below, which would divide by an originalPointsCount of 0.
    if (canCut && myPoints->empty()) {
        runtime().platform().log.Warning(
            "LaserBeam: the outline path has no points; the cut is complete at once");
        EndLaserCuttingAndResetVariables();
        return;
    }
    if (!InputHandler::State()._pressing || !canCut) return;
    if (Transform* aim = anchor.Get()) {
        // The finger's movement is a fraction of the screen: with a factor of 5, a drag over a
        // tenth of it moves the anchor 0.5 units. Its z is 0, so the anchor keeps its depth.
        aim->SetPosition(aim->position() + InputHandler::RelativeTouchDeltaPositionInWorld() *
                                               deltaLaserMovementFactor);
    }
    if (IndicatorHandle* hint = myIndicator.Get()) hint->elapsedWaitTime = 0.0f;
    CutPointsInReach();
    // For 201 points the cut ends with 3 left (3 / 201 = 0.0149), not with 4 (0.0199). Up to 66
    // points, a single one left is still too large a share, so the whole path must be cut.
    const float uncut =
        static_cast<float>(myPoints->size()) / static_cast<float>(originalPointsCount);
    if (uncut < kUncutShareToFinish) EndLaserCuttingAndResetVariables();
    AimBeam();
}

// A point that slides into the slot of a cut one is looked at in a later frame.
void LaserBeam::CutPointsInReach() {
    const Transform* aim = anchor.Get();
    if (aim == nullptr) return;
    const Vector3 at = aim->position();
    std::vector<Vector3>& path = *myPoints;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Compares x and y alone, so a difference in depth between anchor and path does not
        // matter.
        if (Vector2::Distance({at.x, at.y}, {path[i].x, path[i].y}) < beamRange) {
            // The marker is placed before the erase, while path[i] is still the cut point, and
            // before the count goes up, because DropMarker uses the count as its index.
            DropMarker(path[i]);
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(i));
            ++positionIterator;
        }
    }
}

// A marker shows only where it was dropped.
void LaserBeam::ParkMarkers() {
    const Transform* parking = offScreenPosition.Get();
    for (const Ref<Transform>& marker : laserTrajectoryEffectPool) {
        Transform* each = marker.Get();
        if (each == nullptr) continue;
        // Without a parking place the markers are hidden where they stand.
        if (parking != nullptr) each->SetPosition(parking->position());
        each->gameObject().SetActive(false);
    }
}

void LaserBeam::DropMarker(Vector3 at) {
    // The number of points cut so far picks the marker: with a pool of 50, the 51st cut point has
    // index 50 and gets none. A marker that no longer exists still uses up its number.
    const auto next = static_cast<std::size_t>(positionIterator);
    if (next < laserTrajectoryEffectPool.size()) {
        if (Transform* marker = laserTrajectoryEffectPool[next].Get()) {
            marker->SetPosition(at);
            marker->gameObject().SetActive(true);
        }
        return;
    }
    if (outOfMarkers_.said()) return;  // the line is not even built again
    outOfMarkers_.Say(runtime().platform().log,
                      "LaserBeam: out of trail markers (" +
                          std::to_string(laserTrajectoryEffectPool.size()) + ") for a path of " +
                          std::to_string(originalPointsCount) +
                          " points; the rest of the cut leaves no trail");
}

void LaserBeam::AimBeam() {
    const Transform* aim = anchor.Get();
    if (aim == nullptr) return;
    transform().LookAt(aim->position());
    // Read after the turn, because a nozzle carried by this object moves with it.
    SetBeamPoint(0, NozzlePosition());
    SetBeamPoint(1, aim->position());
}

void LaserBeam::EndLaserCuttingAndResetVariables() {
    cuttingLoop.Hold(false);
    SetHint(false);
    EventManager::TriggerEvent(EventNames::FinishedLaserCutting);
    // Stops Update from finishing the same cut again in the next frame. Points left over stay in
    // the path until UseNewPoints replaces it.
    canCut = false;
    positionIterator = 0;
}

// Appearing fades the gun in and then extends the beam; disappearing retracts the beam and then
// fades the gun out. The target tip is read once at the start.
Routine LaserBeam::LaserMeshAppearOrDisappearThenExtendLaserBeam(bool appearing) {
    float targetAlpha = 0.0f;
    Vector3 targetTip = NozzlePosition();
    if (appearing) {
        // The starting tip is read back from the beam further down, so this makes the extension
        // begin at the nozzle.
        SetBeamPoint(1, NozzlePosition());
        targetAlpha = 1.0f;
        const Transform* aim = anchor.Get();
        targetTip = (aim != nullptr ? aim->position() : NozzlePosition()) - kTipShortOfAnchor;
    }
    Color first = laserGunMat != nullptr ? laserGunMat->GetColor(MaterialVocabulary::kBaseColor)
                                         : Color::clear;
    Color second = laserGunMat2 != nullptr ? laserGunMat2->GetColor(MaterialVocabulary::kBaseColor)
                                           : Color::clear;
    const LineRenderer* beam = myLR.Get();
    Vector3 tip = beam != nullptr ? beam->GetPosition(1) : NozzlePosition();

    if (appearing) {
        while (FadeStep(first, second, targetAlpha))
            co_await NextFrame();
        SetBeamEnabled(true);
    }
    while (MoveTipStep(tip, targetTip))
        co_await NextFrame();
    if (appearing) {
        SetSparks(true);
        // Set only after the extension is done, so Update does not move the anchor or the beam
        // while this routine extends it.
        canCut = true;
        SetHint(true);
        co_return;
    }
    SetBeamEnabled(false);
    SetSparks(false);
    while (FadeStep(first, second, targetAlpha))
        co_await NextFrame();
}

// One frame of the gun's fade; false once it has the target alpha. The second material takes
// the first one's alpha.
bool LaserBeam::FadeStep(Color& first, Color& second, float targetAlpha) {
    // The exact comparison relies on MoveTowards landing on the target instead of stopping just
    // short of it.
    if (first.a == targetAlpha) return false;
    first.a = MoveTowards(first.a, targetAlpha, MaxStep(appearDisappearSpeed));
    second.a = first.a;
    if (laserGunMat != nullptr) laserGunMat->SetColor(MaterialVocabulary::kBaseColor, first);
    if (laserGunMat2 != nullptr) laserGunMat2->SetColor(MaterialVocabulary::kBaseColor, second);
    return true;
}

// One frame of the beam's extension or retraction; false once its tip is there.
bool LaserBeam::MoveTipStep(Vector3& tip, Vector3 targetTip) {
    const LineRenderer* beam = myLR.Get();
    // Asks the beam itself where its tip is. Without a beam the local tip is compared, so the loop
    // still comes to an end.
    if (Approximately(beam != nullptr ? beam->GetPosition(1) : tip, targetTip)) return false;
    tip = MoveTowards(tip, targetTip, MaxStep(extendRetractSpeed));
    SetBeamPoint(1, tip);
    return true;
}

// A speed of zero or less would never arrive: such a move lands at once.
float LaserBeam::MaxStep(float speed) {
    // At speed 2 and a frame of 0.02 s the step is 0.04, so a full fade takes about 25 frames.
    if (speed > 0.0f) return speed * runtime().time().deltaTime();
    noSpeed_.Say(runtime().platform().log,
                 "LaserBeam: appearDisappearSpeed and extendRetractSpeed must be above 0; the gun "
                 "fades and its beam moves at once");
    return std::numeric_limits<float>::infinity();
}

Vector3 LaserBeam::NozzlePosition() const {
    const Transform* nozzle = laserNozzle.Get();
    return nozzle != nullptr ? nozzle->position() : transform().position();
}

void LaserBeam::SetBeamPoint(int index, Vector3 position) {
    if (LineRenderer* beam = myLR.Get()) beam->SetPosition(index, position);
}

void LaserBeam::SetBeamEnabled(bool enabled) {
    if (LineRenderer* beam = myLR.Get()) beam->SetEnabled(enabled);
}

void LaserBeam::SetSparks(bool active) {
    if (GameObject* sparks = trailParticleSparks.Get()) sparks->SetActive(active);
}

void LaserBeam::SetHint(bool active) {
    if (IndicatorHandle* hint = myIndicator.Get()) hint->gameObject().SetActive(active);
}

}  // namespace tarnwick
