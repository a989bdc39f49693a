/*
 * Reads small JSON scenes and checks what the "copies" field does: how one entry becomes several
 * numbered siblings, and which message a bad count gives. Valid input goes through Read and is
 * then examined in the runtime's scene, while bad input goes through ReadError, or through a
 * prefab file in the fixture's folder, and only the error text is compared.
 */
#include <fstream>
#include <string>

#include <gmock/gmock.h>

#include "content/ContentError.h"
#include "gameplay/CarRotator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "support/SceneFileTest.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

class SceneCopiesTest : public SceneFileTest {};

TEST_F(SceneCopiesTest, CopiesAreSiblingsNamedInTurnEachWithItsOwnComponents) {
    Read(R"({"name": "Pool", "children": [
                {"name": "Spare"},
                {"name": "Marker", "copies": 3, "position": [0, -5, 0], "active": false,
                 "components": [{"type": "BoxCollider", "size": [0.1, 0.1, 0.1]}],
                 "children": [{"name": "Spark"}]}]},
            {"name": "Turner", "components": [{"type": "CarRotator",
                "objectToRotate": "Pool/Marker 2/Spark"}]})");
    const Transform& pool = runtime.scene().Find("Pool")->transform();
    // Spare takes index 0 and the three copies follow, so a copy's number equals its child index
    // in the loop below.
    ASSERT_EQ(pool.childCount(), 4u);
    for (std::size_t i = 1; i <= 3; ++i) {
        const GameObject& marker = pool.GetChild(i).gameObject();
        EXPECT_EQ(marker.name(), "Marker " + std::to_string(i));
        EXPECT_EQ(marker.transform().localPosition(), Vector3(0, -5, 0));
        EXPECT_FALSE(marker.activeSelf());
        ASSERT_NE(marker.GetComponent<BoxCollider>(), nullptr);
        EXPECT_EQ(marker.GetComponent<BoxCollider>()->size, Vector3(0.1f, 0.1f, 0.1f));
        EXPECT_EQ(marker.transform().GetChild(0).gameObject().name(), "Spark");
    }
    // Equal sizes could come from one shared collider; different addresses show that the copies
    // own separate ones.
    EXPECT_NE(pool.GetChild(1).gameObject().GetComponent<BoxCollider>(),
              pool.GetChild(2).gameObject().GetComponent<BoxCollider>());
    // "Marker 2" is a name that exists only once the copies are made, so the reference can resolve
    // only against the expanded scene, here to the second copy's own Spark.
    const auto* turner = runtime.scene().Find("Turner")->GetComponent<CarRotator>();
    EXPECT_EQ(turner->objectToRotate.Get(), &pool.GetChild(2).GetChild(0));
}

TEST_F(SceneCopiesTest, ACountOutOfRangeOrACopiedPrefabIsOneLineNamingTheField) {
    EXPECT_THAT(ReadError(R"({"name": "Marker", "copies": 0})"),
                HasSubstr("game.json: objects[0].copies: must be 1 to 10000"));
    // The next read starts from an empty scene, whatever the failed one left behind.
    runtime.scene().Clear();
    EXPECT_THAT(ReadError(R"({"name": "Marker", "copies": 2.5})"),
                HasSubstr("objects[0].copies: expected a whole number"));
    runtime.scene().Clear();
    EXPECT_THAT(ReadError(R"({"name": "Pool", "children": [{"name": "M", "copies": 20000}]})"),
                HasSubstr("objects[0].children[0].copies: must be 1 to 10000"));

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadPrefab opens it.
    std::ofstream(folder / "Pool.json") << R"({"name": "Marker", "copies": 3})";
    try {
        SceneReader(registry, table).ReadPrefab(folder / "Pool.json", runtime.prefabs());
        // Reached only if nothing was thrown; without it a reader that accepted the copies would
        // pass the test.
        ADD_FAILURE() << "a copied prefab root was read";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Pool.json: copies: a prefab is one object"));
    }
}

}  // namespace
}  // namespace tarnwick
