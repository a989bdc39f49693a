#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ExpectNear.h"
#include "support/PaintShopTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

const std::string kSwiped = "Tarnwick: Swiped To Remove Sticker";

class PaintShop : public PaintShopTest {
protected:
    ColorContainer& a = *containers[0];
    ColorContainer& b = *containers[1];
    ColorContainer& c = *containers[2];

    // The events raised since the last call.
    std::vector<std::string> Raised() {
        std::vector<std::string> raised(recorder.events.begin() + seen_, recorder.events.end());
        seen_ = recorder.events.size();
        return raised;
    }

    int AnalyticsCount(const std::string& id) const {
        const auto ids = world.analytics.ids();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }

    Transform& Sheet(GameObject& film) { return film.transform().GetChild(0); }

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

    // Sprays the right half in blue and, after a second of it, red; the car then turns, and
    // the left half is sprayed green. Answers where blue stopped on the right.
    float SprayBothHalves() {
        DisableLaserAndEnableSpray();
        LoadColor(a, blue);
        Spray(60);
        Tap(b);
        b.PickedAColor(red);
        const float blueStopped = SprayPosition(*rightFill, 3);
        Tap(b);
        StepUntil([&] { return b.runningRoutineCount() == 0; });
        SprayUntil(EventNames::FinishedSprayingRight);
        return blueStopped;
    }

    std::size_t seen_ = 0;
};

TEST_F(PaintShop, TheBodyTakesThreeColoursInSlotsThreeTwoOneUntilTheCarIsSprayed) {
    StartLevel();
    const Vector3 cameraStart = camera->transform().position();
    Raised();

    // A container without a colour asks for the menu and stays where it is.
    Tap(a);
    EXPECT_THAT(Raised(), ElementsAre("ColorContainer:Color Container Clicked", "Open Color Menu"));
    EXPECT_EQ(a.transform().localPosition(), a.originalLocalPostion);
    a.PickedAColor(red);  // confirmed from the menu
    EXPECT_THAT(Raised(), ElementsAre("ColorContainer:Color Selected"));
    EXPECT_EQ(carGun->currentColor, 3);
    EXPECT_EQ(bodyPaint->GetFloat("_Saturation3"), red.saturaion);
    EXPECT_EQ(bodyPaint->GetFloat("_Hue3"), red.hue);
    // With its colour a tap sends it to the gun.
    Tap(a);
    StepUntil([&] { return a.runningRoutineCount() == 0; });
    EXPECT_EQ(a.transform().parent(), &carGunSocket->transform());
    EXPECT_EQ(a.transform().localPosition(), Vector3::zero);
    EXPECT_THAT(Raised(), ElementsAre("ColorContainer:Color Container Selected",
                                      "Color Container Attached", "Open Color Menu"));

    // A second of spraying: the coordinate goes down slot 3 and the camera circles the car.
    Spray(60);
    const float redSprayed = SprayPosition(*bodyPaint, 3);
    EXPECT_NEAR(redSprayed, -8.0f - 8.0f / 3.0f, 0.2f);
    EXPECT_EQ(carGun->tempPos, redSprayed);
    EXPECT_GT(Vector3::Distance(camera->transform().position(), cameraStart), 0.05f);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), Vector3::zero), 10.0f, 1e-3f);
    EXPECT_LT(carGun->transform().position().x, 3.0f);

    // The second colour goes into slot 2 the moment it is confirmed; slot 3 keeps its place.
    Tap(b);
    b.PickedAColor(green);
    const float redStopped = SprayPosition(*bodyPaint, 3);
    EXPECT_EQ(carGun->currentColor, 2);
    Tap(b);
    StepUntil([&] { return b.runningRoutineCount() == 0; });
    Spray(60);
    EXPECT_EQ(SprayPosition(*bodyPaint, 3), redStopped);
    EXPECT_LT(SprayPosition(*bodyPaint, 2), redStopped);

    Tap(c);
    c.PickedAColor(blue);
    const float greenStopped = SprayPosition(*bodyPaint, 2);
    Tap(c);
    StepUntil([&] { return c.runningRoutineCount() == 0; });
    Raised();
    SprayUntil(EventNames::FinishedSprayingCar);

    EXPECT_EQ(SprayPosition(*bodyPaint, 3), redStopped);
    EXPECT_EQ(SprayPosition(*bodyPaint, 2), greenStopped);
    EXPECT_EQ(SprayPosition(*bodyPaint, 1), -16.0f);
    EXPECT_LT(greenStopped, redStopped);
    EXPECT_EQ(bodyPaint->GetFloat("_Hue2"), green.hue);
    EXPECT_EQ(bodyPaint->GetFloat("_Hue1"), blue.hue);
    EXPECT_EQ(bodyPaint->GetFloat("_Saturation1"), blue.saturaion);
    // The shared body material is the template of every car and stays as authored.
    EXPECT_EQ(SprayPosition(carBody, 1), -8.0f);
    const std::vector<std::string> end = Raised();
    EXPECT_THAT(end, ElementsAre("Close Color Menu", "Finished Spraying Car", "Close Color Menu"));
    EXPECT_EQ(Count("Finished Spraying Car"), 1);
    // The gun is ready for the next car.
    EXPECT_EQ(carGun->currentColor, 4);
    EXPECT_EQ(carGun->tempPos, -8.0f);
    EXPECT_EQ(carGun->transform().position(), carGun->startPos);
    EXPECT_EQ(AnalyticsCount("Tarnwick: Picked First Car Body Color"), 3);
    for (ColorContainer* container : containers)
        EXPECT_EQ(container->transform().parent(), &carGunSocket->transform());
}

