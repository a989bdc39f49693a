/*
 * Checks how curves of timed keys are sampled and how a controller keeps its states, layers and
 * triggers. The curve tests build a curve from literal keys and read it back as a vector, number,
 * rotation or flag. The controller tests play no animation: they add states, layers and triggers,
 * then compare indices, lengths and return values. Order matters there, since a trigger is refused
 * while the state it names does not exist.
 */
#include <gmock/gmock.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimatorController.h"
#include "platform/math/Stepping.h"
#include "support/ExpectNear.h"

namespace tarnwick {
namespace {

// The weight comes from the two neighbouring keys, which are unevenly spaced here. At 1.25, a
// quarter of the way from (0, 0, 0) to (4, -2, 0) gives (1, -0.5, 0); at 3, half of the two-second
// gap gives (4, 0, 4).
TEST(AnimationCurveTest, BlendsLinearlyBetweenKeysAndHoldsTheEndsOutside) {
    AnimationCurve curve(
        {{1.0f, Vector3{0, 0, 0}}, {2.0f, Vector3{4, -2, 0}}, {4.0f, Vector3{4, 2, 8}}});
    struct Case {
        float time;
        Vector3 expected;
    };
    const Case cases[] = {
        {-5.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}, {1.25f, {1, -0.5f, 0}},
        {2.0f, {4, -2, 0}}, {3.0f, {4, 0, 4}}, {4.0f, {4, 2, 8}}, {9.0f, {4, 2, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ExpectNear(curve.SampleVector3(c.time), c.expected, 1e-6f);
    }
}

TEST(AnimationCurveTest, SortsKeysGivenOutOfOrder) {
    AnimationCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}});
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve.SampleFloat(0.5f), 5.0f);
}

TEST(AnimationCurveTest, TurnsAlongTheShorterArcWithinADegreeOfAnEvenRate) {
    AnimationCurve curve({{0.0f, Quaternion::identity}, {1.0f, Quaternion::Euler(0, 90, 0)}});
    EXPECT_TRUE(Approximately(curve.SampleRotation(0.5f), Quaternion::Euler(0, 45, 0)));
    float previous = 0.0f;
    for (float t = 0.1f; t < 1.0f; t += 0.1f) {
        SCOPED_TRACE(t);
        float turned = Quaternion::Angle(Quaternion::identity, curve.SampleRotation(t));
        // The rate may be slightly uneven: at 0.1 a turn between 8 and 10 degrees passes, as long
        // as each sample is beyond the last.
        EXPECT_NEAR(turned, 90.0f * t, 1.0f);
        EXPECT_GT(turned, previous);
        previous = turned;
    }
    // 350 degrees is 10 degrees the other way round, whichever sign the keys were written with.
    Quaternion before = Quaternion::Euler(0, 350, 0);
    // Negating all four parts keeps the rotation but flips the sign of its dot product with the
    // other key. One of the two starts therefore has a negative product, and a blend that ignored
    // it would go the long way, through 180 degrees.
    Quaternion negated{-before.x, -before.y, -before.z, -before.w};
    for (Quaternion start : {before, negated}) {
        AnimationCurve across({{0.0f, start}, {1.0f, Quaternion::Euler(0, 10, 0)}});
        EXPECT_TRUE(Approximately(across.SampleRotation(0.5f), Quaternion::identity));
    }
}

TEST(AnimationCurveTest, AFlagStepsAtItsKeysWithoutBlending) {
    AnimationCurve curve({{0.0f, false}, {0.5f, true}, {1.0f, false}});
    struct Case {
        float time;
        bool expected;
    };
    const Case cases[] = {{-1.0f, false}, {0.49f, false}, {0.5f, true},
                          {0.99f, true},  {1.0f, false},  {3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(curve.SampleFlag(c.time), c.expected);
    }
    // A curve without keys has no end value to hold, so it answers false.
    EXPECT_FALSE(AnimationCurve().SampleFlag(0.0f));
}

TEST(AnimatorControllerTest, FindsStatesByLayerWithTheFirstAddedAsDefault) {
    AnimationClip clip("Door", 2.0f, true);
    AnimatorController controller("Garage Door");
    controller.AddState("Closed", nullptr);
    controller.AddState("Open", &clip, 0.5f);
    // This returns 1, because layer 0 exists from the start and already holds Closed and Open.
    std::size_t overlay = controller.AddLayer("Lights");
    controller.AddEmptyState("Blink", 0.3f, true, overlay);

    ASSERT_EQ(controller.layerCount(), 2u);
    EXPECT_EQ(controller.layers()[0].defaultState, 0u);
    EXPECT_EQ(controller.FindState("Open", 0), 1u);
    EXPECT_EQ(controller.FindState("Blink", 0), AnimatorController::kNone);
    EXPECT_EQ(controller.FindState("Blink", 1), 0u);
    // A layer index out of range finds nothing rather than failing.
    EXPECT_EQ(controller.FindState("Open", 7), AnimatorController::kNone);

    // The length stays the clip's own 2 seconds; the speed of 0.5 does not stretch it to 4.
    const AnimatorController::State& open = controller.layers()[0].states[1];
    EXPECT_EQ(open.Length(), 2.0f);  // from the clip
    EXPECT_TRUE(open.Loops());
    EXPECT_EQ(open.speed, 0.5f);
    const AnimatorController::State& blink = controller.layers()[1].states[0];
    EXPECT_EQ(blink.Length(), 0.3f);

    EXPECT_TRUE(controller.SetDefaultState("Open"));
    EXPECT_EQ(controller.layers()[0].defaultState, 1u);
    // Blink exists, but on layer 1, and a call that names no layer does not reach it.
    EXPECT_FALSE(controller.SetDefaultState("Blink"));
}

TEST(AnimatorControllerTest, TriggersLeadToAStateOnWhicheverLayerHasIt) {
    AnimatorController controller;
    controller.AddEmptyState("Idle", 1.0f);
    // Layer 1 was not added beforehand; naming it here is enough to create it.
    controller.AddEmptyState("ColorsAppear", 2.0f, false, 1);
    EXPECT_TRUE(controller.AddTrigger("ColorsAppear", "ColorsAppear"));
    EXPECT_FALSE(controller.AddTrigger("Nowhere", "Missing"));

    const AnimatorController::Trigger* trigger = controller.FindTrigger("ColorsAppear");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->layer, 1u);
    EXPECT_EQ(trigger->state, 0u);
    EXPECT_EQ(controller.FindTrigger("Nowhere"), nullptr);

    // Re-adding a trigger leads it elsewhere; re-adding a state replaces it.
    EXPECT_TRUE(controller.AddTrigger("ColorsAppear", "Idle"));
    EXPECT_EQ(controller.FindTrigger("ColorsAppear")->layer, 0u);
    controller.AddEmptyState("Idle", 5.0f);
    EXPECT_EQ(controller.layers()[0].states.size(), 1u);
    EXPECT_EQ(controller.layers()[0].states[0].Length(), 5.0f);
}

TEST(AnimatorControllerTest, EveryChangeMovesTheVersionOn) {
    AnimatorController controller;
    uint64_t before = controller.version();
    controller.AddEmptyState("Idle", 1.0f);
    uint64_t afterState = controller.version();
    controller.AddTrigger("Go", "Idle");
    // Only growth is required, not a step of exactly one.
    EXPECT_LT(before, afterState);
    EXPECT_LT(afterState, controller.version());
}

}  // namespace
}  // namespace tarnwick
