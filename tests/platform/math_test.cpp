/*
 * Checks vectors, colours and quaternions against results worked out by hand, then the functions
 * that move a value toward a target by a limited step. Rotations are mostly judged by where they
 * send an axis or by an approximate match, since a quaternion and its negation stand for the same
 * turn. Most stepping tests hand a lambda to StepsToArrive, which feeds each result back in until
 * it equals the target. The lambda checks every step as it happens, and the count and final value
 * are checked after the loop.
 */
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Stepping.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "support/ExpectNear.h"

namespace tarnwick {
// Its own: a test program's files are compiled together, and this tolerance is not theirs.
namespace math_tests {
namespace {

// Used by the two-argument ExpectNear and the LookRotation checks; tests whose results carry more
// rounding pass a wider tolerance themselves.
constexpr float kTolerance = 1e-5f;

using tarnwick::ExpectNear;
void ExpectNear(Vector3 actual, Vector3 expected) {
    ExpectNear(actual, expected, kTolerance);
}

TEST(VectorTest, ArithmeticAndLengths) {
    // A 3-4-5 triangle: the squares add up to 25, the length is 5, and dividing by it gives 0.6
    // and 0.8.
    Vector3 v{3.0f, 4.0f, 0.0f};
    EXPECT_EQ(v.SqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.Magnitude(), 5.0f);
    ExpectNear(v.Normalized(), {0.6f, 0.8f, 0.0f});
    // A zero vector has no direction, so normalizing must give zero back rather than the NaN of 0
    // / 0.
    EXPECT_EQ(Vector3::zero.Normalized(), Vector3::zero);
    EXPECT_EQ(v * 2.0f - Vector3::one, Vector3(5.0f, 7.0f, -1.0f));
    EXPECT_EQ(v / 2.0f + -Vector3::up, Vector3(1.5f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero, v), 5.0f);
    EXPECT_EQ(Vector3::Dot(v, Vector3::right), 3.0f);
    // The order of the operands fixes the sign: up crossed with right would point backward.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);

    Vector2 w{6.0f, 8.0f};
    EXPECT_FLOAT_EQ(w.Magnitude(), 10.0f);
    EXPECT_EQ(Vector2::Dot(w, Vector2::up), 8.0f);
    EXPECT_EQ(Vector2::zero.Normalized(), Vector2::zero);
}

TEST(VectorTest, LerpClampsItsParameter) {
    Vector3 a{0.0f, 0.0f, 0.0f};
    Vector3 b{10.0f, -4.0f, 2.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5.0f, -2.0f, 1.0f));
    // Without the clamp, a parameter of 2 would run on to (20, -8, 4).
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3.0f), Vector2(2, 4));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// Euler angles turn about Z first, then X, then Y.
struct EulerCase {
    Vector3 degrees;
    Vector3 input;
    Vector3 expected;
};

// GoogleTest finds this function by the argument's type and uses it to name the case in a failure;
// without it the struct would be printed as raw bytes.
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << "Euler" << c.degrees << " * " << c.input << " = " << c.expected;
}

class EulerOrderTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerOrderTest, RotatesZThenXThenY) {
    const EulerCase& c = GetParam();
    // Comparing the turned vector, not the quaternion's components, keeps the check independent of
    // the quaternion's sign.
    ExpectNear(Quaternion::Euler(c.degrees) * c.input, c.expected);
}

// The last case comes round to where it began: the roll takes right to up, the pitch takes up to
// forward, and the yaw takes forward to right.
INSTANTIATE_TEST_SUITE_P(KnownTurns, EulerOrderTest,
                         ::testing::Values(
                             // Yaw 90 faces +X; pitch 90 faces down; roll 90 takes right to up.
                             EulerCase{{0, 90, 0}, Vector3::forward, Vector3::right},
                             EulerCase{{90, 0, 0}, Vector3::forward, Vector3::down},
                             EulerCase{{0, 0, 90}, Vector3::right, Vector3::up},
                             // Z before Y: right rolls to up, which the yaw leaves alone.
                             EulerCase{{0, 90, 90}, Vector3::right, Vector3::up},
                             // X before Y: forward pitches down, which the yaw leaves alone.
                             EulerCase{{90, 90, 0}, Vector3::forward, Vector3::down},
                             // Z, X, Y together: up -> left -> left -> forward.
                             EulerCase{{90, 90, 90}, Vector3::up, Vector3::forward},
                             EulerCase{{90, 90, 90}, Vector3::right, Vector3::right}));

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    // The rightmost factor acts on a vector first, so the product reads yaw, pitch, roll while
    // Euler takes pitch, yaw, roll. Three different angles make a swapped pair show.
    Quaternion built = Quaternion::AngleAxis(-40, Vector3::up) *
                       Quaternion::AngleAxis(25, Vector3::right) *
                       Quaternion::AngleAxis(130, Vector3::forward);
    EXPECT_TRUE(Approximately(Quaternion::Euler(25, -40, 130), built));
}