TEST_F(PaintShop, TheStarIsMappedOntoTheRightSideAndCutByDraggingTheAnchorAlongIt) {
    SprayTheBody();
    PickingSticker();
    EXPECT_EQ(camera->transform().position(), kSprayCameraZoomPos);
    Raised();
    PickSticker(star);
    EXPECT_THAT(Raised(), ElementsAre("StickerSO:Picked a Sticker", "Points Updated"));
    EXPECT_EQ(camera->transform().position(), kStickerCameraZoomPos);
    // The star's pictures and placement on the film and the fills.
    for (Material* material : {rightSilhouette, leftSilhouette, rightFill, leftFill})
        EXPECT_EQ(material->GetFloat("_OffsetY"), 0.05f);
    EXPECT_EQ(rightSilhouette->GetFloat("_EmissionAct"), 1.0f);
    EXPECT_EQ(leftSilhouette->GetFloat("_EmissionAct"), 0.0f);

    // Every outline vertex lands on the right surface, in order, and the gaps are filled in.
    const std::vector<Vector3> path = *creator->points;
    ASSERT_GT(path.size(), starOutline.uv().size());
    const Vector4 area = shape.StickerArea();
    const Vector2 top = starOutline.uv()[0];
    ExpectNear(path[0],
               {area.x + (area.z - area.x) * top.x, area.y + (area.w - area.y) * top.y, -0.81f},
               1e-5f);
    for (const Vector3& point : path) {
        ASSERT_FLOAT_EQ(point.z, -0.81f);
        ASSERT_GT(point.x, area.x);
        ASSERT_LT(point.x, area.z);
    }

    EnableLaserCutting();
    EXPECT_EQ(laser->myPoints, creator->points);
    const std::vector<Vector3> way = *laser->myPoints;  // closed on itself
    const int total = laser->originalPointsCount;
    ASSERT_EQ(total, static_cast<int>(path.size()) + 1);
    ASSERT_LE(total, kMarkers);
    EXPECT_EQ(anchor->transform().position(), path[0]);
    EXPECT_TRUE(laserHint->gameObject().activeSelf());
    Raised();

    DragAnchorAlong(way);
    EXPECT_THAT(Raised(), ElementsAre("Finished Laser Cutting"));
    EXPECT_FALSE(laser->canCut);
    EXPECT_FALSE(laserHint->gameObject().activeSelf());
    const int left = static_cast<int>(laser->myPoints->size());
    // Under 67 points, the cut ends only once every one of them is cut.
    ASSERT_LT(total, 67);
    ASSERT_EQ(left, 0);
    // The last point cut lay within reach of where the anchor stopped.
    const Vector3 lastCut =
        markers->transform().GetChild(static_cast<std::size_t>(total - left - 1)).position();
    EXPECT_LT(Vector2(lastCut.x - anchor->transform().position().x,
                      lastCut.y - anchor->transform().position().y)
                  .Magnitude(),
              laser->beamRange);
    // The anchor followed the finger along the outline until the last point was cut; its
    // depth never changed. The beam runs from the nozzle to it.
    EXPECT_EQ(anchor->transform().position().z, path[0].z);
    EXPECT_LT(DistanceToWay(way, anchor->transform().position()), 1e-4f);
    EXPECT_EQ(beam->GetPosition(1), anchor->transform().position());
    // A marker was dropped on every point that was cut, the rest wait off screen.
    for (int i = 0; i < kMarkers; ++i) {
        const Vector3 marker =
            markers->transform().GetChild(static_cast<std::size_t>(i)).position();
        if (i < total - left) {
            EXPECT_TRUE(std::find(way.begin(), way.end(), marker) != way.end()) << i;
        } else {
            EXPECT_EQ(marker, Vector3(0, -50, 0)) << i;
        }
    }
    // Moving the finger now does nothing to the cut.
    const Vector3 cutEnd = anchor->transform().position();
    Swipe(200, 10);
    EXPECT_EQ(anchor->transform().position(), cutEnd);
    EXPECT_EQ(Count("Finished Laser Cutting"), 1);
}

