#include <gtest/gtest.h>

#include <cstdlib>

#include "data/ColorSO.h"
#include "gameplay/ColorManager.h"
#include "gameplay/SlotProperty.h"
#include "gl/support/CarBody.h"
#include "gl/support/DrawingTest.h"
#include "gl/support/GoldenImage.h"
#include "gl/support/Pixels.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/SceneTest.h"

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
        car = &Create("Car");
        car->transform().SetRotation(Quaternion::Euler(0, -25, 0));
        MeshRenderer& renderer = car->AddComponent<MeshRenderer>();
        renderer.mesh = &body;
        renderer.sharedMaterials = {&paint};
        crimson.hue = 350;
        crimson.saturaion = 0.9f;
        crimson.value = 0.9f;
        ocean.hue = 210;
        ocean.saturaion = 0.8f;
        ocean.value = 0.85f;
    }

    // The colour in the slot, carried along the sweep as far as the gun has come.
    void Spray(const ColorSO& color, int slot, float position) {
        ColorManager::NormalCopy(color, paint, slot);
        paint.SetFloat(SlotProperty("_SprayPosition", slot), position);
    }

    Mesh body = CarBody::Make();
    Material paint{"Paint", "Car Body"};
    ColorSO crimson;
    ColorSO ocean;
    Camera* camera = nullptr;
    GameObject* car = nullptr;
};

TEST_F(PaintDrawingTest, ACarSprayedHalfWayInTwoColours) {
    Spray(crimson, 3, -10.0f);
    Spray(ocean, 2, -12.0f);
    Load();
    Step();
    auto frame = Capture(120, 160);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(GoldenImage::Matches(*frame, "sprayed_car"));
    EXPECT_EQ(world.log.lines().size(), 0u);
}

// Seen square from its side, the car's front (where the sweep starts) to the right.
TEST_F(PaintDrawingTest, HalfTheBodySprayedShowsTheHueThereAndThePrimerBeyond) {
    car->transform().SetRotation(Quaternion::identity);
    camera->transform().SetPosition({0, 0.4f, -10});
    camera->transform().SetRotation(Quaternion::identity);
    // Half way from the sweep's start (-8) to its end (-16).
    Spray(ocean, 3, -12.0f);
    Load();
    Step();
    auto frame = Capture(160, 120);
    ASSERT_NE(frame, nullptr);
    // The row through the lower body, from the car's back end to its front end.
    const int row = frame->height() / 2;
    const Color background = frame->Pixel(0, row);
    int first = -1, last = -1;
    for (int x = 0; x < frame->width(); ++x) {
        if (!Pixels::Near(frame->Pixel(x, row), background)) {
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GT(last - first, frame->width() / 3) << "the car does not cross the frame";
    const int middle = (first + last) / 2, margin = (last - first) / 10;
    for (int x = first + 1; x < last; ++x) {
        if (std::abs(x - middle) < margin) continue;
        const Color pixel = frame->Pixel(x, row);
        SCOPED_TRACE(testing::Message() << "x " << x << " of " << first << " to " << last);
        if (x > middle) {
            EXPECT_NEAR(Pixels::Hue(pixel), ocean.hue, 12.0f);
            EXPECT_GT(Pixels::Saturation(pixel), 0.5f);
        } else {
            EXPECT_LT(Pixels::Saturation(pixel), 0.1f);
        }
    }
    EXPECT_EQ(world.log.lines().size(), 0u);
}

}  // namespace
}  // namespace tarnwick
