/*
 * Drives a laser gun through its cycle in a simulated scene, frame by frame, and checks what each
 * stage leaves behind. Switching the gun on makes it take the creator's point list, close it and
 * reset the anchor, trail and markers. LaserAppear then fades the gun in, extends the beam and
 * sets canCut, which the cutting tests wait for before they press the finger. From there scripted
 * finger movement drags the anchor, and points within reach leave the list and get a marker until
 * the cut finishes. Frames last a sixtieth of a second, so expected positions and alphas follow
 * from the fixture's speeds.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/OutlinePointsCreator.h"
#include "platform/math/Stepping.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "support/BusRecorder.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr int kMarkers = 200;
constexpr Color kGunColour{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color kGunColour2{0.9f, 0.1f, 0.3f, 1.0f};
constexpr Vector3 kParked{0, -100, 0};
// The nozzle's world position while the gun looks straight along +Z: -5 for the gun plus the local
// 0.5. It holds while the anchor is at x = 0 and y = 0, because the nozzle swings when the gun
// turns.
constexpr Vector3 kNozzle{0, 0, -4.5f};
const Vector2 kScreenCentre{540, 960};

// The laser gun of the paint shop, switched off until a path is ready: its beam, nozzle and
// idle hint below it, the anchor with its sparks, trail markers waiting off screen, and the
// touch input running. At 1080 x 1920 pixels and a movement factor of 5, 216 pixels of finger
// movement move the anchor 1 unit along X and 384 pixels 1 unit along Y.
class LaserBeamTest : public SceneTest {
protected:
    LaserBeamTest() {
        recorder.Attach(bus);
        offScreen.SetPosition(kParked);
        // Children keep their creation order, so Marker(i) and slot i of the gun's own pool list
        // are the same object.
        for (int i = 0; i < kMarkers; ++i)
            Create("Marker " + std::to_string(i), &pool.transform());
        gun.transform().SetPosition({0, 0, -5});
        nozzle.transform().SetLocalPosition({0, 0, 0.5f});
        Create("Sparks", &anchor.transform());
        gunMaterial.SetColor("_BaseColor", kGunColour);
        gunMaterial2.SetColor("_BaseColor", kGunColour2);
        laser.offScreenPosition = &offScreen;
        laser.anchor = &anchor.transform();
        laser.laserNozzle = &nozzle.transform();
        laser.laserGunMat = &gunMaterial;
        laser.laserGunMat2 = &gunMaterial2;
        laser.laserTrajectoryEffectPoolParent = &pool;
        laser.outlinePointsCreator = &creator;
        laser.trailLR = &trail;
        laser.appearDisappearSpeed = 6.0f;  // 0.1 of alpha per frame
        laser.extendRetractSpeed = 60.0f;   // 1 unit per frame
        gun.SetActive(false);
        Load();
        EventManager::TriggerEvent(EventNames::GameplayStarted);
        Step();
    }

    // What the level does on "Points Updated": the gun is switched on and takes the path.
    void TakePath(std::vector<Vector3> path) {
        *creator.points = std::move(path);
        // The list must be filled before this line, because the gun reads and closes it while
        // being switched on. A gun that is already on would see no change, so a second path needs
        // it switched off first.
        gun.SetActive(true);
    }
    // The gun fades in and extends its beam; then the player may cut.
    void AppearAndWait() {
        laser.LaserAppear();
        // With the anchor at the origin this takes 15 frames: 9 of fading after the step
        // LaserAppear makes itself, 5 of extending and 1 for the last check. The limit ends the
        // loop if canCut does not come.
        for (int frame = 0; frame < 60 && !laser.canCut; ++frame)
            Step();
        // A fatal failure in a helper returns from the helper alone, so the calling test still
        // runs on.
        ASSERT_TRUE(laser.canCut);
    }
    Vector2 Pixels(float x, float y) const { return {x * 216.0f, y * 384.0f}; }
    Vector3 Marker(int i) const { return pool.transform().GetChild(i).position(); }
    Vector3 BeamPoint(int i) const { return beam.GetPosition(i); }
    int Finished() const {
        return static_cast<int>(
            std::count(recorder.events.begin(), recorder.events.end(), "Finished Laser Cutting"));
    }

    EventManager& bus = Create("EventManager").AddComponent<EventManager>();
    BusRecorder recorder;
    InputHandler& input = Create("InputHandler").AddComponent<InputHandler>();
    OutlinePointsCreator& creator = Create("Outline").AddComponent<OutlinePointsCreator>();
    LineRenderer& trail = Create("Trail").AddComponent<LineRenderer>();
    Transform& offScreen = Create("Off Screen").transform();
    GameObject& pool = Create("Trail Markers");
    GameObject& anchor = Create("Anchor");
    GameObject& gun = Create("Laser Gun");
    LineRenderer& beam = gun.AddComponent<LineRenderer>();
    LaserBeam& laser = gun.AddComponent<LaserBeam>();
    GameObject& nozzle = Create("Nozzle", &gun.transform());
    IndicatorHandle& hint = Create("Hint", &gun.transform()).AddComponent<IndicatorHandle>();
    Material gunMaterial{"Standard", "Laser Gun"};
    Material gunMaterial2{"Standard", "Laser Gun Glass"};
};

TEST_F(LaserBeamTest, TheGunStartsInvisibleWithItsHintHiddenAndItsPartsFound) {
    gun.SetActive(true);
    // Just alpha goes to 0. The other channels keep the material's values, so fading in brings the
    // same colour back.
    EXPECT_EQ(gunMaterial.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(gunMaterial2.GetColor("_BaseColor"), Color(0.9f, 0.1f, 0.3f, 0.0f));
    EXPECT_FALSE(hint.gameObject().activeSelf());
    // The fixture assigned none of these three: the gun found the line renderer on its own object,
    // the sparks as the anchor's first child and the hint among its own children.
    EXPECT_EQ(laser.myLR.Get(), &beam);
    EXPECT_EQ(laser.trailParticleSparks.Get(), &anchor.transform().GetChild(0).gameObject());
    EXPECT_EQ(laser.myIndicator.Get(), &hint);
    ASSERT_THAT(laser.laserTrajectoryEffectPool, SizeIs(kMarkers));
    EXPECT_EQ(laser.laserTrajectoryEffectPool[7].Get(), &pool.transform().GetChild(7));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
}

TEST_F(LaserBeamTest, ANewPathIsTheCreatorsOwnListClosedOnItselfWithTheAnchorOnItsStart) {
    pool.transform().GetChild(3).SetPosition({7, 7, 7});  // left where the last cut dropped it
    TakePath({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    EXPECT_EQ(laser.myPoints, creator.points);  // the same list, not a copy
    EXPECT_THAT(*creator.points, ElementsAre(Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(2, 1, 0),
                                             Vector3(1, 0, 0)));
    // The closing copy counts too, 3 + 1 = 4, and this total is what the finishing share is
    // measured against.
    EXPECT_EQ(laser.originalPointsCount, 4);
    EXPECT_EQ(laser.positionIterator, 0);
    EXPECT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(anchor.transform().position(), Vector3(1, 0, 0));
    ExpectNear(gun.transform().forward(), Vector3(1, 0, 5).Normalized(), 1e-5f);
    // Both ends sit on the nozzle, so the beam has no length yet. kNozzle would not fit here,
    // since the gun has turned towards x = 1.
    EXPECT_EQ(BeamPoint(0), nozzle.transform().position());  // where the turned gun has it
    EXPECT_EQ(BeamPoint(1), nozzle.transform().position());
    for (int i = 0; i < kMarkers; ++i)
        ASSERT_EQ(Marker(i), kParked) << i;
}

TEST_F(LaserBeamTest, AppearingFadesTheGunInThenExtendsTheBeamThenLetsThePlayerCut) {
    TakePath({{0, 0, 0}, {1, 0, 0}});
    beam.SetEnabled(false);
    laser.LaserAppear();
    int fadeFrames = 1;
    // The exact comparison relies on the last step being clamped, as adding 0.1 ten times in float
    // need not give exactly 1. The limit of 20 ends the loop if alpha misses it.
    while (gunMaterial.GetColor("_BaseColor").a != 1.0f && fadeFrames < 20) {
        const Color first = gunMaterial.GetColor("_BaseColor");
        const Color second = gunMaterial2.GetColor("_BaseColor");
        EXPECT_EQ(second.a, first.a);
        EXPECT_EQ(Color(second.r, second.g, second.b), Color(0.9f, 0.1f, 0.3f));
        EXPECT_FALSE(beam.enabled());
        Step();
        ++fadeFrames;
    }
    EXPECT_EQ(fadeFrames, 10);  // 0.1 a frame, landing exactly on 1
    EXPECT_EQ(gunMaterial.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 1.0f));

    // The tip goes from the nozzle to 0.1 short of the anchor, 4.4 units, at 1 a frame.
    Step();
    EXPECT_TRUE(beam.enabled());
    ExpectNear(BeamPoint(1), {0, 0, -3.5f}, 1e-5f);
    // These frames bring the tip to -2.5, -1.5 and -0.5. The fifth move is cut short at -0.1
    // instead of running on to 0.5.
    Step(3);
    ExpectNear(BeamPoint(1), {0, 0, -0.5f}, 1e-5f);
    EXPECT_FALSE(laser.canCut);
    Step();
    EXPECT_EQ(BeamPoint(1), Vector3(0, 0, -0.1f));
    EXPECT_FALSE(laser.canCut);  // it arrived; the routine checks again in the next frame
    Step();
    EXPECT_TRUE(laser.canCut);
    EXPECT_TRUE(laser.trailParticleSparks->activeSelf());
    EXPECT_TRUE(hint.gameObject().activeSelf());
}

TEST_F(LaserBeamTest, DisappearingRetractsTheBeamThenFadesTheGunOut) {
    TakePath({{0, 0, 0}, {1, 0, 0}});
    AppearAndWait();
    laser.LaserDisappear();
    // LaserDisappear makes the first move itself, from -0.1 to -1.1. Four more frames give -2.1,
    // -3.1, -4.1 and -4.5, the last one shortened to stop at the nozzle.
    ExpectNear(BeamPoint(1), {0, 0, -1.1f}, 1e-5f);
    Step(4);
    ExpectNear(BeamPoint(1), kNozzle, 1e-5f);
    EXPECT_TRUE(beam.enabled());
    EXPECT_EQ(gunMaterial.GetColor("_BaseColor").a, 1.0f);
    // Arriving at the nozzle and switching the beam off take separate frames; the second also
    // takes the first 0.1 from alpha.
    Step();
    EXPECT_FALSE(beam.enabled());
    EXPECT_FALSE(laser.trailParticleSparks->activeSelf());
    EXPECT_NEAR(gunMaterial.GetColor("_BaseColor").a, 0.9f, 1e-6f);
    Step(12);
    EXPECT_EQ(gunMaterial.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(gunMaterial2.GetColor("_BaseColor"), Color(0.9f, 0.1f, 0.3f, 0.0f));
    EXPECT_EQ(laser.runningRoutineCount(), 0u);
}

TEST_F(LaserBeamTest, WithTheFingerLiftedNothingMovesNothingIsCutAndTheHintTimerRuns) {
    TakePath({{0, 0, 0}, {1, 0, 0}});
    AppearAndWait();
    hint.elapsedWaitTime = 0.0f;
    Step(30);
    EXPECT_THAT(*laser.myPoints, SizeIs(3));
    EXPECT_EQ(anchor.transform().position(), Vector3(0, 0, 0));
    EXPECT_NEAR(hint.elapsedWaitTime, 0.5f, 1e-4f);
    EXPECT_EQ(Marker(0), kParked);
}

TEST_F(LaserBeamTest, TheFirstCuttingFrameCutsTheStartAndTheClosingPointUnderTheAnchor) {
    TakePath({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    AppearAndWait();
    // Set far above one frame, so that the small value checked afterwards can come from a reset
    // and not from a timer that stood still.
    hint.elapsedWaitTime = 3.0f;
    world.input.Press(kScreenCentre);
    Step();
    // The closing copy lies on the start, so both go in one frame and each uses a marker. Three of
    // five points are left, far above the finishing share.
    EXPECT_THAT(*laser.myPoints, ElementsAre(Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0)));
    EXPECT_EQ(laser.positionIterator, 2);
    EXPECT_EQ(Marker(0), Vector3(0, 0, 0));
    EXPECT_EQ(Marker(1), Vector3(0, 0, 0));
    EXPECT_EQ(Marker(2), kParked);
    EXPECT_LE(hint.elapsedWaitTime, kFrame);  // the idle timer starts again
    ExpectNear(BeamPoint(0), kNozzle, 1e-5f);
    EXPECT_EQ(BeamPoint(1), Vector3(0, 0, 0));
    EXPECT_EQ(Finished(), 0);
}

TEST_F(LaserBeamTest, DraggingAlongThePathCutsItAllDropsTheTrailAndFinishesOnce) {
    TakePath({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    AppearAndWait();
    const Vector2 start = kScreenCentre;
    // One frame for the press and ten for each side make the 31 frames below. The anchor moves 0.1
    // unit a frame, less than its reach, so no corner is stepped over.
    world.input.Press(start)
        .MoveTo(start + Pixels(1, 0), 10)
        .MoveTo(start + Pixels(1, 1), 10)
        .MoveTo(start + Pixels(0, 1), 10);
    Step(31);
    EXPECT_THAT(*laser.myPoints, IsEmpty());
    EXPECT_EQ(Finished(), 1);
    EXPECT_FALSE(laser.canCut);
    EXPECT_EQ(laser.positionIterator, 0);
    EXPECT_FALSE(hint.gameObject().activeSelf());
    // Markers 0 and 1 went to the start and its closing copy in the first frame, so the corners
    // take 2, 3 and 4 in path order.
    ExpectNear(Marker(2), {1, 0, 0}, 1e-6f);
    ExpectNear(Marker(3), {1, 1, 0}, 1e-6f);
    ExpectNear(Marker(4), {0, 1, 0}, 1e-6f);
    EXPECT_EQ(Marker(5), kParked);

    // The cut is over: the finger no longer moves the anchor or the beam.
    const Vector3 aim = anchor.transform().position();
    const Vector3 tip = BeamPoint(1);
    world.input.MoveTo(start, 10);
    Step(10);
    EXPECT_EQ(anchor.transform().position(), aim);
    EXPECT_EQ(BeamPoint(1), tip);
    EXPECT_EQ(Finished(), 1);
}

TEST_F(LaserBeamTest, ReachIsMeasuredInXAndYOnlyStrictlyWithinTheBeamRange) {
    // The second point is 0.141 away in X and Y but 50 deep, and it is cut; the two at exactly
    // 0.18 are not. With the closing copy there are six points, so three left keep the cut from
    // finishing.
    TakePath({{0, 0, 0}, {0.1f, 0.1f, 50}, {0.18f, 0, 0}, {0, -0.18f, -3}, {3, 3, 3}});
    AppearAndWait();
    world.input.Press(kScreenCentre).Hold(3);
    Step(4);
    EXPECT_THAT(*laser.myPoints,
                ElementsAre(Vector3(0.18f, 0, 0), Vector3(0, -0.18f, -3), Vector3(3, 3, 3)));
    EXPECT_EQ(Marker(2), Vector3(0.1f, 0.1f, 50));  // slid into the start's slot: next frame
    EXPECT_EQ(anchor.transform().position().z, 0.0f);
}

TEST_F(LaserBeamTest, ANeighbourThatSlidesIntoACutPointsSlotIsCutInTheNextFrame) {
    TakePath({{0, 0, 0}, {0.05f, 0, 0}, {2, 0, 0}});
    AppearAndWait();
    // The first frame cuts index 0, and (0.05, 0, 0) moves down into that slot while the loop goes
    // on to index 1, so it is passed over. The closing copy at the end is still cut in that frame.
    // The second frame finds the skipped point at index 0.
    world.input.Press(kScreenCentre).Hold(2);
    Step();
    EXPECT_THAT(*laser.myPoints, ElementsAre(Vector3(0.05f, 0, 0), Vector3(2, 0, 0)));
    Step();
    EXPECT_THAT(*laser.myPoints, ElementsAre(Vector3(2, 0, 0)));
    EXPECT_EQ(Marker(2), Vector3(0.05f, 0, 0));
}

TEST_F(LaserBeamTest, TheAnchorMovesOnlyInTheScreenPlaneAndIsFollowedByGunAndBeam) {
    TakePath({{0, 0, 2}, {5, 5, 5}});
    AppearAndWait();
    world.input.Press(kScreenCentre).MoveTo(kScreenCentre + Pixels(0.5f, -0.25f), 5);
    Step(6);
    ExpectNear(anchor.transform().position(), {0.5f, -0.25f, 2}, 1e-5f);
    EXPECT_EQ(anchor.transform().position().z, 2.0f);
    // While cutting, the tip touches the anchor itself, without the gap of 0.1 that the extending
    // beam leaves.
    EXPECT_EQ(BeamPoint(1), anchor.transform().position());
    ExpectNear(gun.transform().forward(), Vector3(0.5f, -0.25f, 7).Normalized(), 1e-5f);
}

// Under 1.5 % of the closed path may be left over. Most points sit under the anchor, where
// every frame cuts every other one (each cut lets the next slide into its slot); the rest lie
// one unit apart along X and are cut one by one.
TEST_F(LaserBeamTest, TheCutFinishesOnceLessThanOnePointFiveInAHundredIsLeft) {
    struct Case {
        int underTheAnchor;
        int apart;
        // Unit-spaced points to cut, one move each, before the share drops under the limit. In the
        // first case 1 of 51 left is 1.96 % and too many, so it has to reach 0. In the second, 3
        // of 200 does not finish but 2 of 200, which is 1 %, does.
        int cutApartBeforeTheEnd;
    };
    // 50 points close to 51: even one left is too many. 199 close to 200: 3 left is exactly
    // 1.5 %, 2 left is under it.
    for (const Case& c : {Case{49, 1, 1}, Case{196, 3, 1}}) {
        SCOPED_TRACE(c.underTheAnchor + c.apart);
        std::vector<Vector3> path(c.underTheAnchor, Vector3::zero);
        for (int i = 1; i <= c.apart; ++i)
            path.push_back({static_cast<float>(i), 0, 0});
        recorder.events.clear();
        gun.SetActive(false);
        TakePath(path);
        AppearAndWait();
        // Twelve frames cover the larger pile: 196 copies shrink to 98, 49, 24, 12, 6, 3, 1 and 0
        // in eight. That case uses 198 markers in all, within the pool of 200.
        world.input.Press(kScreenCentre).Hold(11);
        Step(12);
        EXPECT_THAT(*laser.myPoints, SizeIs(c.apart));
        for (int i = 1; i <= c.cutApartBeforeTheEnd; ++i) {
            EXPECT_EQ(Finished(), 0);
            world.input.MoveTo(kScreenCentre + Pixels(static_cast<float>(i), 0), 1);
            Step();
        }
        EXPECT_EQ(Finished(), 1);
        EXPECT_THAT(*laser.myPoints, SizeIs(c.apart - c.cutApartBeforeTheEnd));
        world.input.Lift();
        Step(2);
        world.input.ClearScript();
    }
}

TEST_F(LaserBeamTest, TheNextPathParksTheTrailAndStartsAFreshCut) {
    TakePath({{0, 0, 0}, {3, 0, 0}});
    AppearAndWait();
    world.input.Press(kScreenCentre).Lift();
    Step(2);
    EXPECT_EQ(laser.positionIterator, 2);
    gun.SetActive(false);
    creator.points = std::make_shared<OutlinePointsCreator::PointList>();  // the next pick's
    TakePath({{5, 5, 0}, {6, 5, 0}});
    // The gun asks the creator for its list at each switch-on, so it follows a replaced list and
    // drops the old one.
    EXPECT_EQ(laser.myPoints, creator.points);
    EXPECT_EQ(laser.positionIterator, 0);
    EXPECT_EQ(laser.originalPointsCount, 3);
    EXPECT_EQ(Marker(0), kParked);
    EXPECT_EQ(anchor.transform().position(), Vector3(5, 5, 0));
}

// Only the markers dropped on cut points show; once the gun goes (after the cut trail has
// faded) its marks go with it, so none is left where the car was.
TEST_F(LaserBeamTest, AMarkerShowsFromItsDropUntilTheGunGoes) {
    auto shown = [&] {
        std::vector<int> markers;
        for (int i = 0; i < kMarkers; ++i)
            if (pool.transform().GetChild(i).gameObject().activeSelf()) markers.push_back(i);
        return markers;
    };
    TakePath({{0, 0, 0}, {3, 0, 0}});
    EXPECT_THAT(shown(), IsEmpty());
    AppearAndWait();
    world.input.Press(kScreenCentre).Lift();
    Step(2);
    EXPECT_THAT(shown(), ElementsAre(0, 1));
    EXPECT_EQ(Marker(0), Vector3(0, 0, 0));
    gun.SetActive(false);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_EQ(Marker(0), kParked);
    EXPECT_EQ(Marker(1), kParked);
}

TEST_F(LaserBeamTest, RunningOutOfTrailMarkersCutsOnWithoutATrailAndWarnsOnce) {
    // The closed pile of 251 shrinks to 125, 62, 31, 15, 7 and 3 in six frames. At 7 left the
    // share is 2.8 %, at 3 it is 1.2 %, so the cut ends there. That makes 248 cuts for 200
    // markers, and the last 48 go without one.
    TakePath(std::vector<Vector3>(kMarkers + 50, Vector3{1, 2, 0}));
    AppearAndWait();
    world.input.Press(kScreenCentre).Hold(11);
    Step(12);
    EXPECT_THAT(*laser.myPoints, SizeIs(3));  // 3 of 251 is under 1.5 %
    EXPECT_EQ(Finished(), 1);
    EXPECT_EQ(Marker(kMarkers - 1), Vector3(1, 2, 0));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("out of trail markers (200) for a path of 251 points"));
}

TEST_F(LaserBeamTest, AnEmptyPathEndsTheCutAsSoonAsItBeginsWithOneWarning) {
    TakePath({});
    EXPECT_THAT(*laser.myPoints, IsEmpty());
    // No finger is pressed in this test, so the end comes from the empty list and not from
    // cutting.
    AppearAndWait();
    Step();
    EXPECT_EQ(Finished(), 1);
    EXPECT_FALSE(laser.canCut);
    Step(10);
    EXPECT_EQ(Finished(), 1);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("the outline path has no points"));
}

TEST_F(LaserBeamTest, AnEmptyPathDoesNotBringBackWhatTheLastCutLeftOver) {
    TakePath({{0, 0, 0}, {1, 0, 0}});
    // The old list still holds three uncut points, closing copy included, when the gun goes off.
    gun.SetActive(false);
    creator.points = std::make_shared<OutlinePointsCreator::PointList>();
    TakePath({});
    EXPECT_EQ(laser.myPoints, creator.points);
    EXPECT_THAT(*laser.myPoints, IsEmpty());
}

TEST_F(SceneTest, AGunMissingItsPartsWarnsOnceAndStillFadesAndExtends) {
    Create("EventManager").AddComponent<EventManager>();
    OutlinePointsCreator& creator = Create("Outline").AddComponent<OutlinePointsCreator>();
    *creator.points = {{0, 0, 0}, {1, 0, 0}};
    GameObject& gun = Create("Bare Gun");
    LaserBeam& laser = gun.AddComponent<LaserBeam>();
    // The creator is the one reference assigned here. Both routines must still run to their end,
    // passing over what is missing.
    laser.outlinePointsCreator = &creator;
    Load();
    laser.LaserAppear();
    Step(40);
    EXPECT_TRUE(laser.canCut);
    laser.LaserDisappear();
    Step(40);
    EXPECT_EQ(laser.runningRoutineCount(), 0u);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains(
        "LaserBeam on \"Bare Gun\" is missing anchor, laserNozzle, offScreenPosition, laserGunMat, "
        "laserGunMat2, a LineRenderer for the beam"));
}

TEST_F(LaserBeamTest, ASpeedOfZeroLandsAtOnceWithOneWarning) {
    // A step of speed times frame time would be 0 here and would not arrive, so a zero speed lands
    // at once instead. One warning covers both speeds.
    laser.appearDisappearSpeed = 0.0f;
    laser.extendRetractSpeed = 0.0f;
    TakePath({{0, 0, 0}, {1, 0, 0}});
    laser.LaserAppear();
    EXPECT_EQ(gunMaterial.GetColor("_BaseColor").a, 1.0f);
    Step(3);
    EXPECT_TRUE(laser.canCut);
    EXPECT_EQ(BeamPoint(1), Vector3(0, 0, -0.1f));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tarnwick
