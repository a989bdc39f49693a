#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "gameplay/TapTargetCheck.h"
#include "gameplay/Tappable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Takes taps while its game lets it.
class Target : public Component, public Tappable {
public:
    bool takes = true;
    void Tapped() override {}
    bool TakesTapsNow() const override { return takes; }
};

// A camera at the origin looking along +z at a screen of 1080 x 1920; a box of one unit 5 units
// ahead, in the middle of the screen; the interface's event system, with a canvas to put
// panels on.
class TapTargetCheckTest : public InterfaceTest {
protected:
    TapTargetCheckTest() {
        camera.isMain = true;
        Create("Events").AddComponent<EventSystem>();
        Place(canvas, 0, 0, 1080, 1920);
        box.transform().SetPosition({0, 0, 5});
        box.AddComponent<BoxCollider>();
        target = &box.AddComponent<Target>();
    }

    std::vector<std::string> Faults() {
        if (!loaded_) Load();
        loaded_ = true;
        Step();
        std::vector<std::string> faults;
        TapTargetCheck::Faults(runtime, faults);
        return faults;
    }

    Camera& camera = Create("Camera").AddComponent<Camera>();
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& box = Create("Box");
    Target* target = nullptr;

private:
    bool loaded_ = false;
};

TEST_F(TapTargetCheckTest, ATargetCutByTheScreensEdgeIsNamedWhereItShows) {
    EXPECT_THAT(Faults(), IsEmpty());
    // Half beyond the left edge: the camera sees 5 units ahead about 1.6 units either side.
    box.transform().SetPosition({-1.6f, 0, 5});
    EXPECT_THAT(Faults(), ElementsAre(StartsWith("tap target cut by the screen's edge: 'Box' (")));
    // Wholly beyond it, or behind the camera, it waits for the camera to come round.
    box.transform().SetPosition({-8, 0, 5});
    EXPECT_THAT(Faults(), IsEmpty());
    box.transform().SetPosition({0, 0, -5});
    EXPECT_THAT(Faults(), IsEmpty());
}

TEST_F(TapTargetCheckTest, ATargetWhoseCentreTheInterfaceTakesIsNamed) {
    MakeImage("Bubble", canvas, 340, 760, 400, 400);
    EXPECT_THAT(Faults(),
                ElementsAre(StartsWith("tap target under the interface at its centre: 'Box' (")));
}

TEST_F(TapTargetCheckTest, WhatTakesNoTapNowOrUnderTheHeldGameIsNotLookedAt) {
    box.transform().SetPosition({-1.6f, 0, 5});
    target->takes = false;
    EXPECT_THAT(Faults(), IsEmpty());
    target->takes = true;
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_THAT(Faults(), IsEmpty());
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    runtime.SetHeld(true);
    EXPECT_THAT(Faults(), IsEmpty());
}

TEST_F(TapTargetCheckTest, ASphereIsReachedByTheBoxAroundIt) {
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject& ball = Create("Ball");
    ball.transform().SetPosition({1.6f, 0, 5});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Target>();
    EXPECT_THAT(Faults(), ElementsAre(StartsWith("tap target cut by the screen's edge: 'Ball' (")));
}

}  // namespace
}  // namespace tarnwick
