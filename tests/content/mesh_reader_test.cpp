/*
 * Feeds mesh descriptions to the content loader as JSON text and checks the geometry that results,
 * then the messages that bad descriptions give. Load fills the fixture's registry and Find takes
 * meshes from it by name, so the tests on kCar call Load first. Surfaces and films are built on a
 * named body, which lets one set of texture points be mapped onto body, surface and film and
 * compared. LoadError uses a registry of its own, so one bad case cannot affect the next.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "content/CarBodyShape.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "gameplay/MeshExtention.h"
#include "support/ExpectNear.h"
#include "support/MeshChecks.h"
#include "support/TempDirectory.h"
#include "testing/MemorySettingsStore.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

// A body 8 long, 3.6 wide and 3 high whose sticker sits on x -1.6..1.6, y 0.7..1.5 of each
// flank, with its surfaces and films.
const char* const kCar = R"({"meshes": [
    {"name": "Body", "shape": "carBody", "length": 8, "width": 3.6, "height": 3,
     "stickerArea": [-1.6, 0.7, 1.6, 1.5]},
    {"name": "Right Side", "shape": "sidePatch", "body": "Body", "side": "right"},
    {"name": "Left Side", "shape": "sidePatch", "body": "Body", "side": "left", "columns": 4},
    {"name": "Right Film", "shape": "film", "body": "Body", "side": "right"},
    {"name": "Crate", "shape": "box", "size": [1, 2, 3]},
    {"name": "Hint", "shape": "quad", "size": [0.5, 0.25]},
    {"name": "Dot", "shape": "sphere", "diameter": 0.1, "rings": 3, "segments": 5}]})";

// Points of the sticker's texture layout, its corners among them.
const std::vector<Vector2> kStickerPoints = {{0, 0},       {1, 1},    {0.5f, 0.5f}, {0.25f, 0.8f},
                                             {0.9f, 0.1f}, {0, 0.6f}, {1, 0.33f}};

class MeshReaderTest : public ::testing::Test {
protected:
    // UseText supplies the content for a path and LoadDataFile then reads that path, so both calls
    // must name the same one.
    void Load(const std::string& text) {
        loader.UseText("content/meshes.json", text);
        loader.LoadDataFile("content/meshes.json", registry);
    }
    // Returns the message of a ContentError, or an empty string when loading succeeds. The callers
    // look for a substring, so a description that is wrongly accepted fails their check too.
    std::string LoadError(const std::string& text) {
        try {
            MemorySettingsStore settings;
            // Many cases reuse the names "X" and "Body"; a registry shared between calls would mix
            // the entries of one case with those of another.
            ContentRegistry fresh(settings);
            loader.UseText("content/meshes.json", text);
            loader.LoadDataFile("content/meshes.json", fresh);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }
    const Mesh& Find(const char* name) {
        const Mesh* mesh = registry.Find<Mesh>(name);
        EXPECT_NE(mesh, nullptr) << name;
        return *mesh;
    }

    // The order of these members matters: the loader is built from the folder's path and the
    // registry from the settings, so each must be declared after what it uses.
    TempDirectory folder;
    ContentLoader loader{folder.path()};
    MemorySettingsStore settings;
    ContentRegistry registry{settings};
};

TEST_F(MeshReaderTest, TheCarBodyIsAClosedModestMeshOfItsSizeFacingOutward) {
    Load(kCar);
    const Mesh& body = Find("Body");
    EXPECT_EQ(body.name, "Body");
    EXPECT_TRUE(body.Valid());
    EXPECT_TRUE(body.hasUv());
    EXPECT_TRUE(NormalsAreUnit(body));
    EXPECT_EQ(TrianglesFacingInward(body), "");
    EXPECT_GT(body.triangleCount(), 1000u);
    EXPECT_LT(body.triangleCount(), 5000u);
    // Starts from a real vertex and not from zero: the body's lowest y is above 0, so a start at
    // zero would hide it.
    Vector3 lowest = body.vertices[0], highest = body.vertices[0];
    for (const Vector3& vertex : body.vertices) {
        lowest = {std::min(lowest.x, vertex.x), std::min(lowest.y, vertex.y),
                  std::min(lowest.z, vertex.z)};
        highest = {std::max(highest.x, vertex.x), std::max(highest.y, vertex.y),
                   std::max(highest.z, vertex.z)};
    }
    // Length and width are centred on the origin, 8 / 2 = 4 and 3.6 / 2 = 1.8, while y is measured
    // up from 0: the lowest point is 0.12 * 3 = 0.36 and the top is the full height 3.
    ExpectNear(lowest, {-4, 0.36f, -1.8f}, 1e-5f);  // 0.12 of the height under it
    ExpectNear(highest, {4, 3, 1.8f}, 1e-5f);
}

TEST_F(MeshReaderTest, TheBodysRightFlankCarriesTheStickerWhereTheRightSurfaceLiesOnIt) {
    Load(kCar);
    const Mesh& body = Find("Body");
    const Mesh& side = Find("Right Side");
    const Mesh& film = Find("Right Film");
    // The same texture points are looked up in three meshes. The loop pairs results with
    // kStickerPoints by index, so the sizes have to agree before anything is compared.
    const std::vector<Vector3> onBody = MeshExtention::GetFirstMappedPoints(body, kStickerPoints);
    const std::vector<Vector3> onSide = MeshExtention::GetFirstMappedPoints(side, kStickerPoints);
    const std::vector<Vector3> onFilm = MeshExtention::GetFirstMappedPoints(film, kStickerPoints);
    ASSERT_EQ(onBody.size(), kStickerPoints.size());
    ASSERT_EQ(onSide.size(), kStickerPoints.size());
    ASSERT_EQ(onFilm.size(), kStickerPoints.size());
    for (std::size_t i = 0; i < kStickerPoints.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector2 uv = kStickerPoints[i];
        // Maps the 0..1 layout onto the sticker area: it is 1.6 + 1.6 = 3.2 wide and 1.5 - 0.7 =
        // 0.8 high. The point (0.25, 0.8) thus lands at x -0.8, y 1.34. The right flank is the one
        // at negative z.
        const Vector3 expected{-1.6f + 3.2f * uv.x, 0.7f + 0.8f * uv.y, -1.8f};
        EXPECT_NEAR(onBody[i].x, expected.x, 1e-5f);
        EXPECT_NEAR(onBody[i].y, expected.y, 1e-5f);
        EXPECT_FLOAT_EQ(onBody[i].z, -1.8f);
        EXPECT_NEAR(onSide[i].x, expected.x, 1e-5f);
        EXPECT_NEAR(onSide[i].y, expected.y, 1e-5f);
        // The layers step outwards, body at -1.8, surface 0.01 beyond it and film 0.02 beyond
        // that, so no two of them share a plane.
        EXPECT_FLOAT_EQ(onSide[i].z, -1.81f);  // just outside the flank
        EXPECT_FLOAT_EQ(onFilm[i].z, -1.83f);  // just outside the surface
        EXPECT_NEAR(onFilm[i].x, expected.x, 1e-5f);
    }
}

TEST_F(MeshReaderTest, TheLeftSurfaceIsMirroredSoTheStickerReadsTheRightWayRoundFromOutside) {
    Load(kCar);
    const Mesh& left = Find("Left Side");
    // Two triangles for each cell of a grid of 4 columns by 6 rows, 48 together. The columns come
    // from kCar; the rows are not given there, so 6 is the default.
    EXPECT_EQ(left.triangleCount(), 2u * 4u * 6u);
    EXPECT_EQ(TrianglesFacingInward(left), "");
    // On this side u = 0 maps to x 1.6 and u = 1 to x -1.6, the reverse of the right side; v is
    // not mirrored and is not checked here.
    const std::vector<Vector3> points = MeshExtention::GetFirstMappedPoints(left, kStickerPoints);
    ASSERT_EQ(points.size(), kStickerPoints.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Seen from +Z, +X is on the viewer's left: u runs towards -X.
        EXPECT_NEAR(points[i].x, 1.6f - 3.2f * kStickerPoints[i].x, 1e-5f);
        EXPECT_FLOAT_EQ(points[i].z, 1.81f);
    }
    for (const Vector3& normal : left.normals)
        EXPECT_EQ(normal, Vector3(0, 0, 1));
}

TEST_F(MeshReaderTest, NoStickerCoordinateLandsOffTheFlanks) {
    Load(kCar);
    const Mesh& body = Find("Body");
    // Triangles that hold sticker coordinates lie on the flat of a flank, none elsewhere.
    for (std::size_t i = 0; i + 2 < body.triangles.size(); i += 3) {
        bool inLayout = true;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const Vector2 uv = body.uv[body.triangles[i + corner]];
            // The range is the 0..1 layout widened by one whole layout on each side, so the rest
            // of the body must keep its coordinates well away from the sticker's, not just outside
            // it.
            inLayout = inLayout && uv.x >= -1.0f && uv.x <= 2.0f && uv.y >= -1.0f && uv.y <= 2.0f;
        }
        // One corner outside the range is enough to skip a triangle; those left must lie wholly on
        // a flank. The absolute value of z below accepts either flank.
        if (!inLayout) continue;
        for (std::size_t corner = 0; corner < 3; ++corner)
            ASSERT_FLOAT_EQ(std::abs(body.vertices[body.triangles[i + corner]].z), 1.8f) << i;
    }
}

TEST_F(MeshReaderTest, BoxesQuadsAndSpheresTakeTheirSizes) {
    Load(kCar);
    const Mesh& crate = Find("Crate");
    EXPECT_EQ(crate.triangleCount(), 12u);
    // Sizes are full sides in x, y, z order around the centre, so the third side of 3 puts a
    // corner at z 1.5 or -1.5. The absolute value keeps the check independent of which corner
    // comes first.
    EXPECT_EQ(std::abs(crate.vertices[0].z), 1.5f);
    const Mesh& hint = Find("Hint");
    EXPECT_EQ(std::abs(hint.vertices[0].x), 0.25f);
    EXPECT_EQ(std::abs(hint.vertices[0].y), 0.125f);
    const Mesh& dot = Find("Dot");
    // Each of the 3 rings times 5 segments counts as two triangles, 30 in all, with no fewer at
    // the poles.
    EXPECT_EQ(dot.triangleCount(), 2u * 3u * 5u);
    for (const Vector3& vertex : dot.vertices)
        EXPECT_NEAR(vertex.Magnitude(), 0.05f, 1e-6f);
}

// The area's x and z are its left and right ends, y and w its bottom and top. By default it spans
// 0.6 of the length around the middle, so a body 8 long would get x -2.4 to 2.4, and its height
// stays between FlankBottom and Belt.
TEST_F(MeshReaderTest, TheStickerAreaDefaultsToTheMiddleOfTheFlatOfTheFlank) {
    CarBodyShape shape;
    const Vector4 area = shape.StickerArea();
    EXPECT_FLOAT_EQ(area.x, -0.3f * shape.length);
    EXPECT_FLOAT_EQ(area.z, 0.3f * shape.length);
    EXPECT_GT(area.y, shape.FlankBottom());
    EXPECT_LT(area.w, shape.Belt());
    // An empty string from Problem means that the shape's measurements can be built.
    EXPECT_EQ(shape.Problem(), "");
    EXPECT_EQ(TrianglesFacingInward(shape.Body("default")), "");
}

TEST_F(MeshReaderTest, BadEntriesGetOneLineNamingTheFileAndTheField) {
    // The entries are pasted between the brackets of "meshes", so one case may hold several
    // entries separated by commas.
    struct Case {
        std::string entries;
        std::string complaint;
    };
    // A valid body that cases place before or after another entry. Where a case adds a field to
    // it, substr drops the closing brace and the added text supplies it again.
    const std::string body =
        R"({"name": "Body", "shape": "carBody", "length": 8, "width": 3.6, "height": 3})";
    // A fault in one field is reported as "meshes[0].size", a fault in how the body's measurements
    // fit together as "meshes[0]:" followed by the field. The limits in the text follow from the
    // case's numbers: the beltline of 0.55 times height 3 gives the 1.65 that ends the flat of the
    // flank. A film listed before its body is refused, so the order of entries matters.
    const Case cases[] = {
        {R"({"name": "X", "shape": "teapot"})",
         "meshes[0].shape: no shape named 'teapot' (carBody, sidePatch, film, box, quad or "
         "sphere)"},
        {R"({"name": "X"})", "meshes[0].shape: is missing"},
        {R"({"shape": "box"})", "meshes[0].name: is missing"},
        {R"({"name": "X", "shape": "box", "colour": 3})", "meshes[0].colour: is not a field here"},
        {R"({"name": "X", "shape": "box", "size": [1, 0, 1]})",
         "meshes[0].size: each side must be above 0, at most 1000"},
        {R"({"name": "X", "shape": "sphere", "rings": 500})", "meshes[0].rings: must be 2 to 64"},
        {R"({"name": "X", "shape": "carBody", "length": -1})",
         "meshes[0].length: must be 0.1 to 100"},
        {R"({"name": "X", "shape": "carBody", "profile": [[0, 0.9], [0.5, 0.4], [1, 0.8]]})",
         "meshes[0]: profile[1]: the roof must lie above the beltline (0.55)"},
        {R"({"name": "X", "shape": "carBody", "profile": [[0, 0.9], [0.5, 0.9]]})",
         "meshes[0]: profile: needs points from the rear (0) to the front (1)"},
        {R"({"name": "X", "shape": "carBody", "profile": [[0, 0.9], [0.6, 0.9], [0.4, 0.9], [1, 0.9]]})",
         "meshes[0]: profile[2]: must lie further forward than the point before it"},
        {R"({"name": "X", "shape": "carBody", "profile": [[0, 0.9], [1]]})",
         "meshes[0].profile[1]: expected a list of 2 numbers"},
        {body.substr(0, body.size() - 1) + R"(, "stickerArea": [-1, 0.7, 1, 2.5]})",
         "meshes[0]: stickerArea: must lie on the flat of the flank, x -4 to 4 and y 0.54 to 1.65"},
        {body.substr(0, body.size() - 1) + R"(, "stickerArea": [1, 0.7, -1, 1.5]})",
         "meshes[0]: stickerArea: needs xMin below xMax and yMin below yMax"},
        {R"({"name": "X", "shape": "carBody", "beltline": 0.1})",
         "meshes[0]: beltline: must lie above the clearance and the rounded lower corners"},
        {R"({"name": "X", "shape": "sidePatch", "side": "right"})", "meshes[0].body: is missing"},
        {R"({"name": "X", "shape": "film", "body": "Body"}, )" + body,
         "meshes[0].body: no car body named 'Body' earlier in this file"},
        {body + R"(, {"name": "X", "shape": "film", "body": "Body", "side": "top"})",
         "meshes[1].side: must be right or left"},
        {body + R"(, {"name": "X", "shape": "sidePatch", "body": "Body", "columns": 0})",
         "meshes[1].columns: must be 1 to 200"},
        {body + R"(, {"name": "X", "shape": "box"}, {"name": "X", "shape": "quad"})",
         "meshes[2].name: 'X' is named twice"},
    };
    // SCOPED_TRACE adds the entry's text to a failure, which is needed because the cases share the
    // same check lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        const std::string error = LoadError(R"({"meshes": [)" + c.entries + "]}");
        EXPECT_THAT(error, HasSubstr("content/meshes.json: " + c.complaint));
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // An unknown field at the top level has no list index, so its name follows the file name
    // directly.
    EXPECT_THAT(LoadError(R"({"mesh": []})"), HasSubstr("meshes.json: mesh: is not a field here"));
}

}  // namespace
}  // namespace tarnwick
