/*
 * Checks how RenderList turns a loaded scene into items and an order to draw them in. The fixture
 * places seven renderers and a main camera, and the tests alter that scene, call Build(runtime)
 * and read the result. An item holds the plain values, while its materials, points and bones are
 * fetched from the list by passing the item back. Tests look an item up by its origin, so the
 * seven renderers need origins that differ. After changing the scene, a test builds again before
 * it reads.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using Kind = RenderItem::Kind;

// A small paint shop seen by a camera at the origin looking along +z: the car body and a
// canister (opaque), two decal sprites (blended), the laser beam in world space and a trail
// drawn in its object's space, and a sticker film on two bones.
class RenderListTest : public SceneTest {
protected:
    // The components already exist here, because the member initialisers further down run before
    // this body. Load comes last, so the scene is loaded with its meshes, materials and positions
    // in place.
    RenderListTest() {
        glow.SetRenderQueue(Material::kTransparentQueue);
        camera.isMain = true;
        camera.SetScreenSize({1080, 1920});

        Place(body, {0, 0, 10}).mesh = &carMesh;
        body.sharedMaterials = {&paint, &glass};
        Place(canister, {2, 0, 5}).mesh = &canisterMesh;
        canister.sharedMaterials = {&paint};
        Place(nearDecal, {0, 1, 3}).sprite = &decal;
        nearDecal.color = Color(1, 1, 1, 0.5f);
        Place(farDecal, {0, 1, 8}).sprite = &decal;
        // The near decal is left without a material. The draw order test still finds it among the
        // blended items, so a sprite with no material counts as blended.
        farDecal.sharedMaterials = {&glow};

        // The beam keeps the default for useWorldSpace and its points are world positions. Its
        // item's origin is the first of them, (0, 0, 4).
        beam.SetPositionCount(2);
        beam.SetPosition(0, {0, 0, 4});
        beam.SetPosition(1, {0, 0, 6});
        beam.startWidth = 0.02f;
        beam.endWidth = 0.01f;
        Place(trail, {5, 0, 0});
        trail.useWorldSpace = false;
        // These points are relative to the trail's object at (5, 0, 0). The first one, (0, 0, 7),
        // therefore lands at (5, 0, 7) in the world, which is the origin the tests search for.
        const Vector3 trailPoints[] = {{0, 0, 7}, {1, 0, 7}, {1, 1, 7}};
        trail.SetPositions(trailPoints);

        Place(film, {0, 0, 9}).mesh = &filmMesh;
        film.bones = {&leftBone.transform(), &rightBone.transform()};
        // Bones are children of the film at (0, 0, 9), so these local offsets put them at (-1, 0,
        // 9) and (1, 0, 9) in the world.
        leftBone.transform().SetLocalPosition({-1, 0, 0});
        rightBone.transform().SetLocalPosition({1, 0, 0});
        Load();
    }

    // Hands back the same renderer, so a caller can set its mesh or sprite in the same statement.
    template <class T>
    T& Place(T& renderer, Vector3 position) {
        renderer.transform().SetPosition(position);
        return renderer;
    }

    // Gives each component an object of its own. The member initialisers can call it because the
    // SceneTest base is complete before they run.
    template <class T>
    T& Add(const char* name) {
        return Create(name).AddComponent<T>();
    }

    // The draw order holds indices into items(), not items, so each index is looked up to get the
    // kind.
    std::vector<Kind> KindsInDrawOrder() const {
        std::vector<Kind> kinds;
        for (uint32_t index : list.drawOrder())
            kinds.push_back(list.items()[index].kind);
        return kinds;
    }

    // The item whose world matrix is the renderer's, if it was listed.
    const RenderItem* ItemAt(Vector3 origin) const {
        // Compares origins exactly and stops at the first match, so a second item at the same
        // origin would go unnoticed. The pointer leads into the list's own items and is meant to
        // be used before the next Build.
        for (const RenderItem& item : list.items()) {
            if (item.origin == origin) return &item;
        }
        return nullptr;
    }

    std::vector<Vector3> OriginsInDrawOrder() const {
        std::vector<Vector3> origins;
        for (uint32_t index : list.drawOrder())
            origins.push_back(list.items()[index].origin);
        return origins;
    }

    // The fixture owns these assets and the components hold pointers to them, which lets two
    // renderers share one: paint is on both the body and the canister.
    Mesh carMesh{"car"};
    Mesh canisterMesh{"canister"};
    Mesh filmMesh{"film"};
    Sprite decal{"decal", nullptr, {0, 0, 16, 16}};
    Material paint{"Paint"};
    Material glass{"Glass"};
    Material glow{"Glow"};

    Camera& camera = Add<Camera>("camera");
    MeshRenderer& body = Add<MeshRenderer>("body");
    MeshRenderer& canister = Add<MeshRenderer>("canister");
    SpriteRenderer& nearDecal = Add<SpriteRenderer>("near decal");
    SpriteRenderer& farDecal = Add<SpriteRenderer>("far decal");
    LineRenderer& beam = Add<LineRenderer>("beam");
    LineRenderer& trail = Add<LineRenderer>("trail");
    SkinnedMeshRenderer& film = Add<SkinnedMeshRenderer>("film");
    // The bones hang under the film's transform, so they must be declared after film: members are
    // initialised in declaration order.
    GameObject& leftBone = Create("left bone", &film.transform());
    GameObject& rightBone = Create("right bone", &film.transform());
    RenderList list;
};

// Seven items come from two meshes, two sprites, two lines and one skinned mesh. The camera and
// the two bone objects carry no renderer and add none.
TEST_F(RenderListTest, ListsEveryRendererWithItsMatrixAndMaterials) {
    list.Build(runtime);
    ASSERT_EQ(list.items().size(), 7u);

    const RenderItem* car = ItemAt({0, 0, 10});
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->kind, Kind::Mesh);
    EXPECT_EQ(car->mesh, &carMesh);
    EXPECT_EQ(car->world, body.transform().localToWorldMatrix());
    auto materials = list.MaterialsOf(*car);
    EXPECT_EQ(std::vector<const Material*>(materials.begin(), materials.end()),
              (std::vector<const Material*>{&paint, &glass}));

    const RenderItem* sprite = ItemAt({0, 1, 3});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->kind, Kind::Sprite);
    EXPECT_EQ(sprite->sprite, &decal);
    EXPECT_EQ(sprite->color, Color(1, 1, 1, 0.5f));
    // The near decal has no materials, which gives an empty range rather than a null entry.
    EXPECT_TRUE(list.MaterialsOf(*sprite).empty());
}

TEST_F(RenderListTest, DrawsTheRenderersOwnMaterialOnceItHasOne) {
    // Asking for material(0) gives the canister its own copy of paint before the build. The list
    // must take that copy, while the body, which shares paint, still shows the shared one.
    Material* own = canister.material(0);
    own->SetFloat("_Value3", 0.3f);
    list.Build(runtime);
    const RenderItem* item = ItemAt({2, 0, 5});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(list.MaterialsOf(*item)[0], own);
    EXPECT_EQ(list.MaterialsOf(*ItemAt({0, 0, 10}))[0], &paint);
}

TEST_F(RenderListTest, LinesCarryTheirPointsInTheSpaceTheyAreDrawnIn) {
    list.Build(runtime);
    const RenderItem* laser = ItemAt({0, 0, 4});
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->kind, Kind::Line);
    // World-space points need no further transform, so the item carries the identity whatever the
    // object's own matrix is.
    EXPECT_EQ(laser->world, Matrix4x4::identity);
    EXPECT_EQ(laser->startWidth, 0.02f);
    EXPECT_EQ(laser->endWidth, 0.01f);
    auto points = list.PointsOf(*laser);
    EXPECT_EQ(std::vector<Vector3>(points.begin(), points.end()),
              (std::vector<Vector3>{{0, 0, 4}, {0, 0, 6}}));

    // The trail's points stay in its own space; its matrix takes them to the world.
    const RenderItem* path = ItemAt({5, 0, 7});
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->world, trail.transform().localToWorldMatrix());
    EXPECT_EQ(list.PointsOf(*path).size(), 3u);
    // With the trail's position added this point would read (6, 0, 7), so the value shows that
    // only the origin was taken to the world.
    EXPECT_EQ(list.PointsOf(*path)[1], Vector3(1, 0, 7));
}

TEST_F(RenderListTest, ASkinnedMeshCarriesItsBonesWorldMatrices) {
    // Destroying the bone leaves its slot in the film's bones. The item still has two matrices,
    // with the film's own standing in for the lost bone, so the remaining bone keeps its index.
    runtime.scene().Destroy(rightBone);
    list.Build(runtime);
    const RenderItem* skinned = ItemAt({0, 0, 9});
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->kind, Kind::SkinnedMesh);
    EXPECT_EQ(skinned->mesh, &filmMesh);
    auto bones = list.BonesOf(*skinned);
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0], leftBone.transform().localToWorldMatrix());
    // Column 3 holds the translation: the film's (0, 0, 9) plus the bone's local (-1, 0, 0).
    EXPECT_EQ(bones[0].GetColumn(3).xyz(), Vector3(-1, 0, 9));
    EXPECT_EQ(bones[1], film.transform().localToWorldMatrix()) << "a bone that is gone";
}

// Depth along the view decides, not straight-line distance. The trail's origin is about 8.6 from
// the camera and the far decal's about 8.1, yet the decal at depth 8 is drawn before the trail at
// depth 7.
TEST_F(RenderListTest, DrawsOpaqueNearToFarThenBlendedFarToNear) {
    list.Build(runtime);
    EXPECT_EQ(OriginsInDrawOrder(), (std::vector<Vector3>{
                                        {2, 0, 5},   // canister
                                        {0, 0, 9},   // film
                                        {0, 0, 10},  // car
                                        {0, 1, 8},   // far decal
                                        {5, 0, 7},   // trail
                                        {0, 0, 4},   // beam
                                        {0, 1, 3},   // near decal
                                    }));
    // Turned round, the camera sees the opaque ones in the other order.
    camera.transform().SetPosition({0, 0, 20});
    // From z = 20 looking back along -z, the car is at depth 10, the film at 11 and the canister
    // at 15. Index 3 is the first blended item, now the near decal at depth 17.
    camera.transform().SetEulerAngles({0, 180, 0});
    list.Build(runtime);
    EXPECT_EQ(OriginsInDrawOrder()[0], Vector3(0, 0, 10));
    EXPECT_EQ(OriginsInDrawOrder()[3], Vector3(0, 1, 3));

    // A queue of its own comes before everything of a later queue, however far.
    glass.SetRenderQueue(1000);
    // The car also has glass, but in its second slot, and is nearer at depth 10 against 15. The
    // canister still comes first, so that second slot does not move the car to the earlier queue.
    canister.sharedMaterials = {&glass};
    list.Build(runtime);
    EXPECT_EQ(OriginsInDrawOrder()[0], Vector3(2, 0, 5));
    EXPECT_EQ(KindsInDrawOrder()[1], Kind::Mesh);
}

TEST_F(RenderListTest, CarriesTheMainCamerasView) {
    camera.transform().SetPosition({1, 2, 3});
    camera.fieldOfView = 31;
    list.Build(runtime);
    ASSERT_TRUE(list.hasCamera());
    EXPECT_EQ(list.camera().view, camera.worldToCameraMatrix());
    EXPECT_EQ(list.camera().projection, camera.projectionMatrix());
    EXPECT_EQ(list.camera().position, Vector3(1, 2, 3));
    EXPECT_EQ(list.camera().screenSize, Vector2(1080, 1920));

    // With the main camera disabled, a rebuild clears the camera found by the earlier one.
    camera.SetEnabled(false);
    list.Build(runtime);
    EXPECT_FALSE(list.hasCamera());
    EXPECT_EQ(list.items().size(), 7u) << "the renderers are listed all the same";
}

TEST_F(RenderListTest, LeavesOutWhatIsSwitchedOffOrHasNothingToDraw) {
    body.SetEnabled(false);
    nearDecal.gameObject().SetActive(false);
    runtime.scene().Destroy(canister.gameObject());
    // One point is too few for a line. The point kept is (0, 0, 4), so a listed beam would still
    // be found at that origin.
    beam.SetPositionCount(1);
    Add<MeshRenderer>("no mesh");
    Add<SpriteRenderer>("no sprite");
    GameObject& hidden = Create("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<MeshRenderer>().mesh = &carMesh;
    // This object is active itself and is left out because of its parent. Neither hidden mesh is
    // looked up by origin, so the count below is what would reveal them.
    Create("under hidden", &hidden.transform()).AddComponent<MeshRenderer>().mesh = &carMesh;

    list.Build(runtime);
    EXPECT_EQ(ItemAt({0, 0, 10}), nullptr) << "disabled";
    EXPECT_EQ(ItemAt({0, 1, 3}), nullptr) << "inactive object";
    EXPECT_EQ(ItemAt({2, 0, 5}), nullptr) << "destroyed";
    EXPECT_EQ(ItemAt({0, 0, 4}), nullptr) << "a line of one point";
    // Four of the seven are gone, leaving the far decal, the trail and the film. The four
    // renderers added here contribute nothing yet.
    EXPECT_EQ(list.items().size(), 3u);

    Step();
    body.SetEnabled(true);
    hidden.SetActive(true);
    list.Build(runtime);
    EXPECT_NE(ItemAt({0, 0, 10}), nullptr);
    // The three from before, plus the body, the hidden object and the one under it.
    EXPECT_EQ(list.items().size(), 6u);
}

TEST_F(RenderListTest, ABuildShowsTheFrameItWasBuiltAfter) {
    list.Build(runtime);
    body.transform().SetPosition({0, -1, 10});
    farDecal.sprite = nullptr;
    list.Build(runtime);
    // Taking the sprite away drops one of seven. Moving the body must not leave an item behind at
    // its old origin.
    EXPECT_EQ(list.items().size(), 6u);
    EXPECT_EQ(ItemAt({0, 0, 10}), nullptr);
    const RenderItem* moved = ItemAt({0, -1, 10});
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->world, body.transform().localToWorldMatrix());
    // The order is rebuilt along with the items, so no index from the seven-item build remains.
    EXPECT_EQ(list.drawOrder().size(), list.items().size());
}

}  // namespace
}  // namespace tarnwick
