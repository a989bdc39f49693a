/*
 * Checks how a billboard turns its object towards the main camera, and that it leaves the object
 * alone when it has nothing to face. The fixture pairs a camera rig with a sign at z = 5. Each
 * test changes that scene before loading it, so a missing rig or main camera is missing from the
 * first frame on. Those two tests step three frames to show that the warning is not repeated.
 */
#include <gtest/gtest.h>

#include "gameplay/BillBoard.h"
#include "platform/math/Stepping.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "presentation/CameraHandle.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

// Moves its object in Update, before the billboards turn.
class Mover : public Component {
public:
    Vector3 to;

protected:
    void Update() override { transform().SetPosition(to); }
};

class BillBoardTest : public SceneTest {
protected:
    BillBoardTest() {
        camera.isMain = true;
        rigObject.AddComponent<CameraHandle>();
        sign.transform().SetPosition({0, 0, 5});
        sign.AddComponent<BillBoard>();
    }

    GameObject& rigObject = Create("Camera Rig");
    Camera& camera = rigObject.AddComponent<Camera>();
    GameObject& sign = Create("Price Sign");
};

TEST_F(BillBoardTest, FacesTheCameraWhereItStandsAtTheEndOfTheFrameAndStaysUpright) {
    Mover& mover = rigObject.AddComponent<Mover>();
    mover.to = {5, 3, 5};
    Load();
    Step();
    const Vector3 towards = (Vector3(5, 3, 5) - sign.transform().position()).Normalized();
    ExpectNear(sign.transform().forward(), towards, 1e-5f);
    // The camera stands above the sign, so forward is about (0.86, 0.51, 0) and the up axis must
    // tilt with it. Upright here means without roll: the right axis stays level.
    EXPECT_NEAR(Vector3::Dot(sign.transform().right(), Vector3::up), 0.0f, 1e-5f);

    mover.to = {0, 0, -10};
    Step();
    // The camera is now level with the sign, 15 units in front of it, so nothing tilts.
    ExpectNear(sign.transform().forward(), {0, 0, -1}, 1e-5f);
    ExpectNear(sign.transform().up(), Vector3::up, 1e-5f);
}

TEST_F(BillBoardTest, WithoutARigItKeepsItsTurnAndSaysSoOnce) {
    runtime.scene().Destroy(rigObject);
    sign.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    Load();
    Step(3);
    EXPECT_TRUE(Approximately(sign.transform().rotation(), Quaternion::Euler(0, 45, 0)));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("Price Sign: no camera rig"));
}

TEST_F(BillBoardTest, WithoutAMainCameraItKeepsItsTurn) {
    camera.isMain = false;
    sign.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    Load();
    Step(3);
    EXPECT_TRUE(Approximately(sign.transform().rotation(), Quaternion::Euler(0, 45, 0)));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("no main camera"));
}

}  // namespace
}  // namespace tarnwick
