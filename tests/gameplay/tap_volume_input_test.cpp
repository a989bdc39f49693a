#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "gameplay/TapVolumeInput.h"
#include "gameplay/Tappable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes its name into the test's list each time it is tapped.
class TapCounter : public Component, public Tappable {
public:
    std::vector<std::string>* taps = nullptr;
    std::string label;

    void Tapped() override { taps->push_back(label); }
};

// A camera at the origin looking along +z; a box 5 units ahead in the middle of the screen and
// a sphere behind it; a button over the lower half of the screen (below pixel row 960).
class TapVolumeInputTest : public InterfaceTest {
protected:
    TapVolumeInputTest() {
        Create("TapVolumeInput").AddComponent<TapVolumeInput>();
        camera.isMain = true;
        box.transform().SetPosition({0, 0, 5});
        box.AddComponent<BoxCollider>();
        Counter(box, "box first");
        Counter(box, "box second");
        sphere.transform().SetPosition({0, 0, 9});
        sphere.AddComponent<SphereCollider>();
        Counter(sphere, "sphere");
        GameObject& canvas = MakeCanvas("Canvas");
        Place(canvas, 0, 0, 1080, 1920);
        button = &MakeImage("Button", canvas, 0, 0, 1080, 900).gameObject();
        Load();
        Step();
    }

    void Counter(GameObject& object, std::string label) {
        TapCounter& counter = object.AddComponent<TapCounter>();
        counter.taps = &taps;
        counter.label = std::move(label);
    }

    static constexpr Vector2 kMiddle{540, 960};

    Camera& camera = Create("Camera").AddComponent<Camera>();
    GameObject& box = Create("Box");
    GameObject& sphere = Create("Sphere");
    GameObject* button = nullptr;
    std::vector<std::string> taps;
};

TEST_F(TapVolumeInputTest, APressTellsEveryReceiverOfTheNearestVolumeOnce) {
    world.input.Press(kMiddle).Hold(10).Lift();
    Step(12);
    EXPECT_THAT(taps, ElementsAre("box first", "box second"));

    // A new press is a new tap; with the box untappable the sphere behind it takes it.
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    world.input.Press(kMiddle).Lift();
    Step(2);
    EXPECT_THAT(taps, ElementsAre("box first", "box second", "sphere"));
}

TEST_F(TapVolumeInputTest, APressBesideTheVolumesOrSlidingOntoThemTapsNothing) {
    world.input.Press({100, 1800}).Lift();
    Step(2);
    world.input.Press({100, 1800}).MoveTo(kMiddle, 5).Lift();
    Step(7);
    EXPECT_THAT(taps, IsEmpty());
}

TEST_F(TapVolumeInputTest, AnInterfaceElementOverTheVolumeTakesTheTap) {
    button->GetComponent<RectTransform>()->sizeDelta = {1080, 1200};
    Step();
    world.input.Press(kMiddle).Lift();
    Step(2);
    EXPECT_THAT(taps, IsEmpty());

    button->SetActive(false);
    world.input.Press(kMiddle).Lift();
    Step(2);
    EXPECT_THAT(taps, ElementsAre("box first", "box second"));
}

TEST_F(TapVolumeInputTest, WithoutAMainCameraTapsAreNotSeenAndThatIsSaidOnce) {
    camera.SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
        world.input.Press(kMiddle).Lift();
        Step(2);
    }
    EXPECT_THAT(taps, IsEmpty());
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("no main camera"));

    camera.SetEnabled(true);
    world.input.Press(kMiddle).Lift();
    Step(2);
    EXPECT_THAT(taps, ElementsAre("box first", "box second"));
}

}  // namespace
}  // namespace tarnwick