TEST(QuaternionTest, EulerAnglesReadBackWrappedIntoAFullTurn) {
    struct Case {
        // Pitch stays within 90 degrees either way in these cases. Beyond that, another triple
        // describes the same rotation, and the written angles could not be expected back.
        Vector3 written;
        Vector3 read;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},    {{-30, -90, 0}, {330, 270, 0}}, {{0, 270, 0}, {0, 270, 0}},
        {{45, 400, -10}, {45, 40, 350}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.written));
        // Wider than kTolerance because these are degrees: between 256 and 512, neighbouring
        // floats already lie about 3e-5 apart.
        ExpectNear(Quaternion::Euler(c.written).eulerAngles(), c.read, 2e-3f);
    }
}

TEST(QuaternionTest, EulerAnglesRebuildTheRotationWhenLookingStraightDown) {
    // At pitch 90, yaw and roll turn about the same line, so they cannot be told apart: yaw 30
    // with roll 20 is the same rotation as yaw 10 with no roll. The test therefore compares the
    // rebuilt rotation and, of the angles, only the pitch.
    Quaternion q = Quaternion::Euler(90, 30, 20);
    Vector3 angles = q.eulerAngles();
    EXPECT_TRUE(Approximately(Quaternion::Euler(angles), q));
    // Near 90 degrees the sine hardly changes: an error of 0.01 degrees moves it by about 1.5e-8,
    // less than a float near 1 can show.
    EXPECT_NEAR(angles.x, 90.0f, 1e-2f);
}

TEST(QuaternionTest, AngleAxisInverseAndAngle) {
    // The axis has length 3 on purpose: the turn must depend on its direction alone.
    Quaternion q = Quaternion::AngleAxis(90, Vector3::up * 3.0f);
    ExpectNear(q * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Inverse(q) * Vector3::right, Vector3::forward);
    EXPECT_TRUE(Approximately(q * Quaternion::Inverse(q), Quaternion::identity));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), 90.0f, 1e-3f);
    // -q is the same turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, {-q.x, -q.y, -q.z, -q.w}), 90.0f, 1e-3f);
    // A zero axis gives nothing to turn about, so the result is no turn, whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionTest, SlerpTakesTheShorterArcAndClamps) {
    Quaternion target = Quaternion::Euler(0, 90, 0);
    // Same rotation, opposite sign. An interpolation that ignored the sign would go the long way
    // round, 270 degrees, and be at yaw -135 halfway instead of 45.
    Quaternion flipped{-target.x, -target.y, -target.z, -target.w};
    for (Quaternion to : {target, flipped}) {
        EXPECT_TRUE(Approximately(Quaternion::Slerp(Quaternion::identity, to, 0.5f),
                                  Quaternion::Euler(0, 45, 0)));
        EXPECT_TRUE(Approximately(Quaternion::Slerp(Quaternion::identity, to, 3.0f), target));
    }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpNearUp) {
    // The last two directions are parallel to up, where the cross product of up and the direction
    // vanishes and gives no right axis. Several others are not of unit length, hence the
    // normalized expectation below.
    const Vector3 directions[] = {
        {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-2, -1, 0.5f}, {0, 1, 0}, {0, -1, 0},
    };
    for (Vector3 direction : directions) {
        SCOPED_TRACE(::testing::PrintToString(direction));
        Quaternion q = Quaternion::LookRotation(direction);
        ExpectNear(q * Vector3::forward, direction.Normalized());
        Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, direction), 0.0f, kTolerance);
        // The right axis stays horizontal, so the view does not roll.
        EXPECT_NEAR((q * Vector3::right).y, 0.0f, kTolerance);
        // Looking straight up or down leaves the view's up axis horizontal, so its y is zero give
        // or take rounding; the small negative margin allows for that.
        EXPECT_GE(up.y, -kTolerance);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
}

