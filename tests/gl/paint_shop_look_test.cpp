#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "data/LevelReference.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/ColorManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SlotProperty.h"
#include "gl/support/DrawingTest.h"
#include "gl/support/Pixels.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "presentation/AnimationsManager.h"
#include "presentation/CameraHandle.h"
#include "support/ShippedGame.h"

namespace tarnwick {
namespace {

// The shipped paint shop as the player sees it, in a game saved while its first car is
// painted, drawn at a quarter of the screen's size on each side.
class PaintShopLookTest : public DrawingTest<ShippedGame> {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        DrawingTest<ShippedGame>::SetUp();
        if (IsSkipped()) return;
        LoadShipped();
        world.settings.SetString("CurrentCar", "0,0");
        world.settings.SetInt("Garage0", 0);
        Load();
        director = AnimationsManager::Instance();
        ASSERT_NE(director, nullptr);
        StepUntil([&] { return director->containers[0]->myCollider->enabled(); });
        StepUntil([] { return CameraHandle::Instance()->runningRoutineCount() == 0; });
        car = runtime.scene().FindObjectOfType<LevelManager>()->currentLevelReferenceSO;
    }

    void StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 60 * 60 && !done(); ++frame)
            Step();
        ASSERT_TRUE(done()) << "not within a minute";
    }

    // The frame's pixels where the main camera shows these points of the world.
    std::vector<Color> SeenAt(const Texture& frame, const std::vector<Vector3>& points) {
        const Camera& camera = *Camera::main(runtime);
        std::vector<Color> seen;
        for (const Vector3& point : points) {
            const Vector3 at = camera.WorldToScreenPoint(point);
            const Vector2 screen = camera.screenSize();
            if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) continue;
            seen.push_back(Pixels::At(frame, at.x / screen.x, at.y / screen.y));
        }
        return seen;
    }

    // The middles of the mesh's triangles that face the camera, in the world.
    std::vector<Vector3> FacingPoints(const GameObject& object, const Mesh& mesh) {
        const Vector3 eye = Camera::main(runtime)->transform().position();
        std::vector<Vector3> points;
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            Vector3 corner[3];
            for (int k = 0; k < 3; ++k)
                corner[k] = object.transform().TransformPoint(mesh.vertices[mesh.triangles[i + k]]);
            const Vector3 middle = (corner[0] + corner[1] + corner[2]) * (1.0f / 3.0f);
            const Vector3 normal = Vector3::Cross(corner[1] - corner[0], corner[2] - corner[0]);
            if (std::abs(Vector3::Dot(normal.Normalized(), (eye - middle).Normalized())) > 0.5f)
                points.push_back(middle);
        }
        return points;
    }

    // The share of the pixels that show the colour: its hue (within 15 degrees) and at least
    // that much of its saturation.
    static float ShareShowing(const std::vector<Color>& pixels, const ColorSO& color,
                              float saturation = 0.75f) {
        int showing = 0;
        for (const Color& pixel : pixels) {
            const float off = std::abs(Pixels::Hue(pixel) - color.hue);
            const bool hue = std::min(off, 360.0f - off) < 15.0f;
            showing += hue && Pixels::Saturation(pixel) > color.saturaion * saturation ? 1 : 0;
        }
        return pixels.empty() ? 0.0f : static_cast<float>(showing) / pixels.size();
    }

    // The body sprayed all over in the colour, as the car gun leaves it.
    void SprayTheBody(const ColorSO& color) {
        Material& body = *runtime.scene().FindObjectOfType<CarSprayPainter>(true)->fillMat;
        ColorManager::NormalCopy(color, body, 3);
        body.SetFloat(SlotProperty("_SprayPosition", 3), CarSprayPainter::kEndSprayPos);
    }

    const ColorSO& Named(const char* name) {
        const ColorSO* color = content.FindColor(name);
        EXPECT_NE(color, nullptr) << name;
        return *color;
    }

    AnimationsManager* director = nullptr;
    LevelReference* car = nullptr;
};

// Nothing stands between the camera and the car that would wash its paint out: seen from the
// body's viewpoint, the car sprayed crimson shows crimson.
TEST_F(PaintShopLookTest, TheSprayedBodyShowsItsOwnColour) {
    const ColorSO& crimson = Named("Crimson");
    SprayTheBody(crimson);
    Step();
    const std::unique_ptr<Texture> frame = Capture(kWidth, kHeight);
    ASSERT_NE(frame, nullptr);
    const GameObject& body = *car->_carTemplate;
    const std::vector<Color> pixels =
        SeenAt(*frame, FacingPoints(body, *body.GetComponent<MeshRenderer>()->mesh));
    ASSERT_GT(pixels.size(), 100u);
    EXPECT_GT(ShareShowing(pixels, crimson), 0.8f);
}

// A can shows the colour the menu puts on it, on its label, through the soft glow round it.
TEST_F(PaintShopLookTest, ACanShowsTheColourChosenForIt) {
    const ColorSO& ocean = Named("Ocean");
    const ColorContainer& can = *director->containers[1];
    ColorManager::ContainerCopy(ocean, *can.myMat, 3);
    Step();
    const std::unique_ptr<Texture> frame = Capture(kWidth, kHeight);
    ASSERT_NE(frame, nullptr);
    const std::vector<Color> label = SeenAt(
        *frame,
        FacingPoints(can.gameObject(), *can.gameObject().GetComponent<MeshRenderer>()->mesh));
    ASSERT_GT(label.size(), 10u);
    EXPECT_GT(ShareShowing(label, ocean, 0.4f), 0.6f);
}

// Once the body is done the film comes onto the car, but until a sticker is chosen it has no
// picture: the car's side shows its paint, not a blank patch.
TEST_F(PaintShopLookTest, TheFilmShowsNothingBeforeAStickerIsChosen) {
    const ColorSO& crimson = Named("Crimson");
    SprayTheBody(crimson);
    EventManager::TriggerEvent(EventNames::FinishedSprayingCar);
    StepUntil([] { return CameraHandle::Instance()->runningRoutineCount() == 0; });
    Step(60);
    const GameObject& film = *car->_carAnimatedRightSideTemplate;
    const auto* sheet = film.GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->gameObject().activeInHierarchy());
    const std::unique_ptr<Texture> frame = Capture(kWidth, kHeight);
    ASSERT_NE(frame, nullptr);
    const std::vector<Color> pixels =
        SeenAt(*frame, FacingPoints(sheet->gameObject(), *sheet->mesh));
    ASSERT_GT(pixels.size(), 20u);
    EXPECT_GT(ShareShowing(pixels, crimson), 0.9f);
}

}  // namespace
}  // namespace tarnwick
