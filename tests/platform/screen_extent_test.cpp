#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/SceneBoxes.h"
#include "platform/render/ScreenExtent.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

// A camera at the origin looking along +z, 90 degrees high, on a square screen 1000 wide: a
// point as far off the axis as it is in front lies on the screen's edge.
class ScreenExtentTest : public SceneTest {
protected:
    ScreenExtentTest() {
        camera.fieldOfView = 90;
        camera.SetScreenSize({1000, 1000});
    }

    MeshRenderer& BoxAt(const std::string& name, Vector3 position, Mesh& mesh) {
        GameObject& object = Create(name);
        object.transform().SetPosition(position);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = &mesh;
        renderer.sharedMaterials = {&paint};
        return renderer;
    }

    // Loads the scene the first time.
    std::optional<Rect> Shown(const MeshRenderer& renderer) {
        if (!loaded_) Load();
        loaded_ = true;
        return ScreenExtent::Of(renderer, camera);
    }

    Camera& camera = Create("Camera").AddComponent<Camera>();
    Mesh cube = BoxMesh({2, 2, 2});
    Material paint{"Paint", "Lit"};

private:
    bool loaded_ = false;
};

void ExpectShown(const std::optional<Rect>& shown, Rect expected) {
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(shown->x, expected.x, 0.1f);
    EXPECT_NEAR(shown->y, expected.y, 0.1f);
    EXPECT_NEAR(shown->width, expected.width, 0.1f);
    EXPECT_NEAR(shown->height, expected.height, 0.1f);
}

TEST_F(ScreenExtentTest, ABoxInFrontShowsWhereItsNearFaceProjectsCutToTheScreen) {
    // Its near face, 9 in front, reaches 1 / 9 of the half screen off the middle.
    MeshRenderer& middle = BoxAt("Middle", {0, 0, 10}, cube);
    MeshRenderer& edge = BoxAt("Edge", {10, 0, 10}, cube);
    ExpectShown(Shown(middle), {444.44f, 444.44f, 111.11f, 111.11f});
    // Past the right edge: from its far face's left edge at 9 / 11 to the screen's edge.
    ExpectShown(Shown(edge), {909.09f, 444.44f, 90.91f, 111.11f});
}

TEST_F(ScreenExtentTest, NothingShowsBehindTheCameraOffTheScreenDisabledOrSeeThrough) {
    MeshRenderer& behind = BoxAt("Behind", {0, 0, -10}, cube);
    MeshRenderer& aside = BoxAt("Aside", {50, 0, 10}, cube);
    MeshRenderer& off = BoxAt("Off", {0, 0, 10}, cube);
    off.SetEnabled(false);
    MeshRenderer& faded = BoxAt("Faded", {0, 0, 10}, cube);
    Material clear("Clear", "Lit");
    clear.SetColor("_BaseColor", {1, 1, 1, 0});
    faded.sharedMaterials = {&clear};
    EXPECT_FALSE(Shown(behind));
    EXPECT_FALSE(Shown(aside));
    EXPECT_FALSE(Shown(off));
    EXPECT_FALSE(Shown(faded));
}

TEST_F(ScreenExtentTest, ALineShowsAlongItsPointsUnlessItIsClear) {
    LineRenderer& line = Create("Trail").AddComponent<LineRenderer>();
    line.sharedMaterials = {&paint};
    line.SetPositions(std::vector<Vector3>{{-1, 0, 10}, {1, 0, 10}});
    Load();
    ExpectShown(ScreenExtent::Of(line, camera), {450, 500, 100, 0});
    line.color.a = 0;
    EXPECT_FALSE(ScreenExtent::Of(line, camera));
}

TEST_F(ScreenExtentTest, AnOpaqueBoxOfTheSceneHidesWhatLiesBehindItButNotWhatItHolds) {
    Mesh wall = BoxMesh({20, 20, 1});
    Mesh room = BoxMesh({200, 200, 200});
    MeshRenderer& hidden = BoxAt("Behind The Wall", {0, 0, 10}, cube);
    BoxAt("Wall", {0, 0, 5}, wall);
    // The camera stands inside the room, which hides nothing in it.
    BoxAt("Room", {0, 0, 0}, room);
    MeshRenderer& before = BoxAt("Before The Wall", {0, 0, 3}, cube);
    Load();
    SceneBoxes boxes;
    boxes.Collect(runtime, {&hidden.gameObject(), &before.gameObject()});
    EXPECT_FALSE(ScreenExtent::Of(hidden, camera, &boxes));
    EXPECT_TRUE(ScreenExtent::Of(hidden, camera));
    EXPECT_TRUE(ScreenExtent::Of(before, camera, &boxes));
    // A see-through wall hides nothing.
    Material glass("Glass", "Lit");
    glass.SetRenderQueue(Material::kFirstBlendedQueue);
    for (MeshRenderer* each : runtime.scene().FindObjectsOfType<MeshRenderer>()) {
        if (each->mesh == &wall) each->sharedMaterials = {&glass};
    }
    boxes.Collect(runtime, {&hidden.gameObject(), &before.gameObject()});
    EXPECT_TRUE(ScreenExtent::Of(hidden, camera, &boxes));
}

}  // namespace
}  // namespace tarnwick