// Steps a value with the given step until it stops changing; returns the steps taken.
template <class T, class Step>
int StepsToArrive(T& value, T target, Step step, int limit = 10000) {
    int steps = 0;
    // Exact equality is the point: a step that only comes close never ends the loop. The limit
    // stops such a step, or one that yields NaN, and the returned count then fails the caller's
    // check.
    while (!(value == target) && steps < limit) {
        value = step(value);
        ++steps;
    }
    return steps;
}

TEST(MoveTowardsTest, FloatLandsExactlyWithoutOvershooting) {
    struct Case {
        float from, to, step;
        // The distance divided by the step, rounded up: 29 / 1.4 = 20.7 gives 21, 8 / 3 = 2.67
        // gives 3, and a start on the target takes none.
        int steps;
    } cases[] = {{0.0f, 1.0f, 0.25f, 4},
                 {60.0f, 31.0f, 1.4f, 21},
                 {-8.0f, -16.0f, 3.0f, 3},
                 {2.0f, 2.0f, 0.5f, 0}};
    for (const Case& c : cases) {
        float value = c.from;
        float previousGap = std::abs(c.to - c.from);
        int steps = StepsToArrive(value, c.to, [&](float v) {
            float next = MoveTowards(v, c.to, c.step);
            EXPECT_LE(std::abs(c.to - next), previousGap);
            // The product turns negative only when the value has passed the target. Going from 60
            // to 31, a step to 30.8 would give 0.2 * -29; landing exactly gives zero.
            EXPECT_GE((c.to - next) * (c.to - c.from), 0.0f) << "overshot";
            previousGap = std::abs(c.to - next);
            return next;
        });
        EXPECT_EQ(steps, c.steps) << c.from << " -> " << c.to;
        EXPECT_EQ(value, c.to);
    }
}

TEST(MoveTowardsTest, VectorLandsExactlyAndStaysOnTheLine) {
    const Vector3 from{0.0f, 0.0f, 0.0f};
    const Vector3 to{3.0f, 4.0f, 0.0f};
    Vector3 value = from;
    int steps = StepsToArrive(value, to, [&](Vector3 v) {
        Vector3 next = MoveTowards(v, to, 0.3f);
        // Each step covers 0.3 except the last, which covers only what is left: 16 steps make 4.8,
        // leaving about 0.2.
        EXPECT_NEAR(Vector3::Distance(v, next), std::min(0.3f, Vector3::Distance(v, to)), 1e-5f);
        // The line has length 5, so this dot product grows to 5 * 5 = 25 at the target and exceeds
        // it only beyond.
        EXPECT_LE(Vector3::Dot(next - from, to - from), 25.0f) << "overshot";
        // Points on the line through the origin and (3, 4) satisfy 4x = 3y.
        EXPECT_NEAR(next.x * 4.0f - next.y * 3.0f, 0.0f, 1e-5f) << "left the line";
        return next;
    });
    EXPECT_EQ(steps, 17);  // 5 / 0.3 = 16.67
    EXPECT_EQ(value, to);
}

TEST(MoveTowardsTest, SixUnitsAtTwoPerSecondTakeThreeSecondsOfFrames) {
    Vector3 value{0.0f, 0.0f, 0.0f};
    const Vector3 to{0.0f, 0.0f, 6.0f};
    int frames =
        StepsToArrive(value, to, [&](Vector3 v) { return MoveTowards(v, to, 2.0f / 60.0f); });
    // 6 / (2 / 60) is 180 frames; rounding in the repeated sums may leave a sliver that needs one
    // more.
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 181);
    EXPECT_TRUE(Approximately(value, to));
}

TEST(MoveTowardsTest, ColorFadesToTheExactTarget) {
    Color value{1.0f, 0.5f, 0.0f, 0.0f};
    const Color to{1.0f, 0.5f, 0.0f, 1.0f};
    // Only alpha has a way to go, so it passes 0.3, 0.6 and 0.9 and lands on 1 at the fourth step,
    // while the channels already at their target must not drift.
    int steps = StepsToArrive(value, to, [&](Color c) {
        Color next = MoveTowards(c, to, 0.3f);
        EXPECT_LE(next.a, 1.0f);
        EXPECT_EQ(next.r, 1.0f);
        return next;
    });
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(value, to);
}

