/*
 * Plays the treasure room from the garage screen and back, touching the places where chests are
 * drawn and stepping frames until the game reaches a given stage. The fixture starts on the garage
 * screen and then records the event bus, so a test can compare the order of the room's events with
 * the path it took. A game runs from the button and its video through the shuffle to a tapped
 * chest, then either a prize question or the empty message, and ends hidden with the garage usable
 * again. The tests build on that order: a chest is touched only after the room is open, and the
 * garage is checked only after the stage is Hidden.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "economy/FormatFloatToString.h"
#include "economy/GaragesDisplay.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AdUnitOf.h"
#include "support/BusRecorder.h"
#include "support/ShippedTreasureRoom.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

constexpr const char* kBack = "Take Me Back To The Garage From Instant Cash";

class TreasureRoomPlay : public ShippedTreasureRoom {
protected:
    // The recorder is attached after the garage screen has started, so events raised during the
    // start are not in its list.
    void SetUp() override {
        StartOnTheGarageScreen();
        recorder.Attach(*runtime.scene().FindObjectOfType<EventManager>());
    }

    // Shared edges count as inside: a rectangle that fills the outer one exactly still passes.
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y &&
               inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }
    // The fractions are measured from the rectangle's x and y corner. With x 100 and width 200, an
    // across of 0.25 gives 150, and 0.5 for both fractions is the centre.
    static Vector2 At(const Rect& rect, float across, float up) {
        return {rect.x + rect.width * across, rect.y + rect.height * up};
    }
    // The reference is tested first, so an empty one reads as not showing. Being active in the
    // hierarchy also requires active parents, so a panel under a hidden canvas does not count.
    bool Showing(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    GaragesDisplay& Garage() { return *Root("Garage Screen").GetComponent<GaragesDisplay>(); }
    // The events of the treasure room's road, in order.
    std::vector<std::string> RoomEvents() const {
        // Other bus events are dropped while order and repeats are kept, so an exact comparison
        // fails on a doubled or misplaced room event but not on unrelated traffic.
        std::vector<std::string> names;
        for (const std::string& event : recorder.events) {
            if (event == "Open Treasure Room" || event == "Open Instant Cash" || event == kBack)
                names.push_back(event);
        }
        return names;
    }
    // Back on the garage screen, grown in and taking touches again.
    bool GarageBack() {
        // The wait ends early once touches are taken, or after 120 steps. Running out is not
        // reported here, so the return tests the raycaster again together with the active state
        // and the full scale.
        for (int i = 0; i < 120 && !Garage().raycasterForUI->enabled(); ++i)
            Step();
        return Garage().gameObject().activeSelf() && Garage().transform().localScale().x == 1.0f &&
               Garage().raycasterForUI->enabled();
    }

    BusRecorder recorder;
};

TEST_F(TreasureRoomPlay, TheChestsAreDrawnInTheRoomsViewAndATapWhereOneIsDrawnTakesIt) {
    OpenTheRoom();
    const Rect screen{0.0f, 0.0f, kScreen.x, kScreen.y};
    const Rect hint = Game()._hint->GetComponent<RectTransform>()->screenRect();
    std::vector<Rect> drawn;
    for (TreasureChest* chest : Chests()) {
        SCOPED_TRACE(chest->gameObject().name());
        std::optional<Rect> rect = Drawn(*chest);
        ASSERT_TRUE(rect.has_value());
        EXPECT_TRUE(Inside(*rect, screen));
        // Large enough for a finger on a phone, and below the line that asks for a pick.
        EXPECT_GE(rect->width, 100.0f);
        EXPECT_GE(rect->height, 80.0f);
        EXPECT_LT(rect->y + rect->height, hint.y);
        // Nine points are tried, at the quarters and the middle each way. They leave the outer
        // quarter of the rectangle untested, where a chest may not fill its bounds.
        for (float across : {0.25f, 0.5f, 0.75f}) {
            for (float up : {0.25f, 0.5f, 0.75f})
                EXPECT_EQ(ChestUnder(At(*rect, across, up)), chest) << across << ", " << up;
        }
        drawn.push_back(*rect);
    }
    // A touch between two chests takes neither.
    std::sort(drawn.begin(), drawn.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
    // Sorting by left edge makes neighbours in the list neighbours on screen. Writing the bound as
    // i + 1 keeps the unsigned size from wrapping if the list were empty.
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
        // This is the midpoint between one chest's right edge and the next one's left edge: x 100
        // with width 200 and a neighbour at 340 give 320.
        const float gap = (drawn[i].x + drawn[i].width + drawn[i + 1].x) * 0.5f;
        EXPECT_LT(drawn[i].x + drawn[i].width, drawn[i + 1].x);
        EXPECT_EQ(ChestUnder({gap, drawn[i].center().y}), nullptr);
    }
    // The player's own touch on the coin chest opens it.
    TreasureChest& coins = CoinChest();
    TouchAt(Drawn(coins)->center());
    EXPECT_EQ(Game()._currentChest.Get(), &coins);
    EXPECT_EQ(stage(), Stage::Revealing);
}

TEST_F(TreasureRoomPlay, TheShuffleMovesTheChestsInViewAndTheGlowFollowsTheCoins) {
    // The button and the video are driven by hand here so that the test can stop at the start of
    // the shuffle and check each frame from there.
    TapTheTreasureRoomButton();
    world.ads.FinishVideo(true);
    ASSERT_TRUE(StepUntil(Stage::Shuffling));
    const ParticleSystem& glow = *Game().glowEffect;
    const Rect screen{0.0f, 0.0f, kScreen.x, kScreen.y};
    std::vector<Vector3> start;
    for (TreasureChest* chest : Chests())
        start.push_back(chest->transform().position());
    int frames = 0;
    bool moved = false;
    // A swap may still be running when the stage has moved on, so both are watched. The limit of
    // 2000 frames inside turns a shuffle that does not end into a failure instead of a hang.
    for (; stage() == Stage::Shuffling || Game().swapRunning(); ++frames) {
        Step();
        ASSERT_LT(frames, 2000);
        for (std::size_t i = 0; i < Chests().size(); ++i) {
            std::optional<Rect> rect = Drawn(*Chests()[i]);
            ASSERT_TRUE(rect.has_value());
            ASSERT_TRUE(Inside(*rect, screen)) << "frame " << frames << ", chest " << i;
            // The flag stays set once any chest has been more than one unit from its start.
            // Comparing only at the end could miss the movement, since swaps can bring a chest
            // back to where it began.
            moved = moved || Vector3::Distance(Chests()[i]->transform().position(), start[i]) > 1;
        }
        ASSERT_TRUE(glow.isPlaying()) << "frame " << frames;
        const Vector3 mark = glow.transform().position();
        // The glow need not sit exactly on the coin chest. It must be strictly nearer to it than
        // to each other chest, which holds even in the middle of a swap.
        const float toCoins = Vector3::Distance(mark, CoinChest().transform().position());
        for (TreasureChest* chest : Chests()) {
            if (chest == &CoinChest()) continue;
            ASSERT_LT(toCoins, Vector3::Distance(mark, chest->transform().position()))
                << "frame " << frames;
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(glow.particleCount(), 0u);
}

TEST_F(TreasureRoomPlay, TheCoinChestPaysAndTheGarageComesBackWithTheCoins) {
    const Camera& camera = *Camera::main(runtime);
    // Position and field of view are copied before the room opens, because the room moves the
    // camera and the closing checks demand exactly these values again.
    const Vector3 cameraAt = camera.transform().position();
    const float fieldOfView = camera.fieldOfView;
    OpenTheRoom();
    EXPECT_NE(camera.transform().position(), cameraAt);
    TouchAt(Drawn(CoinChest())->center());
    ASSERT_TRUE(StepUntil(Stage::AwaitingAnswer));
    EXPECT_FALSE(Showing(Game()._hint));
    EXPECT_FALSE(Showing(Game()._emptyChestMessage));
    ASSERT_TRUE(Showing(Game().treasureWinConfirmationPanel));
    const float prize = Game().lastPrize();
    EXPECT_GT(prize, 0.0f);
    EXPECT_EQ(Game().treasureWinAmount->text, std::to_string(static_cast<int>(prize)));
    // The doubling is declined, so the prize is paid once and the garage must show the starting
    // 500 plus the prize.
    Tap(ButtonCalling("Instant Cash Canvas", "NoDontGetX2"));
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    ASSERT_TRUE(GarageBack());
    EXPECT_EQ(Garage()._playerCashBalanceUI->text,
              FormatFloatToString::FormatNumber(500.0f + prize, false));
    EXPECT_FALSE(Game()._enivronmentParent->activeSelf());
    EXPECT_FALSE(Game().glowEffect->isPlaying());
    // A stopped system can still have live particles, so the count is checked apart from
    // isPlaying.
    EXPECT_EQ(Game().glowEffect->particleCount(), 0u);
    EXPECT_EQ(camera.transform().position(), cameraAt);
    EXPECT_EQ(camera.fieldOfView, fieldOfView);
    EXPECT_THAT(RoomEvents(), ElementsAre("Open Treasure Room", "Open Instant Cash", kBack));
}

TEST_F(TreasureRoomPlay, AnEmptyChestSaysSoAndPaysNothing) {
    OpenTheRoom();
    // The loop keeps the last chest that does not hold the coins; which of the empty ones is taken
    // makes no difference to the checks.
    TreasureChest* empty = nullptr;
    for (TreasureChest* chest : Chests()) {
        if (!chest->chosen) empty = chest;
    }
    TouchAt(Drawn(*empty)->center());
    ASSERT_TRUE(StepUntil(Stage::Closing));
    EXPECT_FALSE(Showing(Game()._hint));
    ASSERT_TRUE(Showing(Game()._emptyChestMessage));
    EXPECT_EQ(Game()._emptyChestMessage->GetComponent<Text>()->text, "NO COINS HERE!");
    EXPECT_FALSE(Showing(Game().treasureWinConfirmationPanel));
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    ASSERT_TRUE(GarageBack());
    EXPECT_EQ(Garage()._playerCashBalanceUI->text, "500");
}

// The second visit: within a day of the last game the button shows the wait at once, with no
// video to sit through; once the day is over it plays the video and a new game starts.
TEST_F(TreasureRoomPlay, ASecondVisitShowsTheWaitWithoutAVideoAndANewGameOnceTheDayIsOver) {
    OpenTheRoom();
    for (TreasureChest* chest : Chests()) {
        if (!chest->chosen) {
            TouchAt(Drawn(*chest)->center());
            break;
        }
    }
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    // The game is over without the X2 video: the treasure room's own is made ready again.
    EXPECT_EQ(world.ads.lastLoad(), AdUnitOf(content.ads, "treasureRoom").id);
    world.ads.CompleteLoad();
    ASSERT_TRUE(GarageBack());
    // The video count and the cleared event list are the baseline for the second visit, so the
    // first game cannot satisfy or upset the checks below.
    const int videos = world.ads.showCount;
    recorder.events.clear();

    // One hour of the 24 has gone by, which is why the countdown must read 23:00:00.
    world.clock.AdvanceSeconds(3600);
    TapTheTreasureRoomButton();
    EXPECT_EQ(world.ads.showCount, videos);
    EXPECT_EQ(stage(), Stage::Waiting);
    EXPECT_TRUE(Game().waitingPanel->activeSelf());
    EXPECT_EQ(Game().waitingCountdown->text, "23:00:00");
    // Over the garage screen, dimmed: it stays as it was and takes no touch meanwhile.
    Step(30);
    EXPECT_TRUE(Game().waitingBackdrop->activeSelf());
    EXPECT_TRUE(Garage().gameObject().activeSelf());
    EXPECT_EQ(Garage().transform().localScale(), Vector3::one);
    EXPECT_FALSE(Garage().raycasterForUI->enabled());
    EXPECT_THAT(RoomEvents(), ElementsAre("Open Instant Cash"));
    ASSERT_TRUE(StepUntil(Stage::Hidden, 600));
    ASSERT_TRUE(GarageBack());
    EXPECT_FALSE(Game().waitingPanel->activeSelf());
    EXPECT_FALSE(Game().waitingBackdrop->activeSelf());
    EXPECT_THAT(RoomEvents(), ElementsAre("Open Instant Cash", kBack));

    recorder.events.clear();
    // With the hour above, the advances come to 24 hours, or 86400 seconds, so the wait is over
    // and one more video must play.
    world.clock.AdvanceSeconds(23 * 3600);
    TapTheTreasureRoomButton();
    EXPECT_EQ(world.ads.showCount, videos + 1);
    EXPECT_EQ(world.ads.playingUnit(), AdUnitOf(content.ads, "treasureRoom").id);
    world.ads.FinishVideo(true);
    ASSERT_TRUE(StepUntil(Stage::WaitingForTap));
    EXPECT_THAT(RoomEvents(), ElementsAre("Open Treasure Room", "Open Instant Cash"));
    for (TreasureChest* chest : Chests())
        EXPECT_TRUE(Drawn(*chest).has_value());
}

}  // namespace
}  // namespace tarnwick
