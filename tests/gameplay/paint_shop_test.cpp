#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/ExpectNear.h"
#include "support/PaintShopTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

const std::string kStickerSwiped = "Tarnwick: Swiped To Remove Sticker";

class PaintShop : public PaintShopTest {
protected:
    ColorContainer& a = *containers[0];
    ColorContainer& b = *containers[1];
    ColorContainer& c = *containers[2];

    // The events raised since the last call.
    std::vector<std::string> Raised() {
        std::vector<std::string> raised(recorder.events.begin() + static_cast<long>(seen_),
                                        recorder.events.end());
        seen_ = recorder.events.size();
        return raised;
    }

    int AnalyticsCount(const std::string& id) const {
        const auto ids = world.analytics.ids();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }

    // How far the point lies from the polyline through the points.
    static float DistanceToWay(const std::vector<Vector3>& way, Vector3 point) {
        float nearest = Vector3::Distance(way[0], point);
        for (std::size_t i = 1; i < way.size(); ++i) {
            const Vector3 along = way[i] - way[i - 1];
            const float t = std::clamp(
                Vector3::Dot(point - way[i - 1], along) / std::max(along.SqrMagnitude(), 1e-12f),
                0.0f, 1.0f);
            nearest = std::min(nearest, Vector3::Distance(way[i - 1] + along * t, point));
        }
        return nearest;
    }

    Transform& Anchor() const { return *laser->anchor; }

    // The horizontal distance from the car's upright axis, about which the camera orbits.
    static float AroundTheCar(Vector3 position) {
        return std::sqrt(position.x * position.x + position.z * position.z);
    }

    // Blue on the right half, then after a second of it red; answers where blue stopped.
    float SprayTheRightHalf() {
        LoadColor(a, blue);
        Spray(64);
        Tap(b);
        b.PickedAColor(red);
        const float blueStopped = SprayPosition(*stickerGun->fillMatRight, 3);
        Tap(b);
        TickUntilTrue([&] { return b.runningRoutineCount() == 0; });
        SprayUntil("Finished Spraying Right");
        return blueStopped;
    }

    void SprayTheLeftHalf() {
        TickUntilRaised("Start Spraying Left");
        LoadColor(c, green);
        SprayUntil("Finished Spraying Left");
    }

    std::size_t seen_ = 0;
};