TEST(MoveTowardsTest, NegativeStepMovesAway) {
    // Away is relative to the target, not to the number line: backing off from 3 lowers 1 to 0.5,
    // backing off from -3 raises it to 1.5.
    EXPECT_EQ(MoveTowards(1.0f, 3.0f, -0.5f), 0.5f);
    EXPECT_EQ(MoveTowards(1.0f, -3.0f, -0.5f), 1.5f);
    EXPECT_EQ(MoveTowards(Vector3::zero, Vector3::right, -0.5f), Vector3(-0.5f, 0.0f, 0.0f));
}

TEST(RotateTowardsTest, TurnsByAtMostTheStepAndLandsExactly) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    for (Quaternion to : {target, Quaternion{-target.x, -target.y, -target.z, -target.w}}) {
        Quaternion value = Quaternion::identity;
        float previousAngle = 90.0f;
        int steps = StepsToArrive(value, to, [&](Quaternion q) {
            Quaternion next = RotateTowards(q, to, 25.0f);
            EXPECT_LE(Quaternion::Angle(q, next), 25.0f + 1e-3f);
            // Must shrink strictly at every step. Turning the long way round would first raise the
            // angle from 90 to 115, which matters for the negated target.
            EXPECT_LT(Quaternion::Angle(next, to), previousAngle);
            previousAngle = Quaternion::Angle(next, to);
            return next;
        });
        // 25, 50, 75, then the remaining 15 degrees.
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(value, to);
        EXPECT_TRUE(Approximately(value, target));
    }
}

TEST(RotateTowardsTest, TakesTheNumberOfFramesItsSpeedImplies) {
    // 2 degrees per second, halved: 10 degrees take 10 s.
    const Quaternion to = Quaternion::Euler(10, 0, 0);
    Quaternion value = Quaternion::identity;
    int frames = 0;
    // Stops on an approximate match, so the last 0.16 degrees, nearly 10 frames at 1/60 degree
    // each, are not waited for: about 590 frames instead of 600.
    while (!Approximately(value, to) && frames < 10000) {
        value = RotateTowards(value, to, 1.0f / 60.0f);
        ++frames;
    }
    // Arrival counts from within about 0.16 degrees of the target.
    EXPECT_GE(frames, 580);
    EXPECT_LE(frames, 600);
}

TEST(ApproximatelyTest, ReachedTestsUseTheirTolerances) {
    EXPECT_TRUE(Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.0000095f}));
    EXPECT_FALSE(Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.000012f}));
    // The length of the difference counts, not each component: (6e-6, 6e-6) is 8.5e-6 long and
    // passes, while (8e-6, 8e-6) is 1.13e-5 long and fails although both components are below
    // 1e-5.
    EXPECT_TRUE(Approximately(Vector3{0, 0, 0}, Vector3{6e-6f, 6e-6f, 0}));
    EXPECT_FALSE(Approximately(Vector3{0, 0, 0}, Vector3{8e-6f, 8e-6f, 0}));

    // Alpha counts like the other channels: 9e-6 off is still equal, 2e-5 is not.
    EXPECT_TRUE(Approximately(Color{0.2f, 0.2f, 0.2f, 1}, Color{0.2f, 0.2f, 0.2f, 0.999991f}));
    EXPECT_FALSE(Approximately(Color{0.2f, 0.2f, 0.2f, 1}, Color{0.2f, 0.2f, 0.2f, 0.99998f}));

    // Turns whose half-angle cosine sits either side of 0.999999.
    auto turn = [](float cosHalf) {
        // The sine of the half-angle goes in x and the cosine in w, which gives a unit quaternion
        // turning about the x axis.
        return Quaternion{std::sqrt(1.0f - cosHalf * cosHalf), 0.0f, 0.0f, cosHalf};
    };
    EXPECT_TRUE(Approximately(Quaternion::identity, turn(0.9999995f)));
    EXPECT_FALSE(Approximately(Quaternion::identity, turn(0.999998f)));
    Quaternion q = turn(0.9999995f);
    EXPECT_TRUE(Approximately(Quaternion::identity, {-q.x, -q.y, -q.z, -q.w}));
}

}  // namespace
}  // namespace math_tests
}  // namespace tarnwick
