#include <gtest/gtest.h>

#include "data/ColorSO.h"
#include "gameplay/ColorManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "gl/support/CarBody.h"
#include "support/SceneTest.h"
#include "gl/support/DrawingTest.h"
#include "gl/support/GoldenImage.h"
#include "gl/support/Pixels.h"

namespace tarnwick {
namespace {

class PaintDrawingTest : public DrawingTest<SceneTest> {
protected:
    PaintDrawingTest() {
        GameObject& eye = Create("Camera");
        eye.transform().SetPosition({0, 3.2f, -10});
        eye.transform().SetRotation(Quaternion::Euler(16, 0, 0));
        camera = &eye.AddComponent<Camera>();
        camera->isMain = true;
        camera->fieldOfView = 45;
        camera->backgroundColor = {0.16f, 0.18f, 0.22f, 1};
        GameObject& car = Create("Car");
        car.transform().SetRotation(Quaternion::Euler(0, -25, 0));
        MeshRenderer& renderer = car.AddComponent<MeshRenderer>();
        renderer.mesh = &body;
        renderer.sharedMaterials = {&paint};
        crimson.hue = 350;
        crimson.saturaion = 0.9f;
        crimson.value = 0.9f;
        ocean.hue = 210;
        ocean.saturaion = 0.8f;
        ocean.value = 0.85f;
    }

    Mesh body = CarBody::Make();
    Material paint{"Paint", "Car Body"};
    ColorSO crimson;
    ColorSO ocean;
    Camera* camera = nullptr;
};

TEST_F(PaintDrawingTest, ACarSprayedHalfWayInTwoColours) {
    ColorManager::NormalCopy(crimson, paint, 3);
    paint.SetFloat("_SprayPosition3", -10.0f);
    ColorManager::NormalCopy(ocean, paint, 2);
    paint.SetFloat("_SprayPosition2", -12.0f);
    Load();
    Step();
    auto frame = Capture(120, 160);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(GoldenImage::Matches(*frame, "sprayed_car"));
    EXPECT_EQ(world.log.lines().size(), 0u);
}

}  // namespace
}  // namespace tarnwick