TEST_F(PaintShop, TheBodyTakesThreeColoursInSlotsThreeTwoOneUntilTheCarIsSprayed) {
    StartLevel();
    ASSERT_NE(carGun->fillMat, nullptr);
    Material& paint = *carGun->fillMat;  // the body clone's own material
    EXPECT_NE(&paint, &carBody);
    ExpectNear(camera->transform().position(), carSprayView->transform().position(), 1e-4f);
    const float orbit = AroundTheCar(camera->transform().position());
    Raised();

    // A container without a colour asks for the menu and stays where it is.
    Tap(a);
    EXPECT_THAT(Raised(), ElementsAre("ColorContainer:Color Container Clicked", "Open Color Menu"));
    EXPECT_EQ(a.transform().localPosition(), a.originalLocalPostion);
    a.PickedAColor(red);  // confirmed from the menu
    EXPECT_THAT(Raised(), ElementsAre("ColorContainer:Color Selected"));
    EXPECT_EQ(carGun->currentColor, 3);
    EXPECT_EQ(paint.GetFloat("_Saturation3"), red.saturaion);
    EXPECT_EQ(paint.GetFloat("_Hue3"), red.hue);
    // With its colour a tap sends it to the gun.
    Tap(a);
    TickUntilTrue([&] { return a.runningRoutineCount() == 0; });
    EXPECT_EQ(a.transform().parent(), &carGunSocket->transform());
    EXPECT_EQ(a.transform().localPosition(), Vector3::zero);
    EXPECT_THAT(Raised(), ElementsAre("ColorContainer:Color Container Selected",
                                      "Color Container Attached", "Open Color Menu"));

    // A second of spraying: the coordinate goes down slot 3 and the camera circles the car.
    const Vector3 before = camera->transform().position();
    Spray(64);
    const float redSprayed = SprayPosition(paint, 3);
    EXPECT_NEAR(redSprayed, -8.0f - 8.0f / 3.0f, 0.2f);
    EXPECT_EQ(carGun->tempPos, redSprayed);
    EXPECT_GT(Vector3::Distance(camera->transform().position(), before), 1.0f);
    EXPECT_NEAR(AroundTheCar(camera->transform().position()), orbit, 1e-3f);
    EXPECT_LT(carGun->transform().position().x, carGun->startPos.x);

    // The second colour goes into slot 2 the moment it is confirmed; slot 3 keeps its place.
    Tap(b);
    b.PickedAColor(green);
    const float redStopped = SprayPosition(paint, 3);
    EXPECT_EQ(carGun->currentColor, 2);
    Tap(b);
    TickUntilTrue([&] { return b.runningRoutineCount() == 0; });
    Spray(64);
    EXPECT_EQ(SprayPosition(paint, 3), redStopped);
    EXPECT_LT(SprayPosition(paint, 2), redStopped);

    Tap(c);
    c.PickedAColor(blue);
    const float greenStopped = SprayPosition(paint, 2);
    Tap(c);
    TickUntilTrue([&] { return c.runningRoutineCount() == 0; });
    Raised();
    SprayUntil("Finished Spraying Car");

    EXPECT_EQ(SprayPosition(paint, 3), redStopped);
    EXPECT_EQ(SprayPosition(paint, 2), greenStopped);
    EXPECT_EQ(SprayPosition(paint, 1), -16.0f);
    EXPECT_LT(greenStopped, redStopped);
    EXPECT_EQ(paint.GetFloat("_Hue2"), green.hue);
    EXPECT_EQ(paint.GetFloat("_Hue1"), blue.hue);
    EXPECT_EQ(paint.GetFloat("_Saturation1"), blue.saturaion);
    // The shared body material is the template of every car and stays as authored.
    EXPECT_EQ(SprayPosition(carBody, 1), -8.0f);
    EXPECT_THAT(Raised(),
                ElementsAre("Close Color Menu", "Finished Spraying Car", "Close Color Menu"));
    EXPECT_EQ(carGun->currentColor, 4);
    EXPECT_EQ(carGun->tempPos, -8.0f);
    EXPECT_EQ(carGun->transform().position(), carGun->startPos);
    EXPECT_EQ(AnalyticsCount("Tarnwick: Picked First Car Body Color"), 3);

    // The containers leave, the right film comes on and the camera goes to the sticker view.
    TickUntilRaised("Start Picking Sticker");
    TickUntilTrue([&] { return rig->runningRoutineCount() == 0; });
    for (ColorContainer* container : containers)
        EXPECT_FALSE(container->gameObject().activeSelf());
    EXPECT_TRUE(record._carAnimatedRightSideTemplate->activeSelf());
    EXPECT_FALSE(carGun->gameObject().activeSelf());
    EXPECT_EQ(camera->transform().position(), kSprayCameraZoomPos);
}

