#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/LevelReference.h"
#include "data/StickerSO.h"
#include "gameplay/MeshExtention.h"
#include "gameplay/OutlinePointsCreator.h"
#include "platform/math/Random.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "support/BusRecorder.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"
#include "testing/UvMeshes.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Notes how long the path is when "Points Updated" arrives.
class PointsWatcher : public Component {
public:
    OutlinePointsCreator* creator = nullptr;
    std::vector<std::size_t> seen;
    // Takes the size during the event itself, so a path filled only after the announcement would
    // show up here as a wrong count, even if it looked right once the pick had returned.
    void Seen() { seen.push_back(creator->points->size()); }
};

// The right side's texture layout is the unit square cut along its diagonal; a point on the
// diagonal tells by its depth which triangle it went through (see DiagonalSquare).
Mesh RightSide() {
    Mesh mesh = DiagonalSquare();
    // The warning about an outline that maps nowhere quotes this name.
    mesh.name = "Right Side Body";
    return mesh;
}

class OutlinePointsCreatorTest : public SceneTest {
protected:
    OutlinePointsCreatorTest() {
        recorder.Attach(bus);
        offset.SetPosition({10, 0, 0});
        offset.SetRotation(Quaternion::Euler(0, 90, 0));
        // The three factors differ so that a result tells which one was used: a y of 0.5 becomes 1
        // with the x factor, but would become 2.5 with the y factor.
        offset.SetLocalScale({2, 5, 7});
        creator.pointAdjustingOffset = &offset;
        side.AddComponent<MeshRenderer>().mesh = &body;
        // The creator must still find the body mesh here, so its search has to take in inactive
        // objects.
        side.SetActive(false);  // the side is switched off while the body is sprayed
        car._carFilledRightSideTemplate = &side;
        sticker.name = "Flame";
        sticker._spriteToGetOutline = &outline;
        watcher.creator = &creator;
        Load();
        EventManager::StartListening(EventNames::PointsUpdated,
                                     Listen<&PointsWatcher::Seen>(&watcher));
    }

    void PlaceCar() { EventManager::TriggerEvent(EventNames::ReferenceUpdated, car); }
    void Pick() { EventManager::TriggerEvent(EventNames::PickedASticker, sticker); }
    int Warnings() const { return world.log.Count(LogLevel::Warning); }

    // Members are built from top to bottom before the constructor body runs, so the bus exists
    // ahead of the objects that use it, and the addresses wired up in the body already point to
    // finished members.
    EventManager& bus = Create("EventManager").AddComponent<EventManager>();
    BusRecorder recorder;
    Transform& offset = Create("Right Side Offset").transform();
    OutlinePointsCreator& creator = Create("Outline").AddComponent<OutlinePointsCreator>();
    PointsWatcher& watcher = Create("Watcher").AddComponent<PointsWatcher>();
    Mesh body = RightSide();
    GameObject& side = Create("Right Side");
    // On the diagonal, inside triangle 0, outside the layout, inside triangle 1.
    Sprite outline{
        "Flame Outline", nullptr, Rect{}, {{0.5f, 0.5f}, {0.9f, 0.1f}, {3, 3}, {0.1f, 0.9f}}};
    LevelReference car;
    StickerSO sticker;
};

// Mesh-space points doubled (the scale's x), turned a quarter about Y ((x, y, z) to (z, y, -x))
// and moved by (10, 0, 0).
TEST_F(OutlinePointsCreatorTest, APickMapsTheOutlineInVertexOrderIntoTheWorldAndThenAnnouncesIt) {
    PlaceCar();
    Pick();
    // Four outline vertices give three points because (3, 3) hits no triangle. For the last one,
    // (0.1, 0.9, 1) doubles to (0.2, 1.8, 2), turns to (2, 1.8, -0.2) and moves to (12, 1.8,
    // -0.2).
    ASSERT_THAT(*creator.points, SizeIs(3));
    ExpectNear((*creator.points)[0], {10, 1, -1}, 1e-5f);  // (0.5, 0.5, 0): triangle 0
    ExpectNear((*creator.points)[1], {10, 0.2f, -1.8f}, 1e-5f);
    ExpectNear((*creator.points)[2], {12, 1.8f, -0.2f}, 1e-5f);  // (0.1, 0.9, 1): triangle 1
    EXPECT_THAT(recorder.events, ElementsAre("LevelReference:Reference Updated",
                                             "StickerSO:Picked a Sticker", "Points Updated"));
    EXPECT_THAT(watcher.seen, ElementsAre(3u));  // listeners see the finished path
    EXPECT_EQ(Warnings(), 0);                    // a vertex outside the layout is skipped quietly
}

