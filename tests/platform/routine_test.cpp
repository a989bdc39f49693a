/*
 * Tests when coroutine routines run, wait and end, by noting frame numbers at each step. The
 * Stepper component supplies the routines, and StartRoutine runs one at once up to its first wait.
 * Later steps happen inside Step, which advances frames. SetUp has already run frame 1, so a
 * routine started by a test notes 1 first, and the next Step brings frame 2.
 */
#include <vector>

#include <gmock/gmock.h>

#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// Notes the frame at which each step of its routines runs.
class Stepper : public Component {
public:
    std::vector<int64_t> frames;
    bool flag = false;
    int finished = 0;

    Routine EveryFrame(int count) {
        // The wait follows the note, so the routine needs one more frame after its last note to
        // leave the loop and count itself finished.
        for (int i = 0; i < count; ++i) {
            frames.push_back(runtime().time().frameCount());
            co_await NextFrame();
        }
        ++finished;
    }

    Routine After(float seconds) {
        frames.push_back(runtime().time().frameCount());
        co_await WaitSeconds(seconds);
        frames.push_back(runtime().time().frameCount());
        ++finished;
    }

    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        frames.push_back(runtime().time().frameCount());
        ++finished;
    }
};

class RoutineTest : public SceneTest {
protected:
    void SetUp() override {
        object = &Create("stepper");
        stepper = &object->AddComponent<Stepper>();
        Load();
        Step();  // frame 1
    }
    GameObject* object = nullptr;
    Stepper* stepper = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOnceEachFrame) {
    stepper->StartRoutine(stepper->EveryFrame(3));
    EXPECT_THAT(stepper->frames, ElementsAre(1));
    // These are frames 2, 3 and 4. The loop notes 2 and 3, then ends on frame 4 without a note.
    Step(3);
    EXPECT_THAT(stepper->frames, ElementsAre(1, 2, 3));
    EXPECT_EQ(stepper->finished, 1);
    EXPECT_EQ(stepper->runningRoutineCount(), 0u);
    EXPECT_EQ(runtime.routines().waitingCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsCountsScaledGameTime) {
    stepper->StartRoutine(stepper->After(1.0f));
    Step(59);
    EXPECT_EQ(stepper->finished, 0);
    runtime.time().SetTimeScale(0.0f);
    Step(600);  // paused: ten real seconds go by and nothing advances
    EXPECT_EQ(stepper->finished, 0);
    runtime.time().SetTimeScale(1.0f);
    // With the 59 frames before the pause this makes 61/60 s of game time, just over the second
    // waited for. The 600 paused frames add nothing.
    Step(2);
    EXPECT_EQ(stepper->finished, 1);
}

TEST_F(RoutineTest, WaitUntilTestsThePredicateOncePerFrame) {
    stepper->StartRoutine(stepper->UntilFlag());
    // Frames 2 to 6 pass with the flag down, so the step after raising it is frame 7.
    Step(5);
    EXPECT_EQ(stepper->finished, 0);
    stepper->flag = true;
    Step();
    EXPECT_THAT(stepper->frames, ElementsAre(7));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
    stepper->StartRoutine(stepper->EveryFrame(100));
    stepper->StartRoutine(stepper->UntilFlag());
    Step(2);
    object->SetActive(false);
    Step();
    object->SetActive(true);
    // Raising the flag would let UntilFlag finish if it were still waiting. The frame list ends at
    // 3, so neither routine resumed when the object became active again.
    stepper->flag = true;
    Step(5);
    EXPECT_THAT(stepper->frames, ElementsAre(1, 2, 3));
    EXPECT_EQ(stepper->finished, 0);
    EXPECT_EQ(runtime.routines().waitingCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopThem) {
    stepper->StartRoutine(stepper->EveryFrame(3));
    stepper->SetEnabled(false);
    Step(3);
    EXPECT_EQ(stepper->finished, 1);
}

TEST_F(RoutineTest, DestroyingTheObjectMidRoutineEndsIt) {
    struct SelfDestruct : Component {
        // Points to a counter outside the component, which can still be read once the component
        // has been freed.
        int* steps = nullptr;
        Routine Run() {
            ++*steps;
            co_await NextFrame();
            ++*steps;
            scene().Destroy(gameObject());
            co_await NextFrame();
            ++*steps;  // never reached
        }
    };
    int steps = 0;
    SelfDestruct& doomed = Create("doomed").AddComponent<SelfDestruct>();
    doomed.steps = &steps;
    doomed.StartRoutine(doomed.Run());
    Step(4);  // the object is freed at the end of the first frame; its routine must not live on
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(runtime.routines().waitingCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    object->SetActive(false);
    stepper->StartRoutine(stepper->EveryFrame(2));
    // A refused routine does not even run to its first wait, so not one frame is noted.
    EXPECT_TRUE(stepper->frames.empty());
    EXPECT_TRUE(world.log.Contains("inactive"));
}

}  // namespace
}  // namespace tarnwick