TEST_F(PaintShop, TheStarIsMappedOntoTheRightSideAndCutByDraggingTheAnchorAlongIt) {
    SprayTheBody();
    Raised();
    PickSticker(star);
    EXPECT_THAT(Raised(), ElementsAre("StickerSO:Picked a Sticker", "Points Updated"));
    EXPECT_EQ(camera->transform().position(), kStickerCameraZoomPos);
    // The star's placement on the films and the fills.
    for (Material* material : {director->silhouetteMaterialRight, director->silhouetteMaterialLeft,
                               stickerGun->fillMatRight, stickerGun->fillMatLeft})
        EXPECT_EQ(material->GetFloat("_OffsetY"), 0.05f);
    EXPECT_EQ(director->silhouetteMaterialRight->GetFloat("_EmissionAct"), 1.0f);
    EXPECT_EQ(director->silhouetteMaterialLeft->GetFloat("_EmissionAct"), 0.0f);
    // The laser hangs half way to the sticker's viewpoint; the sticker gun waits beside the car.
    EXPECT_EQ(laser->transform().position(), Vector3(0, 0.75f, -10));
    ExpectNear(stickerGun->startPos, {2.8f, 1.5f, -4.5f}, 1e-5f);
    ExpectNear(stickerGun->endPos, {-2.8f, 1.5f, -4.5f}, 1e-5f);

    // Every outline vertex lands on the right surface in order, with the gaps filled in, and
    // the laser cuts the creator's own list, closed on itself.
    EXPECT_EQ(laser->myPoints, outline->points);
    const std::vector<Vector3> way = *laser->myPoints;
    const int total = laser->originalPointsCount;
    ASSERT_GT(total, static_cast<int>(starOutline.uv().size()) + 1);
    ASSERT_LE(total, kMarkers);
    const Vector4 area = shape.StickerArea();
    const Vector2 top = starOutline.uv()[0];
    ExpectNear(way[0],
               {area.x + (area.z - area.x) * top.x, area.y + (area.w - area.y) * top.y, -0.81f},
               1e-5f);
    EXPECT_EQ(way.back(), way.front());
    for (const Vector3& point : way) {
        ASSERT_FLOAT_EQ(point.z, -0.81f);
        ASSERT_GT(point.x, area.x);
        ASSERT_LT(point.x, area.z);
    }
    EXPECT_EQ(Anchor().position(), way[0]);
    Raised();

    DragAnchorAlong(way);
    EXPECT_THAT(Raised(), ElementsAre("Finished Laser Cutting"));
    EXPECT_FALSE(laser->canCut);
    // Under 67 points, the cut ends only once every one of them is cut.
    ASSERT_LT(total, 67);
    EXPECT_THAT(*laser->myPoints, ::testing::IsEmpty());
    // The anchor followed the finger along the outline until the last point was cut; its
    // depth never changed.
    EXPECT_EQ(Anchor().position().z, way[0].z);
    EXPECT_LT(DistanceToWay(way, Anchor().position()), 1e-4f);
    // A marker was dropped on every point cut, the last one within reach of the anchor; the
    // rest wait off screen.
    const Transform& pool = laser->laserTrajectoryEffectPoolParent->transform();
    for (int i = 0; i < kMarkers; ++i) {
        const Vector3 marker = pool.GetChild(static_cast<std::size_t>(i)).position();
        if (i < total) {
            EXPECT_TRUE(std::find(way.begin(), way.end(), marker) != way.end()) << i;
        } else {
            EXPECT_EQ(marker, laser->offScreenPosition->position()) << i;
        }
    }
    const Vector3 lastCut = pool.GetChild(static_cast<std::size_t>(total - 1)).position();
    EXPECT_LT(
        Vector2(lastCut.x - Anchor().position().x, lastCut.y - Anchor().position().y).Magnitude(),
        laser->beamRange);
    // Moving the finger now does nothing to the cut.
    const Vector3 cutEnd = Anchor().position();
    world.input.Press(kPlayArea).MoveTo(kPlayArea + Vector2{200, 0}, 10).Lift();
    Tick(12);
    EXPECT_EQ(Anchor().position(), cutEnd);
    EXPECT_EQ(Count("Finished Laser Cutting"), 1);
}

TEST_F(PaintShop, EachHalfIsSprayedIntoItsOwnFillAndTheGunSweepsBackForTheLeft) {
    CutTheStar();
    Material& right = *stickerGun->fillMatRight;
    Material& left = *stickerGun->fillMatLeft;
    const Vector3 start = stickerGun->transform().position();
    const float blueStopped = SprayTheRightHalf();
    EXPECT_EQ(stickerGun->transform().position(), Vector3(-start.x, start.y, start.z));
    EXPECT_EQ(SprayPosition(right, 3), blueStopped);
    EXPECT_EQ(SprayPosition(right, 2), -14.5f);
    EXPECT_EQ(right.GetFloat("_Hue3"), blue.hue);
    EXPECT_EQ(right.GetFloat("_Hue2"), red.hue);
    EXPECT_EQ(SprayPosition(left, 3), -9.0f);  // untouched so far
    EXPECT_EQ(SprayPosition(left, 2), -9.0f);

    TickUntilRaised("Start Removing Right Sticker");
    SwipeFilmOff(Side::Right);
    SprayTheLeftHalf();
    // The car turned half round: the left side now faces the camera.
    EXPECT_LT(record._carAnimatedLeftSideTemplate->GetComponentInChildren<SkinnedMeshRenderer>()
                  ->transform()
                  .TransformPoint(leftFilmMesh.vertices[0])
                  .z,
              0.0f);
    EXPECT_EQ(SprayPosition(left, 3), -14.5f);
    EXPECT_EQ(left.GetFloat("_Hue3"), green.hue);
    EXPECT_EQ(SprayPosition(right, 3), blueStopped);
    EXPECT_EQ(SprayPosition(right, 2), -14.5f);
    // The left sweep went back the other way, to where the right one began.
    EXPECT_EQ(stickerGun->transform().position(), start);
    EXPECT_EQ(Count("Finished Spraying Right"), 1);
    EXPECT_EQ(Count("Finished Spraying Left"), 1);
    EXPECT_EQ(AnalyticsCount("Tarnwick: Picked First Sticker Color"), 3);
}