TEST_F(OutlinePointsCreatorTest, TheCarsOverrideReplacesTheOffsetTransform) {
    car.overrideOffset = true;
    car.overridePosition = {0, 0, 5};
    car.overrideRotation = {0, 0, 90};
    car.overrideScale = {3, 1, 1};
    PlaceCar();
    EXPECT_EQ(creator.adjustingOffsetPosToBeUsed, Vector3(0, 0, 5));
    EXPECT_EQ(creator.adjustingOffsetRotToBeUsed, Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(creator.adjustingOffsetScaleToBeUsed, Vector3(3, 1, 1));
    Pick();
    // The x factor 3 scales y as well, although overrideScale.y is 1: scaling each axis by its own
    // factor would give (1.5, 0.5, 0) and so an x of -0.5 after the turn.
    ExpectNear((*creator.points)[0], {-1.5f, 1.5f, 5}, 1e-5f);  // (1.5, 1.5, 0) turned about Z
}

TEST_F(OutlinePointsCreatorTest, TheOffsetIsTakenWhenTheCarIsPlacedAndHeldUntilTheNextCar) {
    PlaceCar();
    // Moving the transform after the car event must not reach the next pick. Only the second
    // PlaceCar reads the new position, which lifts the point from y 1 to 51.
    offset.SetPosition({0, 50, 0});
    Pick();
    ExpectNear((*creator.points)[0], {10, 1, -1}, 1e-5f);
    PlaceCar();
    Pick();
    ExpectNear((*creator.points)[0], {0, 51, -1}, 1e-5f);
    EXPECT_EQ(creator.adjustingOffsetScaleToBeUsed, Vector3(2, 5, 7));  // only x is applied
}

TEST_F(OutlinePointsCreatorTest, TheBodyIsTheFirstMeshOnTheSideOrBelowItDepthFirst) {
    Mesh deep("deep"), later("later");
    // The side keeps its renderer but without a mesh, so the search has to go on past it. Door
    // sits a level deeper than Roof yet comes first, because Panel's whole branch is walked before
    // Roof; a search level by level would find "later".
    side.GetComponent<MeshRenderer>()->mesh = nullptr;
    GameObject& panel = Create("Panel", &side.transform());
    Create("Door", &panel.transform()).AddComponent<MeshRenderer>().mesh = &deep;
    Create("Roof", &side.transform()).AddComponent<MeshRenderer>().mesh = &later;
    PlaceCar();
    EXPECT_EQ(creator.carMesh, &deep);
    side.GetComponent<MeshRenderer>()->mesh = &body;
    PlaceCar();
    EXPECT_EQ(creator.carMesh, &body);
}

TEST_F(OutlinePointsCreatorTest, EachPickMakesANewPathAndLeavesTheOldOneToWhoeverHoldsIt) {
    PlaceCar();
    Pick();
    std::shared_ptr<OutlinePointsCreator::PointList> held = creator.points;
    // The laser works on the creator's own list, so refilling that list in place at the next pick
    // would change the path under whoever still holds it.
    held->pop_back();  // the laser cuts it down
    Pick();
    EXPECT_NE(creator.points, held);
    EXPECT_THAT(*held, SizeIs(2));
    EXPECT_THAT(*creator.points, SizeIs(3));
}

// A car's body is destroyed with the car and the next one may be built in the very same storage,
// with as many vertices and triangles and the same version: its points still come from its own
// triangles, not through the index of the body that was there before.
TEST_F(OutlinePointsCreatorTest, ABodyBuiltWhereAnotherWasIsMappedThroughItsOwnTriangles) {
    Random random(15);
    const Mesh first = JitteredUvGrid(random, 20, 20, 0.3f);
    // The same body with its layout in the lower-left quarter, and an outline that lies there.
    Mesh second = first;
    for (Vector2& uv : second.uv)
        uv = uv * 0.5f;
    std::vector<Vector2> outlineUvs = OutlineUvs(random, first, 400);
    for (Vector2& uv : outlineUvs)
        uv = uv * 0.5f;
    const Sprite sprite{"Outline", nullptr, Rect{}, outlineUvs};
    const std::vector<Vector3> expected = MeshExtention::GetFirstMappedPoints(second, sprite.uv());
    ASSERT_GT(expected.size(), 300u);

    std::optional<Mesh> storage(first);
    creator.GetPoints(*storage, sprite);
    storage.reset();
    storage.emplace(second);
    ASSERT_EQ(storage->version(), first.version());

    const std::vector<Vector3> mapped = creator.GetPoints(*storage, sprite);
    ASSERT_EQ(mapped.size(), expected.size());
    for (std::size_t i = 0; i < mapped.size(); ++i)
        EXPECT_EQ(mapped[i], expected[i]) << "point " << i;
}

TEST_F(OutlinePointsCreatorTest, AnInactiveCreatorHearsNeitherCarsNorPicks) {
    creator.gameObject().SetActive(false);
    PlaceCar();
    Pick();
    EXPECT_EQ(creator.carMesh, nullptr);
    EXPECT_THAT(watcher.seen, IsEmpty());
}

TEST_F(OutlinePointsCreatorTest, DrawingPlacesASmallSphereOnEveryPoint) {
    PlaceCar();
    Pick();
    creator.DrawPoints();
    const Transform& marks = creator.transform();
    // Stops the test here if the count is off, as the loop below indexes both the children and the
    // points up to 3.
    ASSERT_EQ(marks.childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Transform& mark = marks.GetChild(i);
        ExpectNear(mark.position(), (*creator.points)[i], 1e-5f);
        EXPECT_EQ(mark.localScale(), Vector3(0.01f, 0.01f, 0.01f));
        const MeshRenderer* sphere = mark.gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->mesh->Valid());
    }
}

