/*
 * Exercises which material a renderer draws, how clones treat materials and bones, and how a line
 * stores its points. A slot draws its entry in sharedMaterials until material(i) is called, which
 * makes a copy for that renderer. From then on drawnMaterial(i) returns the copy, as long as the
 * slot still holds the material it was made from. Tests read through drawnMaterial when they must
 * not create a copy, since material(i) has that side effect.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

const ShaderProperty kBaseColor = "_BaseColor";
const ShaderProperty kSaturation3 = "_Saturation3";

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Two renderers showing one shared paint material, the way car parts share theirs.
class RendererMaterialTest : public SceneTest {
protected:
    // Paint sits in slot 0 of both doors and glass in slot 1 of the left one, so a test can watch
    // a change cross renderers or stay within one slot.
    RendererMaterialTest() {
        paint.SetColor(kBaseColor, kRed);
        left.sharedMaterials = {&paint, &glass};
        right.sharedMaterials = {&paint};
        Load();
    }

    Material paint{"Paint", "paint"};
    Material glass{"Glass", "glass"};
    // The first argument is what shader() returns. Paint and container thus agree on the shader
    // while remaining two materials, and the tests tell them apart by address.
    Material container{"Paint", "container"};
    MeshRenderer& left = Create("left door").AddComponent<MeshRenderer>();
    MeshRenderer& right = Create("right door").AddComponent<MeshRenderer>();
};

TEST_F(RendererMaterialTest, DrawsTheSharedMaterialUntilItsOwnIsAskedFor) {
    EXPECT_EQ(left.sharedMaterial(), &paint);
    // Reading the drawn material makes no copy, so the slot still answers with the shared object
    // itself.
    EXPECT_EQ(left.drawnMaterial(0), &paint);
    EXPECT_EQ(left.drawnMaterial(1), &glass);

    // Writing the shared material shows on every renderer that shows it.
    paint.SetColor(kBaseColor, kBlue);
    EXPECT_EQ(left.drawnMaterial(0)->GetColor(kBaseColor), kBlue);
    EXPECT_EQ(right.drawnMaterial(0)->GetColor(kBaseColor), kBlue);
}

TEST_F(RendererMaterialTest, AnOwnInstanceChangesThisRendererOnly) {
    Material* own = left.material(0);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &paint);
    EXPECT_EQ(own->shader(), "Paint");
    EXPECT_EQ(own->GetColor(kBaseColor), kRed) << "the copy starts as the shared one";
    // Returning the same copy matters to callers that set one property per call: a fresh copy each
    // time would lose the earlier writes.
    EXPECT_EQ(left.material(0), own) << "asked again, the same instance";

    own->SetColor(kBaseColor, kBlue);
    EXPECT_EQ(left.drawnMaterial(0), own);
    EXPECT_EQ(paint.GetColor(kBaseColor), kRed);
    EXPECT_EQ(right.drawnMaterial(0)->GetColor(kBaseColor), kRed);
    // The other slots still draw their shared materials.
    EXPECT_EQ(left.drawnMaterial(1), &glass);

    // And the shared material no longer reaches the instance.
    paint.SetColor(kBaseColor, Color::white);
    // The copy was taken while paint was red and then turned blue. Paint going white now reaches
    // the right door alone.
    EXPECT_EQ(left.drawnMaterial(0)->GetColor(kBaseColor), kBlue);
    EXPECT_EQ(right.drawnMaterial(0)->GetColor(kBaseColor), Color::white);
}

TEST_F(RendererMaterialTest, EachRendererGetsItsOwnInstance) {
    Material* mine = left.material(0);
    Material* theirs = right.material(0);
    EXPECT_NE(mine, theirs);
    mine->SetFloat(kSaturation3, 0.25f);
    // A property appears only on the material it was set on, so its absence here shows that
    // neither the other copy nor the source was written.
    EXPECT_FALSE(theirs->HasProperty(kSaturation3));
    EXPECT_FALSE(paint.HasProperty(kSaturation3));
}

TEST_F(RendererMaterialTest, AnotherMaterialPutInASlotIsDrawnAndCopiedAfresh) {
    // The spray gun greys its container's slot, then shows the picked container's colour.
    left.material(1)->SetFloat(kSaturation3, 0);
    // The slot is replaced straight in the vector, with no call on the renderer. The renderer
    // therefore has to notice, when next asked, that its copy came from a different material.
    left.sharedMaterials[1] = &container;
    EXPECT_EQ(left.drawnMaterial(1), &container);

    Material* own = left.material(1);
    EXPECT_NE(own, &container);
    EXPECT_FALSE(own->HasProperty(kSaturation3)) << "a copy of the new material";
    own->SetFloat(kSaturation3, 0.5f);
    EXPECT_FALSE(container.HasProperty(kSaturation3));
    EXPECT_FALSE(glass.HasProperty(kSaturation3)) << "the first copy never wrote through";
}

// The slot no longer holds paint, from which the copy was made, but the copy itself. That must not
// count as a new material, or each request would make a copy of a copy.
TEST_F(RendererMaterialTest, ASlotGivenItsOwnInstanceKeepsIt) {
    Material* own = left.material(0);
    left.sharedMaterials[0] = own;
    EXPECT_EQ(left.drawnMaterial(0), own);
    EXPECT_EQ(left.material(0), own);
}

// Three cases give null: a renderer with no slots, an index past the end (the left door has slots
// 0 and 1, so 2 is outside) and a slot that holds null. None of them creates a material.
TEST_F(RendererMaterialTest, EmptyAndMissingSlotsAnswerNull) {
    MeshRenderer& bare = Create("bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    EXPECT_EQ(bare.material(0), nullptr);
    EXPECT_EQ(bare.drawnMaterial(0), nullptr);
    EXPECT_EQ(left.material(2), nullptr);
    EXPECT_EQ(left.drawnMaterial(2), nullptr);
    left.sharedMaterials[1] = nullptr;
    EXPECT_EQ(left.material(1), nullptr);
    EXPECT_EQ(left.drawnMaterial(1), nullptr);
}

TEST_F(RendererMaterialTest, ACloneSharesTheMaterialsButNotTheInstances) {
    Mesh door("door");
    left.mesh = &door;
    // The left door has its own blue copy before it is cloned, so the clone could inherit it if
    // instances were carried over.
    left.material(0)->SetColor(kBaseColor, kBlue);

    GameObject& clone = *runtime.scene().Instantiate(left.gameObject());
    auto* copy = clone.GetComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mesh, &door);
    EXPECT_EQ(copy->sharedMaterials, (std::vector<Material*>{&paint, &glass}));
    // The clone starts again from the shared paint, and asking it for a material makes one
    // separate from the left door's.
    EXPECT_EQ(copy->drawnMaterial(0), &paint);
    EXPECT_NE(copy->material(0), left.material(0));
}

// A car part as the level clones it: a plain body and, before it, a film on a bone.
class RendererKindsTest : public SceneTest {
protected:
    // The bone lies inside the part's tree, so cloning the part clones the bone as well. The clone
    // test relies on that.
    RendererKindsTest() { filmRenderer.bones = {&bone.transform()}; }

    GameObject& part = Create("sticker part");
    GameObject& film = Create("film", &part.transform());
    GameObject& bone = Create("bone", &film.transform());
    GameObject& body = Create("body", &part.transform());
    SkinnedMeshRenderer& filmRenderer = film.AddComponent<SkinnedMeshRenderer>();
    MeshRenderer& bodyRenderer = body.AddComponent<MeshRenderer>();
};

TEST_F(RendererKindsTest, PlainAndSkinnedRenderersAreFoundApart) {
    // The film comes first in the tree, yet a search for a plain renderer skips it.
    EXPECT_EQ(part.GetComponentInChildren<MeshRenderer>(), &bodyRenderer);
    // A skinned renderer is not matched as a MeshRenderer, though both match the Renderer base.
    // The search for the base stops at the film because it was created under the part before the
    // body.
    EXPECT_EQ(part.GetComponentInChildren<SkinnedMeshRenderer>(), &filmRenderer);
    EXPECT_EQ(part.GetComponentInChildren<Renderer>(), &filmRenderer);
    EXPECT_EQ(body.GetComponentInChildren<SkinnedMeshRenderer>(), nullptr);
}

TEST_F(RendererKindsTest, AClonedFilmBendsOnItsOwnBones) {
    GameObject& clone = *runtime.scene().Instantiate(part);
    auto* copy = clone.GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &filmRenderer);
    ASSERT_EQ(copy->bones.size(), 1u);
    // Child 0 of the cloned film is the cloned bone. The reference was moved over to the new tree,
    // while the original film still points at its own bone.
    EXPECT_EQ(copy->bones[0].Get(), &copy->transform().GetChild(0));
    EXPECT_EQ(filmRenderer.bones[0].Get(), &bone.transform());
}

class LineRendererTest : public SceneTest {
protected:
    LineRendererTest() { Load(); }

    LineRenderer& beam = Create("laser gun").AddComponent<LineRenderer>();
};

TEST_F(LineRendererTest, HoldsTheCountOfPointsItIsGiven) {
    EXPECT_EQ(beam.positionCount(), 0);
    beam.SetPositionCount(2);
    beam.SetPosition(0, {1, 2, 3});
    beam.SetPosition(1, {4, 5, 6});
    EXPECT_EQ(beam.GetPosition(0), Vector3(1, 2, 3));
    EXPECT_EQ(beam.GetPosition(1), Vector3(4, 5, 6));

    // Shortening keeps the first points; growing adds points at the origin.
    beam.SetPositionCount(1);
    EXPECT_EQ(beam.positionCount(), 1);
    EXPECT_EQ(beam.GetPosition(0), Vector3(1, 2, 3));
    // Growing from one point to three leaves indices 1 and 2 at the origin. The old (4, 5, 6) was
    // dropped when the line was shortened.
    beam.SetPositionCount(3);
    EXPECT_EQ(beam.GetPosition(2), Vector3::zero);
    // A negative count is taken as zero, and the empty log at the end shows that it brings no
    // warning.
    beam.SetPositionCount(-4);
    EXPECT_EQ(beam.positionCount(), 0);

    const Vector3 path[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Sets the count from the array, going from zero to four points with no SetPositionCount
    // first.
    beam.SetPositions(path);
    EXPECT_EQ(beam.positionCount(), 4);
    EXPECT_EQ(beam.GetPosition(2), Vector3(1, 1, 0));
    EXPECT_TRUE(world.log.lines().empty());
}

TEST_F(LineRendererTest, AnIndexOutsideThePointsWritesNothingAndWarnsOnce) {
    beam.SetPositionCount(1);
    beam.SetPosition(0, {1, 1, 1});
    for (int frame = 0; frame < 3; ++frame) {
        // With one point, index 1 is the first past the end and -1 lies before the start. Three
        // passes make six refused writes but a single warning, so a script repeating the mistake
        // every frame does not flood the log.
        beam.SetPosition(1, {9, 9, 9});
        beam.SetPosition(-1, {9, 9, 9});
    }
    EXPECT_EQ(beam.positionCount(), 1);
    EXPECT_EQ(beam.GetPosition(0), Vector3(1, 1, 1));
    // Reading outside the points gives the origin and, as the count below shows, adds no warning.
    EXPECT_EQ(beam.GetPosition(1), Vector3::zero);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("laser gun"));
}

}  // namespace
}  // namespace tarnwick
