#include <gtest/gtest.h>

#include <cstdlib>

#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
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
#include "platform/render/Texture.h"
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

    // The car seen square from its side (the front, +x, to the right), from this point.
    void LookFromTheSide(Vector3 eye) {
        car->transform().SetRotation(Quaternion::identity);
        camera->transform().SetPosition(eye);
        camera->transform().SetRotation(Quaternion::identity);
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

// Along a row of the frame, where the car crosses it: the colour's hue on the front half
// (to the right) and the primer on the back half, leaving out a tenth around the middle and at
// each end, where a rounded nose catches the light.
void ExpectFrontHalfSprayed(const Texture& frame, int row, const ColorSO& color) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const Color background = frame.Pixel(0, row);
    int first = -1, last = -1;
    for (int x = 0; x < frame.width(); ++x) {
        if (!Pixels::Near(frame.Pixel(x, row), background)) {
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GT(last - first, frame.width() / 3) << "the car does not cross the frame";
    const int middle = (first + last) / 2, margin = (last - first) / 10;
    for (int x = first + margin; x <= last - margin; ++x) {
        if (std::abs(x - middle) < margin) continue;
        const Color pixel = frame.Pixel(x, row);
        SCOPED_TRACE(testing::Message() << "x " << x << " of " << first << " to " << last);
        if (x > middle) {
            EXPECT_NEAR(Pixels::Hue(pixel), color.hue, 12.0f);
            EXPECT_GT(Pixels::Saturation(pixel), 0.5f);
        } else {
            EXPECT_LT(Pixels::Saturation(pixel), 0.1f);
        }
    }
}

// Seen square from its side, the car's front (where the sweep starts) to the right.
TEST_F(PaintDrawingTest, HalfTheBodySprayedShowsTheHueThereAndThePrimerBeyond) {
    LookFromTheSide({0, 0.4f, -10});
    // Half way from the sweep's start (-8) to its end (-16).
    Spray(ocean, 3, -12.0f);
    Load();
    Step();
    auto frame = Capture(160, 120);
    ASSERT_NE(frame, nullptr);
    ExpectFrontHalfSprayed(*frame, frame->height() / 2, ocean);
    EXPECT_EQ(world.log.lines().size(), 0u);
}

// The shipped saloon's body in place of the test's own.
class ShippedSaloonPaintTest : public PaintDrawingTest {
protected:
    void SetUp() override {
        PaintDrawingTest::SetUp();
        if (IsSkipped()) return;
        ContentLoader(TARNWICK_ASSETS_DIR).LoadData(content);
        Mesh* saloon = content.Find<Mesh>("Saloon Body");
        ASSERT_NE(saloon, nullptr);
        car->GetComponent<MeshRenderer>()->mesh = saloon;
    }

    ContentRegistry content{world.settings};
};

// A shipped model keeps its sides, roof and ends in places of their own on its texture (the
// sticker areas need the sides'); the sweep still runs along the car, over the roof as well.
TEST_F(ShippedSaloonPaintTest, AShippedModelSprayedHalfWayShowsTheHueOnItsFrontHalfRoofIncluded) {
    LookFromTheSide({0, 0.8f, -11});
    Spray(ocean, 3, -12.0f);
    Load();
    Step();
    auto frame = Capture(160, 120);
    ASSERT_NE(frame, nullptr);
    // Where the car is, down the frame's middle column: a row through the lower body, and one
    // just under the roof line.
    const int column = frame->width() / 2;
    const Color background = frame->Pixel(column, 0);
    int top = -1, bottom = -1;
    for (int y = 0; y < frame->height(); ++y) {
        if (Pixels::Near(frame->Pixel(column, y), background)) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    ASSERT_GT(bottom - top, 10) << "the car is not in the frame";
    ExpectFrontHalfSprayed(*frame, top + (bottom - top) * 3 / 4, ocean);
    ExpectFrontHalfSprayed(*frame, top + 3, ocean);
}

// Sprayed to the sweep's end, the body is painted to its very back, the flat rear included.
TEST_F(ShippedSaloonPaintTest, AShippedModelSprayedToTheEndIsPaintedOnItsRear) {
    // The rear (the body's smallest x) turned towards the camera.
    car->transform().SetRotation(Quaternion::Euler(0, -90, 0));
    camera->transform().SetPosition({0, 0.8f, -9});
    camera->transform().SetRotation(Quaternion::identity);
    Spray(ocean, 3, -16.0f);
    Load();
    Step();
    auto frame = Capture(120, 120);
    ASSERT_NE(frame, nullptr);
    const Color rear = frame->Pixel(60, 55);
    EXPECT_NEAR(Pixels::Hue(rear), ocean.hue, 12.0f);
    EXPECT_GT(Pixels::Saturation(rear), 0.5f);
}

}  // namespace
}  // namespace tarnwick