// What the player's pick meets when the content is broken: the path comes out empty, "Points
// Updated" is raised all the same (the laser then ends its cut at once), and one warning says
// why.
TEST_F(OutlinePointsCreatorTest, ABrokenBodyOrOutlineGivesAnEmptyPathAndOneWarning) {
    Mesh noUv = RightSide();
    noUv.uv.clear();
    // Both vertices lie outside the unit square. The expected warning names the sticker, "Flame",
    // and not this sprite.
    Sprite nowhere{"Nowhere", nullptr, Rect{}, {{2, 2}, {-1, 0.5f}}};
    struct Case {
        std::string name;
        std::function<void()> breakIt;
        std::string warning;
    };
    const std::vector<Case> cases{
        {"body without texture coordinates",
         [&] { side.GetComponent<MeshRenderer>()->mesh = &noUv; },
         "texture coordinates for 0 of its 6 vertices"},
        {"outline outside the body", [&] { sticker._spriteToGetOutline = &nowhere; },
         "\"Flame\" (2 vertices) maps to no point of the car body mesh \"Right Side Body\""},
        {"sticker without an outline", [&] { sticker._spriteToGetOutline = nullptr; },
         "\"Flame\" has no outline sprite"},
        {"car without a right side", [&] { car._carFilledRightSideTemplate = nullptr; },
         "no right filled side"},
        {"right side without a mesh", [&] { side.GetComponent<MeshRenderer>()->mesh = nullptr; },
         "\"Right Side\" has no mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        side.GetComponent<MeshRenderer>()->mesh = &body;
        sticker._spriteToGetOutline = &outline;
        car._carFilledRightSideTemplate = &side;
        // Forgets the mesh of the previous case; otherwise a car without a usable side could seem
        // to work with a body left over from before. The repairs above must likewise come before
        // breakIt, so that each case has a single fault.
        creator.carMesh = nullptr;
        c.breakIt();
        world.log.Clear();
        watcher.seen.clear();
        PlaceCar();
        Pick();
        EXPECT_THAT(*creator.points, IsEmpty());
        EXPECT_THAT(watcher.seen, ElementsAre(0u));
        // The log was cleared before PlaceCar, so this counts both events together: a fault
        // noticed when the car is placed must not be reported a second time by the pick.
        EXPECT_EQ(Warnings(), 1);
        EXPECT_TRUE(world.log.Contains(c.warning)) << world.log.lines().front().text;
    }
}

TEST_F(OutlinePointsCreatorTest, APickBeforeAnyCarGivesAnEmptyPathAndOneWarning) {
    Pick();
    EXPECT_THAT(*creator.points, IsEmpty());
    EXPECT_THAT(watcher.seen, ElementsAre(0u));
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(world.log.Contains("no car was placed before the pick"));
}

TEST_F(OutlinePointsCreatorTest, WithoutAnOffsetTransformThePathStaysWhereTheBodyMeshHasIt) {
    // Must be cleared before PlaceCar, which is when the offset is read. The point then keeps its
    // mesh position (0.5, 0.5, 0), with no move, turn or scale.
    creator.pointAdjustingOffset = nullptr;
    PlaceCar();
    Pick();
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(world.log.Contains("pointAdjustingOffset is not set"));
    ExpectNear((*creator.points)[0], {0.5f, 0.5f, 0}, 1e-6f);
}

std::vector<Vector3> Densified(std::vector<Vector3> path) {
    OutlinePointsCreator::AddMorePointsBetweenReallyFarPoints(path);
    return path;
}

TEST(AddMorePointsBetweenReallyFarPoints, LeavesShortAndWideGapsAndTinyPathsAlone) {
    // Only gaps of middling size are split: 0.05 is too short and 0.5 too wide, while the next
    // test halves 0.3 and also the 0.075 that comes of it.
    const std::vector<std::vector<Vector3>> unchanged{
        {},
        {{1, 2, 3}},
        {{0, 0, 0}, {0.05f, 0, 0}},
        {{0, 0, 0}, {0, 0.5f, 0}},
        {{0, 0, 0}, {0, 0, 2}},
        // The first pair is looked at and not split; the walk then steps over the second.
        {{0, 0, 0}, {0.01f, 0, 0}, {0.31f, 0, 0}},
    };
    for (const auto& path : unchanged)
        EXPECT_EQ(Densified(path), path) << path.size() << " points";
}

// Each pass puts a midpoint into every gap, so 2 points become 3, 5 and then 9, and the spacing
// goes from 0.3 to 0.15, 0.075 and 0.0375. After a split the walk goes on with the next old pair
// and skips nothing.
TEST(AddMorePointsBetweenReallyFarPoints, HalvesAGapOf0Point3ThreeTimesIntoNineEvenPoints) {
    std::vector<Vector3> path = Densified({{0, 0, 0}, {0.3f, 0, 0}});
    ASSERT_THAT(path, SizeIs(9));
    for (std::size_t i = 0; i < path.size(); ++i)
        ExpectNear(path[i], {0.0375f * i, 0, 0}, 1e-6f);
}

TEST(AddMorePointsBetweenReallyFarPoints, APairAfterOneLeftWholeIsSteppedOverInEveryPass) {
    // 0 to 0.01 is looked at and left whole, so the walk steps over 0.01 to 0.31 every time;
    // 0.31 to 0.61 is halved three times.
    std::vector<Vector3> path = Densified({{0, 0, 0}, {0.01f, 0, 0}, {0.31f, 0, 0}, {0.61f, 0, 0}});
    // The 2 points before 0.31 stay as they were, and the stretch from 0.31 to 0.61 grows to 9,
    // which makes 11.
    ASSERT_THAT(path, SizeIs(11));
    EXPECT_EQ(path[1], Vector3(0.01f, 0, 0));
    EXPECT_EQ(path[2], Vector3(0.31f, 0, 0));
    for (std::size_t i = 2; i < path.size(); ++i)
        ExpectNear(path[i], {0.31f + 0.0375f * (i - 2), 0, 0}, 1e-6f);
}

}  // namespace
}  // namespace tarnwick
