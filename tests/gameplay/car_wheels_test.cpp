#include <cmath>
#include <numbers>

#include <gmock/gmock.h>

#include "gameplay/CarWheels.h"
#include "platform/scene/GameObject.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

constexpr float kRadius = 0.5f;
constexpr float kTurn = 2.0f * std::numbers::pi_v<float> * kRadius;  // one turn of road

// A car facing +X on a base, with two wheels; the test moves the base as the exit does.
class CarWheelsTest : public SceneTest {
protected:
    CarWheelsTest() {
        car.transform().SetLocalPosition({0, 0, 0});
        front.transform().SetLocalPosition({1.5f, kRadius, -1});
        rear.transform().SetLocalPosition({-1.5f, kRadius, -1});
        rear.transform().SetLocalEulerAngles({0, 0, 10});  // a rest pose of its own
        wheels.wheels = {&front.transform(), &rear.transform()};
        wheels.radius = kRadius;
        Load();
        Step();
    }

    // Moves the base by `by` over `frames` frames.
    void Drive(Vector3 by, int frames) {
        const Vector3 from = base.transform().localPosition();
        for (int i = 1; i <= frames; ++i) {
            base.transform().SetLocalPosition(from + by * (static_cast<float>(i) / frames));
            Step();
        }
    }

    // Where the top of a wheel's rim points, in the car's space.
    Vector3 Top(GameObject& wheel) const {
        return car.transform().InverseTransformPoint(wheel.transform().TransformPoint({0, 1, 0})) -
               wheel.transform().localPosition();
    }

    GameObject& base = Create("Base");
    GameObject& car = Create("Car", &base.transform());
    GameObject& front = Create("Wheel Front", &car.transform());
    GameObject& rear = Create("Wheel Rear", &car.transform());
    CarWheels& wheels = car.AddComponent<CarWheels>();
};

TEST_F(CarWheelsTest, DrivingForwardRollsTheTopOfEveryWheelForwardByTheDistanceOverTheRadius) {
    Drive({kTurn / 4, 0, 0}, 10);  // a quarter turn
    EXPECT_NEAR(wheels.turned(), 90.0f, 1e-2f);
    const Vector3 top = Top(front);
    EXPECT_NEAR(top.x, 1.0f, 1e-4f);
    EXPECT_NEAR(top.y, 0.0f, 1e-4f);
    // The rear wheel turned as far from its own rest pose.
    const Quaternion expected =
        Quaternion::Euler({0, 0, 10}) * Quaternion::AngleAxis(-90.0f, Vector3::forward);
    EXPECT_GT(std::abs(Quaternion::Dot(rear.transform().localRotation(), expected)), 0.99999f);
}

TEST_F(CarWheelsTest, AWholeTurnOfRoadBringsTheWheelsBackAndReversingTurnsThemBack) {
    Drive({kTurn, 0, 0}, 30);
    EXPECT_NEAR(Top(front).y, 1.0f, 1e-3f);
    Drive({-kTurn / 4, 0, 0}, 10);
    EXPECT_NEAR(wheels.turned(), 270.0f, 1e-2f);
    EXPECT_NEAR(Top(front).x, -1.0f, 1e-3f);
}

TEST_F(CarWheelsTest, TurningFacingTheOtherWayAndRisingFollowTheCarsOwnLength) {
    // Facing -Z after a quarter turn of the base, a move along -Z is forward.
    base.transform().SetLocalEulerAngles({0, 90, 0});
    Step();
    EXPECT_EQ(wheels.turned(), 0.0f);  // turned on the spot
    Drive({0, 2, 0}, 10);              // lifted
    EXPECT_EQ(wheels.turned(), 0.0f);
    Drive({0, 0, -kTurn / 2}, 10);
    EXPECT_NEAR(wheels.turned(), 180.0f, 1e-2f);
}

TEST_F(CarWheelsTest, AJumpIsNotRolledAndAMissingWheelIsSaidOnce) {
    base.transform().SetLocalPosition({0, 0, 0});
    Drive({100, 0, 0}, 1);
    EXPECT_EQ(wheels.turned(), 0.0f);
    runtime.scene().Destroy(rear);
    Drive({kTurn / 4, 0, 0}, 10);
    EXPECT_NEAR(wheels.turned(), 90.0f, 1e-2f);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tarnwick
