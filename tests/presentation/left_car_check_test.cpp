#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "presentation/LeftCarCheck.h"
#include "support/ScenePath.h"
#include "support/ShippedGame.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The shipped game saved between cars: it starts on the garage screen, the last car gone, its
// laser trail markers switched off and parked under the floor, its trail faded out.
class LeftCarCheckTest : public ShippedGame {
protected:
    void SetUp() override {
        LoadShipped();
        world.settings.SetString("CurrentCar", "0,-1");
        world.settings.SetInt("Garage0", 0);
        Load();
        Step(30);
    }

    std::vector<std::string> Faults() {
        Step();
        std::vector<std::string> faults;
        LeftCarCheck::Faults(runtime, faults);
        return faults;
    }

    // A world point under a point of the 1080 x 1920 screen, in front of the floor.
    Vector3 Under(Vector2 screen) {
        return Camera::main(runtime)->ScreenPointToRay({screen.x, screen.y, 0}).GetPoint(6);
    }

    // A marker left showing where the last cut dropped it: switched on, and in a colour that
    // has not faded.
    Transform& LeftMarker(int number) {
        GameObject& marker = *AtPath(
            runtime.scene(), "Paint Shop/Laser Trail Markers/Marker " + std::to_string(number));
        marker.SetActive(true);
        marker.GetComponent<MeshRenderer>()->material(0)->SetColor("_Color", {1, 0.55f, 0.1f, 1});
        return marker.transform();
    }

    // Between the shop and the treasure-room buttons, nothing of the interface lies.
    const Vector2 free{540, 150};
    // The shop button, an opaque panel.
    const Vector2 underTheShopButton{200, 150};
};

TEST_F(LeftCarCheckTest, MarkersOfTheLastCarInSightOfTheGarageAreLeftoversOutOfSightNot) {
    EXPECT_THAT(Faults(), IsEmpty());
    LeftMarker(1).SetPosition(Under(free));
    LeftMarker(2).SetPosition(Under(free) + Vector3{0.1f, 0, 0});
    LeftMarker(3).SetPosition(Under(underTheShopButton));
    EXPECT_THAT(Faults(),
                ElementsAre(StartsWith("left on the garage screen by the last car: its laser trail "
                                       "markers, 2 parts of 'Paint Shop/Laser Trail Markers' (")));
    // In the paint shop the trail is the car's own.
    EventManager::TriggerEvent(EventNames::DisableGarageDisplay);
    EXPECT_THAT(Faults(), IsEmpty());
}

TEST_F(LeftCarCheckTest, TheTrailCountsOnceItShowsAgain) {
    LineRenderer& trail =
        *AtPath(runtime.scene(), "Paint Shop/Laser Trail")->GetComponent<LineRenderer>();
    trail.SetPositions(std::vector<Vector3>{Under(free), Under(free) + Vector3{0.5f, 0, 0}});
    // Faded out after the cut, as the level leaves it.
    EXPECT_THAT(Faults(), IsEmpty());
    trail.material(0)->SetColor("_Color", {1, 0.55f, 0.1f, 1});
    EXPECT_THAT(Faults(),
                ElementsAre(StartsWith("left on the garage screen by the last car: its "
                                       "laser trail, 1 part of 'Paint Shop/Laser Trail' (")));
}

}  // namespace
}  // namespace tarnwick
