#include "platform/animation/Animator.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

class AnimatorTest : public SceneTest {
protected:
    void SetUp() override {
        animator = &Create("Car Base").AddComponent<Animator>();
        animator->AddState("Base180Rotate", {2.0f, false});
        animator->AddState("Idle", {1.0f, true});
        animator->AddTrigger("Spin", "Base180Rotate");
        Load();
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysAStateOnGameTimeAndStopsAtItsEnd) {
    animator->Play("Base180Rotate");
    EXPECT_EQ(animator->currentState(), "Base180Rotate");
    EXPECT_EQ(animator->currentStateLength(), 2.0f);
    Step(60);
    EXPECT_NEAR(animator->stateTime(), 1.0f, 1e-4f);
    EXPECT_FALSE(animator->finished());
    runtime.time().SetTimeScale(0.0f);
    Step(600);
    EXPECT_NEAR(animator->stateTime(), 1.0f, 1e-4f);
    runtime.time().SetTimeScale(1.0f);
    Step(90);
    EXPECT_EQ(animator->stateTime(), 2.0f);
    EXPECT_TRUE(animator->finished());
}

TEST_F(AnimatorTest, LoopingStateWrapsAndSpeedScalesIt) {
    animator->speed = 2.0f;
    animator->Play("Idle");
    Step(45);  // 0.75 s at double speed: 1.5 s into a 1 s loop
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-3f);
    EXPECT_FALSE(animator->finished());
}

TEST_F(AnimatorTest, TriggersMoveToTheirStateAndUnknownNamesOnlyWarn) {
    animator->SetTrigger("Spin");
    EXPECT_EQ(animator->currentState(), "Base180Rotate");
    animator->Play("Nope");
    animator->SetTrigger("Nope");
    EXPECT_EQ(animator->currentState(), "Base180Rotate");
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace tarnwick