TEST_F(PaintShop, EachFilmComesOffOnlyBySwipingItsOwnWayAndPeelsAwayFromTheCar) {
    CutTheStar();
    SprayTheRightHalf();
    TickUntilRaised("Start Removing Right Sticker");
    GameObject& rightFilm = *record._carAnimatedRightSideTemplate;
    GameObject& leftFilm = *record._carAnimatedLeftSideTemplate;
    const auto& rightRemover = *rightFilm.GetComponent<StickerRemover>();
    Tick();
    EXPECT_TRUE(rightRemover.myIndicator->gameObject().activeSelf());

    // Swiping to the right leaves the right film where it is; to the left it comes off after a
    // quarter of a second of swiping, and peels away.
    SwipeFilmOff(Side::Left);
    EXPECT_EQ(Count("Sticker Right Removed"), 0);
    EXPECT_EQ(Sheet(rightFilm).localPosition(), Vector3::zero);
    EXPECT_EQ(AnalyticsCount(kStickerSwiped), 1);
    SwipeFilmOff(Side::Right);
    EXPECT_EQ(Count("Sticker Right Removed"), 1);
    EXPECT_TRUE(director->stickerRightRemoved);
    EXPECT_FALSE(rightRemover.myIndicator->gameObject().activeSelf());
    Tick(70);
    EXPECT_EQ(Sheet(rightFilm).localPosition(), Vector3(-1.5f, 0.5f, -1.0f));
    EXPECT_FALSE(Sheet(rightFilm).gameObject().activeSelf());
    EXPECT_TRUE(Sheet(leftFilm).gameObject().activeInHierarchy());

    SprayTheLeftHalf();
    TickUntilRaised("Start Removing Left Sticker");
    SwipeFilmOff(Side::Right);
    EXPECT_EQ(Count("Sticker Left Removed"), 0);
    SwipeFilmOff(Side::Left);
    EXPECT_EQ(Count("Sticker Left Removed"), 1);
    TickUntilRaised("Game Over Routine Is Done");
    EXPECT_EQ(Sheet(leftFilm).localPosition(), Vector3(-1.5f, 0.5f, 1.0f));
    EXPECT_FALSE(Sheet(leftFilm).gameObject().activeSelf());
    // One report per lift while a film waits: the swipes the wrong way; the others took their
    // films off before the finger lifted.
    EXPECT_EQ(AnalyticsCount(kStickerSwiped), 2);
    EXPECT_GT(world.vibrator.durations().size(), 2u);
}

TEST_F(PaintShop, AWholeCarFromTheGarageToTheLastFilmRunsTheLevelsRoadInOrder) {
    CutTheStar();
    SprayTheRightHalf();
    TickUntilRaised("Start Removing Right Sticker");
    SwipeFilmOff(Side::Right);
    SprayTheLeftHalf();
    TickUntilRaised("Start Removing Left Sticker");
    SwipeFilmOff(Side::Left);
    TickUntilRaised("Game Over Routine Is Done");

    static const std::vector<std::string> kRoad = {
        "Update Reference Event",       "LevelReference:Reference Updated",
        "Gameplay Starting Routine",    "Gameplay Started",
        "Finished Spraying Car",        "Start Picking Sticker",
        "StickerSO:Picked a Sticker",   "Points Updated",
        "Finished Laser Cutting",       "Finished Spraying Right",
        "Start Removing Right Sticker", "Sticker Right Removed",
        "Start Spraying Left",          "Finished Spraying Left",
        "Start Removing Left Sticker",  "Sticker Left Removed",
        "Game Over Routine Is Done"};
    std::vector<std::string> road;
    for (const std::string& event : recorder.events) {
        if (std::find(kRoad.begin(), kRoad.end(), event) != kRoad.end()) road.push_back(event);
    }
    EXPECT_EQ(road, kRoad);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0)
        << (world.log.lines().empty() ? "" : world.log.lines().front().text);
}

}  // namespace
}  // namespace tarnwick
