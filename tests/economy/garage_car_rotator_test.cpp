#include <gmock/gmock.h>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "economy/GarageCarRotator.h"
#include "gameplay/InputHandler.h"
#include "platform/math/Stepping.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

// The shop's preview car on its turntable, the touch input and the bus; nothing of the
// interface covers the screen.
class GarageCarRotatorTest : public InterfaceTest {
protected:
    GarageCarRotatorTest() {
        Create("EventManager").AddComponent<EventManager>();
        Create("InputHandler").AddComponent<InputHandler>();
        car = &Create("Preview Car").transform();
        rotator = &Create("Turntable").AddComponent<GarageCarRotator>();
        rotator->objectToRotate = car;
        rotator->rotationSpeed = 0.5f;
        Load();
        Step();
    }

    // A drag of 60 pixels to the right over three frames, then the lift.
    void Drag() {
        world.input.Press({400, 900}).MoveTo({460, 900}, 3).Lift();
        Step(6);
    }

    Transform* car = nullptr;
    GarageCarRotator* rotator = nullptr;
};

TEST_F(GarageCarRotatorTest, TheCarTurnsByTheDragOnlyWhileTheShopIsOpen) {
    Drag();
    EXPECT_TRUE(Approximately(car->localRotation(), Quaternion::identity));

    EventManager::TriggerEvent(EventNames::OpenShop);
    EXPECT_TRUE(rotator->canRotate);
    Drag();
    // 60 pixels to the right at half a degree a pixel: 30 degrees the negative way.
    EXPECT_TRUE(Approximately(car->localRotation(), Quaternion::Euler(0, -30, 0)))
        << car->localEulerAngles();

    EventManager::TriggerEvent(EventNames::TakeMeBackToTheGarage);
    EXPECT_FALSE(rotator->canRotate);
    Drag();
    EXPECT_TRUE(Approximately(car->localRotation(), Quaternion::Euler(0, -30, 0)));
}

TEST_F(GarageCarRotatorTest, WithoutACarNothingTurnsAndNothingBreaks) {
    rotator->objectToRotate = nullptr;
    EventManager::TriggerEvent(EventNames::OpenShop);
    Drag();
    EXPECT_TRUE(world.log.lines().empty());
}

}  // namespace
}  // namespace tarnwick