TEST_F(PaintShop, EachHalfIsSprayedIntoItsOwnFillAndTheGunSweepsBackForTheLeft) {
    CutTheStar();
    const float blueStopped = SprayBothHalves();
    const Vector3 start = stickerGun->startPos;  // swapped by the reset: where it stands now
    EXPECT_EQ(stickerGun->transform().position(), start);
    EXPECT_EQ(SprayPosition(*rightFill, 3), blueStopped);
    EXPECT_EQ(SprayPosition(*rightFill, 2), -14.5f);
    EXPECT_EQ(rightFill->GetFloat("_Hue3"), blue.hue);
    EXPECT_EQ(rightFill->GetFloat("_Hue2"), red.hue);
    EXPECT_EQ(SprayPosition(*leftFill, 3), -9.0f);  // untouched so far
    EXPECT_EQ(SprayPosition(*leftFill, 2), -9.0f);

    PromptRemoveRightSticker();
    Swipe(-300, 20);
    TurnCarAndStartSprayingLeft();
    ExpectNear(leftFilm->transform().position(), Vector3::zero, 1e-6f);
    LoadColor(c, green);
    SprayUntil(EventNames::FinishedSprayingLeft);

    EXPECT_EQ(SprayPosition(*leftFill, 3), -14.5f);
    EXPECT_EQ(leftFill->GetFloat("_Hue3"), green.hue);
    EXPECT_EQ(SprayPosition(*rightFill, 3), blueStopped);
    EXPECT_EQ(SprayPosition(*rightFill, 2), -14.5f);
    // The left sweep went back the other way, to where the right one began.
    EXPECT_EQ(stickerGun->transform().position(), Vector3(-start.x, start.y, start.z));
    EXPECT_EQ(Count("Finished Spraying Right"), 1);
    EXPECT_EQ(Count("Finished Spraying Left"), 1);
    EXPECT_EQ(AnalyticsCount("Tarnwick: Picked First Sticker Color"), 3);
}

TEST_F(PaintShop, EachFilmComesOffOnlyBySwipingItsOwnWayAndPeelsAwayFromTheCar) {
    CutTheStar();
    SprayBothHalves();
    PromptRemoveRightSticker();
    Step();
    EXPECT_TRUE(rightRemover->myIndicator->gameObject().activeSelf());

    // Swiping to the right leaves the right film where it is.
    Swipe(300, 20);
    EXPECT_EQ(Count("Sticker Right Removed"), 0);
    EXPECT_EQ(Sheet(*rightFilm).localPosition(), Vector3::zero);
    EXPECT_EQ(AnalyticsCount(kSwiped), 1);
    // To the left it comes off after a quarter of a second of swiping, and peels away.
    Swipe(-300, 20);
    EXPECT_EQ(Count("Sticker Right Removed"), 1);
    EXPECT_FALSE(rightRemover->myIndicator->gameObject().activeSelf());
    Step(70);
    EXPECT_EQ(Sheet(*rightFilm).localPosition(), Vector3(-1.5f, 0.5f, -1.0f));
    EXPECT_FALSE(Sheet(*rightFilm).gameObject().activeSelf());
    EXPECT_TRUE(Sheet(*leftFilm).gameObject().activeSelf());

    TurnCarAndStartSprayingLeft();
    LoadColor(c, green);
    SprayUntil(EventNames::FinishedSprayingLeft);
    PromptRemoveLeftSticker();
    Swipe(-300, 20);
    EXPECT_EQ(Count("Sticker Left Removed"), 0);
    Swipe(300, 20);
    EXPECT_EQ(Count("Sticker Left Removed"), 1);
    Step(70);
    EXPECT_EQ(Sheet(*leftFilm).localPosition(), Vector3(-1.5f, 0.5f, 1.0f));
    EXPECT_FALSE(Sheet(*leftFilm).gameObject().activeSelf());
    // One report per lift while a film waits: the swipes the wrong way; the others took
    // their films off before the finger lifted.
    EXPECT_EQ(AnalyticsCount(kSwiped), 2);
    EXPECT_GT(world.vibrator.durations().size(), 2u);
}

TEST_F(PaintShop, AWholeCarFromTheFirstTapToTheLastFilmRaisesTheRoadsEventsInOrder) {
    CutTheStar();
    SprayBothHalves();
    PromptRemoveRightSticker();
    Swipe(-300, 20);
    TurnCarAndStartSprayingLeft();
    LoadColor(c, green);
    SprayUntil(EventNames::FinishedSprayingLeft);
    PromptRemoveLeftSticker();
    Swipe(300, 20);
    EXPECT_THAT(Milestones(),
                ElementsAre("Finished Spraying Car", "StickerSO:Picked a Sticker", "Points Updated",
                            "Finished Laser Cutting", "Finished Spraying Right",
                            "Start Removing Right Sticker", "Sticker Right Removed",
                            "Start Spraying Left", "Finished Spraying Left",
                            "Start Removing Left Sticker", "Sticker Left Removed"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace tarnwick
