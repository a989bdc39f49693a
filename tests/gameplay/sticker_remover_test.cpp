/*
 * Tests peeling a sticker film off by swiping. A start event for one side freezes that side's film
 * and shows its hint; from then on movement of the finger plays the film, and frames that move the
 * right way add their time to the remover's t. Once t passes 0.25 s the remover raises its removed
 * event, resets itself and lets the film play on. The fixture builds a right and a left film on
 * one shared controller, and the tests feed scripted touches frame by frame, then read t, the
 * animator speed, the bus events, the vibrations and the analytics.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "gameplay/StickerRemover.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "support/BusRecorder.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Frames of 1/16 s, so that four of them make exactly 0.25 s.
constexpr float kTick = 0.0625f;
const Vector2 kFilm{540, 960};
const std::string kSwiped = "Tarnwick: Swiped To Remove Sticker";

// One film: its animator, the remover with its idle hint below it.
struct Film {
    // The parameter remover hides the member of the same name, hence this-> in the body. The hint
    // is created as a child of the remover's object, which is the only link between the two made
    // here.
    Film(Scene& scene, GameObject& remover, GameObject& film, AnimatorController& moves, Side side)
        : animator(film.AddComponent<Animator>()),
          remover(remover.AddComponent<StickerRemover>()),
          hint(scene.CreateObject("Swipe Hint", &remover.transform())
                   .AddComponent<IndicatorHandle>()) {
        animator.controller = &moves;
        this->remover.myStickerAnimator = &animator;
        this->remover.mySide = side;
    }
    bool Frozen() const { return animator.speed == 0.0f; }
    Animator::StateInfo State() const { return animator.GetCurrentAnimatorStateInfo(0); }

    Animator& animator;
    StickerRemover& remover;
    IndicatorHandle& hint;
};

class StickerRemoverTest : public SceneTest {
protected:
    // The members have already built and wired both films when this body runs, so their sides are
    // set before Load. The films hold a pointer to moves, so states added now reach both of them.
    StickerRemoverTest() {
        moves.AddEmptyState("Idle", 1.0f);
        moves.AddEmptyState("StickerDisappear", 2.0f);
        recorder.Attach(bus);
        Load();
        EventManager::TriggerEvent(EventNames::GameplayStarted);
        Step(1, kTick);
    }

    void StartRemoving(Side side) {
        EventManager::TriggerEvent(side == Side::Right ? EventNames::StartRemovingRightSticker
                                                       : EventNames::StartRemovingLeftSticker);
    }
    int Raised(std::string_view name) const {
        return static_cast<int>(std::count(recorder.events.begin(), recorder.events.end(), name));
    }
    int Swipes() const {
        const auto ids = world.analytics.ids();
        return static_cast<int>(std::count(ids.begin(), ids.end(), kSwiped));
    }
    int Vibrations() const { return static_cast<int>(world.vibrator.durations().size()); }

    EventManager& bus = Create("EventManager").AddComponent<EventManager>();
    BusRecorder recorder;
    InputHandler& input = Create("InputHandler").AddComponent<InputHandler>();
    // Declared before the films because their constructors take its address; it also outlives
    // them, as members are destroyed in reverse order.
    AnimatorController moves{"Film"};
    Film right{runtime.scene(), Create("Right Remover"), Create("Right Film"), moves, Side::Right};
    Film left{runtime.scene(), Create("Left Remover"), Create("Left Film"), moves, Side::Left};
};

TEST_F(StickerRemoverTest, TheHintsAreHiddenBeforeTheFirstFrame) {
    EXPECT_FALSE(right.hint.gameObject().activeSelf());
    EXPECT_FALSE(left.hint.gameObject().activeSelf());
    // Film assigns neither myIndicator nor eventToTrigger; the remover fills in both itself, the
    // event according to mySide.
    EXPECT_EQ(right.remover.myIndicator.Get(), &right.hint);
    EXPECT_EQ(right.remover.eventToTrigger, EventNames::StickerRightRemoved);
    EXPECT_EQ(left.remover.eventToTrigger, EventNames::StickerLeftRemoved);
}

TEST_F(StickerRemoverTest, StartingFreezesTheFilmOnItsFirstFrameAndShowsTheHintOfThatSideOnly) {
    StartRemoving(Side::Right);
    Step(3, kTick);
    EXPECT_TRUE(right.State().IsName("StickerDisappear"));
    // Three frames have passed, but at speed 0 the film's time does not advance.
    EXPECT_EQ(right.State().normalizedTime, 0.0f);
    EXPECT_TRUE(right.Frozen());
    EXPECT_TRUE(right.hint.gameObject().activeSelf());
    EXPECT_TRUE(right.remover.shouldRemoveRight);
    EXPECT_FALSE(left.hint.gameObject().activeSelf());
    EXPECT_FALSE(left.remover.shouldRemoveLeft);
    EXPECT_TRUE(left.State().IsName("Idle"));
}

// Each side peels its own way: the right film with a swipe to the left, the left film with a
// swipe to the right.
TEST_F(StickerRemoverTest, AQuarterSecondOfSwipingIsNotEnoughTheFrameThatPassesItIs) {
    struct Case {
        Side side;
        float swipe;
        EventName removed;
    };
    // One pass per side. The vibrations are cleared for each pass, while the event counts need no
    // clearing because the two sides raise different events.
    for (const Case& c : {Case{Side::Right, -40, EventNames::StickerRightRemoved},
                          Case{Side::Left, 40, EventNames::StickerLeftRemoved}}) {
        Film& film = c.side == Side::Right ? right : left;
        SCOPED_TRACE(film.remover.gameObject().name());
        world.vibrator.Clear();
        StartRemoving(c.side);
        world.input.Press(kFilm).MoveTo(kFilm + Vector2{c.swipe * 5, 0}, 5).Lift();
        Step(1, kTick);
        EXPECT_TRUE(film.Frozen());  // a finger just down has not moved
        Step(4, kTick);
        // Four moving frames give 4 * 0.0625 = 0.25 exactly, and the limit has to be passed, not
        // just reached. The fifth makes 0.3125 and removes the film.
        EXPECT_EQ(film.remover.t, 0.25f);
        EXPECT_EQ(film.animator.speed, 1.4f);
        EXPECT_EQ(Raised(c.removed.text()), 0);
        EXPECT_EQ(Vibrations(), 4);
        EXPECT_GT(film.State().normalizedTime, 0.0f);
        Step(1, kTick);
        EXPECT_EQ(Raised(c.removed.text()), 1);
        EXPECT_EQ(film.remover.t, 0.0f);
        EXPECT_EQ(film.animator.speed, 1.0f);
        EXPECT_FALSE(film.hint.gameObject().activeSelf());
        EXPECT_FALSE(film.remover.shouldRemoveRight || film.remover.shouldRemoveLeft);
        EXPECT_EQ(Vibrations(), 6);  // every swiping frame, and once more for the film
        EXPECT_THAT(world.vibrator.durations(), Each(10));
        Step(3, kTick);
        EXPECT_EQ(Raised(c.removed.text()), 1);
        EXPECT_EQ(film.animator.speed, 1.0f);  // the rest of the film plays on
    }
}

TEST_F(StickerRemoverTest, AStillFingerFreezesTheFilmAndEveryLiftIsReportedOnce) {
    StartRemoving(Side::Right);
    // Six frames: the press, two moves of 30 pixels, two held frames and the lift.
    world.input.Press(kFilm).MoveTo(kFilm + Vector2{-60, 0}, 2).Hold(2).Lift();
    Step(3, kTick);
    EXPECT_EQ(right.animator.speed, 1.4f);
    Step(1, kTick);
    EXPECT_TRUE(right.Frozen());
    Step(2, kTick);  // the last held frame, then the lift
    EXPECT_TRUE(right.Frozen());
    EXPECT_EQ(Swipes(), 1);
    world.input.Press(kFilm).Lift();  // a tap removes nothing but is a lift all the same
    Step(3, kTick);
    EXPECT_EQ(Swipes(), 2);
    // Only the two moving frames counted, 2 * 0.0625; neither holding nor tapping changed the
    // time.
    EXPECT_EQ(right.remover.t, 0.125f);
    EXPECT_EQ(Raised("Sticker Right Removed"), 0);
}

TEST_F(StickerRemoverTest, SwipingTheWrongWayKeepsTheFilmPlayingWithoutAddingTime) {
    StartRemoving(Side::Right);
    world.input.Press(kFilm).MoveTo(kFilm + Vector2{-60, 0}, 2).MoveTo(kFilm + Vector2{90, 0}, 3);
    Step(3, kTick);
    EXPECT_EQ(right.remover.t, 0.125f);
    const int vibrations = Vibrations();
    // Three frames of 50 pixels to the right. Any movement keeps the speed at 1.4, but only
    // movement in the film's own direction adds time and vibrates.
    Step(3, kTick);
    EXPECT_EQ(right.remover.t, 0.125f);
    EXPECT_EQ(right.animator.speed, 1.4f);
    EXPECT_EQ(Vibrations(), vibrations);
}

TEST_F(StickerRemoverTest, ShortSwipesAddUpAndWithNoFingerTimeStandsStill) {
    StartRemoving(Side::Right);
    world.input.Press(kFilm).MoveTo(kFilm + Vector2{-90, 0}, 3).Lift();
    Step(5, kTick);
    EXPECT_EQ(right.remover.t, 0.1875f);
    Step(30, kTick);
    EXPECT_EQ(right.remover.t, 0.1875f);
    world.input.Press(kFilm).MoveTo(kFilm + Vector2{-60, 0}, 2);
    // The press adds nothing and the first move brings 0.1875 to exactly 0.25, so the event waits
    // for the second move: 0.3125.
    Step(2, kTick);
    EXPECT_EQ(Raised("Sticker Right Removed"), 0);
    Step(1, kTick);
    EXPECT_EQ(Raised("Sticker Right Removed"), 1);
}

TEST_F(StickerRemoverTest, StartingAgainRestartsTheFrozenFilmAndKeepsTheSwipingTime) {
    StartRemoving(Side::Right);
    world.input.Press(kFilm).MoveTo(kFilm + Vector2{-200, 0}, 5);
    Step(3, kTick);
    StartRemoving(Side::Right);
    // The freeze takes effect within the event itself, before another frame runs.
    EXPECT_TRUE(right.Frozen());
    EXPECT_EQ(right.remover.t, 0.125f);
    Step(1, kTick);
    EXPECT_EQ(right.State().normalizedTime, 0.0f);
    // The time goes on from 0.125 through 0.1875 and 0.25 to 0.3125. Had the restart cleared it,
    // these three frames would have reached only 0.1875.
    Step(2, kTick);
    EXPECT_EQ(Raised("Sticker Right Removed"), 1);
}

TEST_F(StickerRemoverTest, ARemoverOfNeitherSideListensToNothingAndNeverActs) {
    GameObject& odd = Create("Odd Remover");
    // The scene is already loaded, so the object is switched off while the component is added, and
    // mySide is set before it becomes active.
    odd.SetActive(false);
    StickerRemover& remover = odd.AddComponent<StickerRemover>();
    remover.mySide = static_cast<Side>(2);
    odd.SetActive(true);
    StartRemoving(Side::Right);
    StartRemoving(Side::Left);
    EXPECT_FALSE(remover.shouldRemoveRight || remover.shouldRemoveLeft);
    EXPECT_TRUE(remover.eventToTrigger.text().empty());
    // The one listener per event is the fixture's own remover for that side.
    EXPECT_EQ(bus.ListenerCount(EventNames::StartRemovingRightSticker), 1u);
    EXPECT_EQ(bus.ListenerCount(EventNames::StartRemovingLeftSticker), 1u);
}

TEST_F(StickerRemoverTest, AFilmWithoutItsAnimationStillComesOffWithOneWarning) {
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and auto could not deduce the list.
    const auto breakings = {+[](Film& film) { film.animator.controller = nullptr; },
                            +[](Film& film) { film.remover.myStickerAnimator = nullptr; }};
    for (auto breakIt : breakings) {
        world.log.Clear();
        recorder.events.clear();
        breakIt(right);
        StartRemoving(Side::Right);
        world.input.Press(kFilm).MoveTo(kFilm + Vector2{-200, 0}, 5).Lift();
        Step(7, kTick);
        // The time is counted without the animator: five moving frames make 0.3125 s, which is
        // past the limit.
        EXPECT_EQ(Raised("Sticker Right Removed"), 1);
        EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(world.log.Contains("the film has no animation controller"));
        // Both are put back so that the next pass breaks only one thing.
        right.animator.controller = &moves;
        right.remover.myStickerAnimator = &right.animator;
    }
}

TEST_F(StickerRemoverTest, TheDesktopSwipeFreezesTheFilmWhileTheMouseIsStillAndNeverVibrates) {
    StartRemoving(Side::Right);
    world.input.Press(kFilm).MoveTo(kFilm + Vector2{-40, 0}, 1);
    Step(2, kTick);
    // An assertion that stops the test, since the freeze checked below would prove nothing if the
    // film had not been playing.
    ASSERT_EQ(right.animator.speed, 1.4f);
    const int vibrations = Vibrations();
    // Called directly with no frame in between, so the mouse has not moved since the last one: the
    // film freezes and t stays at the one tick already swiped.
    right.remover.RemoveLeftOrRightInEditorOnly(true);
    EXPECT_TRUE(right.Frozen());
    EXPECT_EQ(right.remover.t, kTick);
    EXPECT_EQ(Vibrations(), vibrations);
    EXPECT_THAT(world.analytics.ids(), IsEmpty());
}

}  // namespace
}  // namespace tarnwick
