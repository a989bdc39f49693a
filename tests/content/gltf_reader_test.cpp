/*
 * Tests that glTF models, text or binary, are read into a content registry as meshes, nodes and
 * animation clips, that prefabs are built from those nodes, and that a broken model is refused
 * with one line. The base fixture holds the registry and a runtime: ReadError turns a refusal into
 * a string, and Prefab builds an object in the runtime's scene. A model must be read into the
 * registry before a prefab names it. Models come from the models folder, from temporary files, or
 * from memory, where one field of a small valid car is changed and the result packed by Glb.
 * Refusals are also checked to leave the registry's tables empty.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <span>
#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "SourceAssets.h"
#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/GltfReader.h"
#include "content/JsonValue.h"
#include "content/SceneReader.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Runtime.h"
#include "support/TempDirectory.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Beside this file in the source tree (found from the assets folder: a compiler cache may make
// this file's own name relative).
const std::filesystem::path kModels =
    std::filesystem::path(TARNWICK_ASSETS_DIR).parent_path() / "tests" / "content" / "models";

// What a read model made: the registry of a run, with the materials its nodes name.
class ReadModel : public ::testing::Test {
protected:
    // Building a node that is drawn looks its material up by name in the registry, so these must
    // be there before Prefab is called. Reading a model does not need them, as the test with a
    // bare registry shows.
    ReadModel() {
        for (const char* name : {"Car Body", "Tyre", "StickerFilm"})
            content.Table<Material>().Add(name, std::make_unique<Material>("Standard", name));
    }

    // The line a model read from its file (or from the bytes given) is refused with; empty
    // when it is read.
    template <class... Bytes>
    std::string ReadError(const std::filesystem::path& file, const Bytes&... bytes) {
        // The pack is empty or holds one string, so the call is Read(file, content) or Read(file,
        // bytes, content). With bytes given, the path need not exist; it still names the model and
        // starts the error line. Only ContentError is caught: another exception escapes and fails
        // the test.
        try {
            GltfReader::Read(file, bytes..., content);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    // Parses the text under the name prefabs/Test.json, which is what the refusals of a bad prefab
    // begin with. The object is made in the runtime's scene, so the returned reference belongs to
    // that scene and the caller does not free it.
    GameObject& Prefab(const std::string& text) {
        SceneReader reader(content, components);
        return reader.ReadPrefab(JsonValue::Parse(text, "prefabs/Test.json"), runtime.scene());
    }

    // The order of these members matters: the registry and the runtime are built from the
    // platform, and the scope from the runtime. They are destroyed in reverse, so the platform
    // outlives what was built on it.
    TestPlatform world;
    ContentRegistry content{world.settings};
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};
    ComponentTable components = ComponentTable::Everything();
};

TEST_F(ReadModel, TextAndBinaryFilesGiveTheSameMeshesNodesAndClips) {
    for (const char* file : {"Tiny Car.gltf", "Tiny Car.glb"}) {
        SCOPED_TRACE(file);
        // Each file gets a registry of its own, because both hold a mesh named 'Tiny Body' and a
        // second one of that name in the same registry is refused.
        TestPlatform other;
        ContentRegistry registry{other.settings};
        GltfReader::Read(kModels / file, registry);

        const Mesh* body = registry.Find<Mesh>("Tiny Body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->vertices.size(), 4u);
        // Two triangles share the four vertices, giving six indices. The order inside each triple
        // is checked as well, since it decides which side of a triangle is its front.
        EXPECT_EQ(body->triangles, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
        EXPECT_EQ(body->vertices[2], Vector3(2, 1, 0));
        EXPECT_EQ(body->normals[0], Vector3(0, 0, -1));
        EXPECT_EQ(body->uv[2], Vector2(1, 1));
        EXPECT_TRUE(body->Valid());

        const GltfModel* model = registry.Find<GltfModel>("Tiny Car");
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->nodes.size(), 4u);
        // Find and parent both give positions in the model's flat node list, as signed numbers,
        // hence the casts before they are used as subscripts.
        const GltfModel::Node& wheel = model->nodes[static_cast<std::size_t>(model->Find("Wheel"))];
        EXPECT_EQ(model->nodes[static_cast<std::size_t>(wheel.parent)].name, "Body");
        EXPECT_EQ(wheel.position, Vector3(1.5f, 0.4f, -1));
        EXPECT_EQ(wheel.scale, Vector3(0.5f, 0.5f, 0.25f));
        EXPECT_EQ(wheel.material, "Tyre");
        EXPECT_TRUE(model->nodes[static_cast<std::size_t>(model->Find("Film"))].skinned);
        EXPECT_FALSE(wheel.skinned);

        // One controller for the node the animations move, a state per animation, in order.
        const AnimatorController* film = registry.Find<AnimatorController>("Tiny Car Right Film");
        // The controller is named after the model and the node it sits on: 'Tiny Car' and 'Right
        // Film'. That node is the parent of the one that moves, which is why the track path below
        // is just 'Film'.
        ASSERT_NE(film, nullptr);
        EXPECT_EQ(film->layers()[0].states[0].name, "StickerAppear");
        // A clip's name adds the animation's own name to that of its controller, so 'Tiny Car
        // Right Film' and 'StickerDisappear' make the name looked up here.
        const AnimationClip* peel =
            registry.Find<AnimationClip>("Tiny Car Right Film StickerDisappear");
        ASSERT_NE(peel, nullptr);
        EXPECT_EQ(peel->length, 1.0f);
        // The assertion stops the test before the subscripts below if a track is missing. The
        // order is part of what is checked: the rotation is second, and the switch that hides the
        // object comes last.
        ASSERT_EQ(peel->tracks().size(), 3u);
        EXPECT_EQ(peel->tracks()[0].path, "Film");
        EXPECT_EQ(peel->tracks()[1].property, AnimatedProperty::LocalRotation);
        EXPECT_EQ(peel->tracks()[2].property, AnimatedProperty::Active);
    }
}

TEST_F(ReadModel, APrefabBuiltFromANodeGetsItsTreeRenderersAndPosesAndAddsToThem) {
    GltfReader::Read(kModels / "Tiny Car.gltf", content);
    // The file's name and position win over the node's own: the node is 'Body', yet the object is
    // called 'Tiny Body' and stands at (0, 0.5, 0). Of the children, 'Wheel' matches a node of the
    // model and is extended, while 'Smoke' matches none and is added.
    GameObject& car = Prefab(R"({"name": "Tiny Body", "model": "@models/Tiny Car", "node": "Body",
        "position": [0, 0.5, 0], "children": [
          {"name": "Wheel", "components": [{"type": "Animator"}]},
          {"name": "Smoke", "position": [1, 0, 0]}]})");
    EXPECT_EQ(car.name(), "Tiny Body");
    EXPECT_EQ(car.transform().localPosition(), Vector3(0, 0.5f, 0));
    ASSERT_NE(car.GetComponent<MeshRenderer>(), nullptr);
    // Pointers are compared, not contents: the renderer must use the registry's own mesh and
    // material rather than copies.
    EXPECT_EQ(car.GetComponent<MeshRenderer>()->mesh, content.Find<Mesh>("Tiny Body"));
    EXPECT_EQ(car.GetComponent<MeshRenderer>()->sharedMaterials,
              std::vector<Material*>{content.Find<Material>("Car Body")});
    // The model's wheel, extended by the file, not a second one beside it.
    ASSERT_EQ(car.transform().childCount(), 2u);
    // The model's child comes before the one the file adds, so index 0 is the wheel and index 1
    // the smoke.
    GameObject& wheel = car.transform().GetChild(0).gameObject();
    EXPECT_EQ(wheel.name(), "Wheel");
    // The file gives the wheel no position or scale, so the model's pose must survive being
    // extended.
    EXPECT_EQ(wheel.transform().localPosition(), Vector3(1.5f, 0.4f, -1));
    EXPECT_EQ(wheel.transform().localScale(), Vector3(0.5f, 0.5f, 0.25f));
    EXPECT_NE(wheel.GetComponent<Animator>(), nullptr);
    EXPECT_EQ(wheel.GetComponent<MeshRenderer>()->sharedMaterials[0],
              content.Find<Material>("Tyre"));
    EXPECT_EQ(car.transform().GetChild(1).gameObject().name(), "Smoke");
}

TEST_F(ReadModel, AFilmBuiltFromTheModelPeelsOffWithItsOwnClipAndHides) {
    GltfReader::Read(kModels / "Tiny Car.glb", content);
    GameObject& film = Prefab(R"({"name": "Tiny Right Film", "model": "@models/Tiny Car",
        "node": "Right Film", "components": [
          {"type": "Animator", "controller": "@controllers/Tiny Car Right Film"}]})");
    // The prefab is the node 'Right Film', and the drawn sheet is its first child. The animator
    // sits on the parent, where the paths of the clip's tracks begin.
    Transform& sheet = film.transform().GetChild(0);
    ASSERT_NE(sheet.gameObject().GetComponent<SkinnedMeshRenderer>(), nullptr);
    EXPECT_EQ(sheet.gameObject().GetComponent<SkinnedMeshRenderer>()->mesh,
              content.Find<Mesh>("Tiny Film"));
    // A skinned node gets the skinned renderer instead of the plain one; with both, the sheet
    // would be drawn twice.
    EXPECT_EQ(sheet.gameObject().GetComponent<MeshRenderer>(), nullptr);
    runtime.Load();
    // 40 frames of 1/64 s are 0.625 s of play. A step of 1/64 is exact in binary, so the times add
    // up without rounding error, and the position can be compared for equality.
    for (int frame = 0; frame < 40; ++frame)
        runtime.Step(1.0f / 64);
    EXPECT_EQ(sheet.localPosition(), Vector3::zero);
    EXPECT_TRUE(sheet.gameObject().activeSelf());
    film.GetComponent<Animator>()->Play("StickerDisappear");
    // 80 frames of 1/64 s are 1.25 s, past the clip's length of 1 s, so the values checked next
    // are those of its last keys, held after the end.
    for (int frame = 0; frame < 80; ++frame)
        runtime.Step(1.0f / 64);
    EXPECT_EQ(sheet.localPosition(), Vector3(-3, 1, -2));
    // The angle is compared with a tolerance, as it is worked out from a quaternion and may be off
    // by a rounding error.
    EXPECT_NEAR(sheet.localEulerAngles().y, 270.0f, 1e-3f);
    EXPECT_FALSE(sheet.gameObject().activeSelf());
}

TEST_F(ReadModel, APrefabNamingAMissingModelNodeOrMaterialIsOneLine) {
    GltfReader::Read(kModels / "Tiny Car.gltf", content);
    // Whole lines are compared here: the prefab's name, the field at fault and the missing name
    // must all be right.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"name": "A", "model": "@models/Nope", "node": "Body"})",
         "prefabs/Test.json: model: no model named 'Nope'"},
        {R"({"name": "A", "model": "@models/Tiny Car", "node": "Roof"})",
         "prefabs/Test.json: node: 'Tiny Car' has no node 'Roof'"},
    };
    for (const Case& each : cases) {
        try {
            Prefab(each.text);
            // Reached only when the prefab was built after all, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << each.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), each.says);
        }
    }
    // A second registry has the model but none of the fixture's materials. Its Read stands outside
    // the try, so it has to succeed: the missing material is found only when a node is built.
    TestPlatform other;
    ContentRegistry bare{other.settings};
    GltfReader::Read(kModels / "Tiny Car.gltf", bare);
    try {
        SceneReader(bare, components)
            .ReadPrefab(
                JsonValue::Parse(R"({"name": "A", "model": "@models/Tiny Car", "node": "Body"})",
                                 "prefabs/Test.json"),
                runtime.scene());
        ADD_FAILURE() << "no materials, yet read";
    } catch (const ContentError& error) {
        // The line names the model's file rather than the prefab, since the material's name was
        // written in the model.
        EXPECT_THAT(error.what(), HasSubstr("Tiny Car.gltf: node 'Body' is drawn with 'Car Body'"));
    }
}

// A binary model (.glb) of the JSON text and the binary chunk (none when empty).
std::string Glb(std::string text, std::string data) {
    // Chunks of a .glb are padded to a multiple of 4 bytes, the JSON with spaces and the binary
    // data with zeros. The outer remainder turns a padding of 4 into 0: 5 bytes get 3 more, 8
    // bytes get none.
    text += std::string((4 - text.size() % 4) % 4, ' ');
    data += std::string((4 - data.size() % 4) % 4, '\0');
    // Copies the number's bytes as they lie in memory. The format wants the lowest byte first, so
    // this relies on a little-endian machine.
    auto word = [](uint32_t value) {
        return std::string(reinterpret_cast<const char*>(&value), 4);
    };
    // A chunk is its length, its type and its data. Without data the whole chunk is left out, head
    // included, which is how a model lacking its binary chunk is made.
    const std::string binary =
        data.empty() ? "" : word(static_cast<uint32_t>(data.size())) + word(0x004E4942) + data;
    // The file's total length counts 12 bytes of file header and 8 of the JSON chunk's head, hence
    // the 20. The binary string already includes its own head. Both lengths are taken after the
    // padding.
    return word(0x46546C67) + word(2) +
           word(static_cast<uint32_t>(20 + text.size() + binary.size())) +
           word(static_cast<uint32_t>(text.size())) + word(0x4E4F534A) + text + binary;
}

std::string Glb(const nlohmann::json& document, std::string data) {
    // The dumped text is a std::string, an exact match for the other overload, so the call goes
    // there and not back here.
    return Glb(document.dump(), std::move(data));
}

// A binary model of one triangle's vertices and `indices` byte indices.
std::string GlbWithIndices(std::size_t indices) {
    // Three vertices take 36 bytes of positions, 36 of normals and 24 of texture coordinates, so
    // the indices start at byte 96, one byte each. The count goes into the document three times
    // (buffer, view and accessor) and must agree, or the model would be refused for its sizes
    // instead of its triangles.
    const nlohmann::json document = nlohmann::json::parse(R"({"asset": {"version": "2.0"},
        "buffers": [{"byteLength": )" + std::to_string(96 + indices) +
                                                          R"(}], "bufferViews": [
        {"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36},
        {"buffer": 0, "byteOffset": 72, "byteLength": 24},
        {"buffer": 0, "byteOffset": 96, "byteLength": )" + std::to_string(indices) +
                                                          R"(}],
        "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
        {"bufferView": 3, "componentType": 5121, "count": )" +
                                                          std::to_string(indices) +
                                                          R"(, "type": "SCALAR"}],
        "meshes": [{"name": "Huge", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1,
        "TEXCOORD_0": 2}, "indices": 3}]}], "nodes": [{"name": "Huge", "mesh": 0}]})");
    // Normals and texture coordinates stay zero; only the positions and the indices are filled in.
    std::string data(96 + indices, '\0');
    const float triangle[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::memcpy(data.data(), triangle, sizeof triangle);
    // The indices run 0, 1, 2, 0, 1, 2, so each triple is the same valid triangle. The count
    // should be a multiple of 3.
    for (std::size_t i = 0; i < indices; ++i)
        data[96 + i] = static_cast<char>(i % 3);
    return Glb(document, std::move(data));
}

TEST_F(ReadModel, BrokenFilesAreOneLineNamingTheFileAndAddNothing) {
    TempDirectory folder;
    // 6,000,000 indices make 2,000,000 triangles, ten times the limit, while the file still has
    // only three vertices. Nothing but the triangle count is wrong with it.
    std::ofstream(folder / "Huge.glb", std::ios::binary) << GlbWithIndices(6'000'000);
    std::ofstream(folder / "Fine.glb", std::ios::binary) << GlbWithIndices(3);
    std::ofstream(folder / "Not A Model.glb") << "just some text";
    std::string longChunk = GlbWithIndices(3);
    // Byte 12 follows the file header and starts the length of the first chunk. Four bytes of 0xff
    // make it 4294967295, which would also overflow a 32-bit sum with an offset.
    std::memset(&longChunk[12], 0xff, 4);
    std::ofstream(folder / "Long Chunk.glb", std::ios::binary) << longChunk;
    struct Case {
        std::filesystem::path file;
        const char* says;
    } cases[] = {
        {kModels / "Cut Short.glb",
         "is cut short: its header gives 4216 bytes, the file holds 2108"},
        {kModels / "No Uv.gltf", "mesh 'Tiny Body' has no texture coordinates"},
        {kModels / "Missing Buffer.gltf", "the buffer URI 'Missing Buffer.bin' cannot be read"},
        {kModels / "Past The End.gltf", "reaches past the end of buffer 0"},
        {folder / "Huge.glb", "2000000 triangles, more than the 200000 a model may have"},
        {folder / "Not A Model.glb", "is not a binary glTF file (no 'glTF' header)"},
        {folder / "Long Chunk.glb", "chunk 0 is cut short: it gives 4294967295 bytes, "},
        {kModels / "Nowhere.gltf", "cannot be read"},
    };
    // The cases share one registry, so anything a refused file left behind would show in the
    // counts of its own case and of those after it.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.file.string());
        const std::string error = ReadError(each.file);
        // The path must come first and in full, so that the line alone tells which file to mend.
        EXPECT_THAT(error, StartsWith(each.file.string() + ": "));
        EXPECT_THAT(error, HasSubstr(each.says));
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // Meshes, models and clips are counted separately, because a read that fails late could
        // have added one kind before it met the fault in another.
        EXPECT_EQ(content.Table<Mesh>().size(), 0u);
        EXPECT_EQ(content.Table<GltfModel>().size(), 0u);
        EXPECT_EQ(content.Table<AnimationClip>().size(), 0u);
    }
    // The same layout of a size that fits is read.
    EXPECT_EQ(ReadError(folder / "Fine.glb"), "");
    // The generator names its mesh 'Huge' whatever the size, so this one came from Fine.glb. It
    // could be added only because the refused Huge.glb had not taken the name.
    EXPECT_EQ(content.Find<Mesh>("Huge")->triangleCount(), 1u);
}

// A car of one triangle with a clip: every kind of number a model gives (counts, offsets,
// lengths, indices, coordinates, times) and every kind of buffer. Its data ends in a triangle's
// worth of NaNs, which nothing names.
nlohmann::json SmallCar() {
    // The views lie end to end except for one spare byte at 99, so that the floats from byte 100
    // on start at a multiple of 4. View 6, at bytes 132 to 167, is named by no accessor; tests
    // point one at it. Node 0 is the parent of node 1, and the animation both moves node 1 and
    // switches it off at 1 s. Tests name these places by index, so a new entry belongs at the end
    // of its list.
    return nlohmann::json::parse(R"({"asset": {"version": "2.0"},
      "buffers": [{"byteLength": 168}],
      "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36},
        {"buffer": 0, "byteOffset": 72, "byteLength": 24}, {"buffer": 0, "byteOffset": 96, "byteLength": 3},
        {"buffer": 0, "byteOffset": 100, "byteLength": 8}, {"buffer": 0, "byteOffset": 108, "byteLength": 24},
        {"buffer": 0, "byteOffset": 132, "byteLength": 36}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
        {"bufferView": 3, "componentType": 5121, "count": 3, "type": "SCALAR"},
        {"bufferView": 4, "componentType": 5126, "count": 2, "type": "SCALAR"},
        {"bufferView": 5, "componentType": 5126, "count": 2, "type": "VEC3"}],
      "materials": [{"name": "Car Body"}],
      "meshes": [{"name": "Small Body", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1,
        "TEXCOORD_0": 2}, "indices": 3, "material": 0}]}],
      "nodes": [{"name": "Car", "children": [1]}, {"name": "Body", "mesh": 0, "translation": [0, 1, 0]}],
      "animations": [{"name": "Drive", "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}],
        "samplers": [{"input": 4, "output": 5}],
        "extras": {"active": [{"node": 1, "keys": [[0, true], [1, false]]}]}}]})");
}

std::string SmallCarData() {
    // The offsets below repeat those of the views in SmallCar, and 168 its buffer's length; change
    // them together.
    std::string data(168, '\0');
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float normals[] = {0, 0, -1, 0, 0, -1, 0, 0, -1};
    const float uv[] = {0, 0, 1, 0, 0, 1};
    const unsigned char indices[] = {0, 1, 2};
    const float times[] = {0, 1};
    // The moves are a triple for each time: (0, 1, 0) at 0 s and (2, 1, 0) at 1 s.
    const float moves[] = {0, 1, 0, 2, 1, 0};
    std::memcpy(&data[0], positions, sizeof positions);
    std::memcpy(&data[36], normals, sizeof normals);
    std::memcpy(&data[72], uv, sizeof uv);
    std::memcpy(&data[96], indices, sizeof indices);
    std::memcpy(&data[100], times, sizeof times);
    std::memcpy(&data[108], moves, sizeof moves);
    // A float with all its bits set is a NaN. 36 bytes make nine of them, enough for three
    // positions.
    std::memset(&data[132], 0xff, 36);
    return data;
}

// One field of SmallCar changed (a JSON pointer into it) and the line the model is refused with.
struct Change {
    // A place the car does not have yet is added: '/images' makes a new list, and '/accessors/6'
    // appends to the six there are.
    const char* field;
    // JSON text, parsed before it is put in. A string therefore needs its own quotes: "1.5" is a
    // number here, and "\"1\"" a string.
    const char* value;
    // What follows the file's path and a colon. It is compared whole, so a change of wording in
    // the reader has to be made here too.
    const char* says;
};

// Adds to the base fixture a way to run a table of single changes to the small car. The models are
// packed in memory, so no file is written and each case differs from a good model in one place.
class ReadSmallCar : public ReadModel {
protected:
    // Used as a name only, as the bytes are passed along with it. The model is called 'Small Car'
    // after it, without folder or extension.
    const std::filesystem::path file = "models/Small Car.glb";

    void ExpectRefused(std::span<const Change> changes) {
        for (const Change& each : changes) {
            SCOPED_TRACE(std::string(each.field) + " = " + each.value);
            // The car is made anew for each change, so no change adds to the one before and the
            // line can be put down to a single field.
            nlohmann::json document = SmallCar();
            document[nlohmann::json::json_pointer(each.field)] = nlohmann::json::parse(each.value);
            EXPECT_EQ(ReadError(file, Glb(document, SmallCarData())),
                      file.string() + ": " + each.says);
            EXPECT_EQ(content.Table<Mesh>().size(), 0u);
            EXPECT_EQ(content.Table<GltfModel>().size(), 0u);
        }
    }
};

TEST_F(ReadSmallCar, IsReadWhole) {
    // The unchanged car has to be read, or the refusals in the tests below would prove nothing
    // about the fields they change.
    GltfReader::Read(file, Glb(SmallCar(), SmallCarData()), content);
    // The clip is named after the model, the node the controller sits on and the animation: 'Small
    // Car', 'Car' and 'Drive'.
    ASSERT_NE(content.Find<AnimationClip>("Small Car Car Drive"), nullptr);
    // One track comes from the translation channel and one from the active keys in the extras.
    EXPECT_EQ(content.Find<AnimationClip>("Small Car Car Drive")->tracks().size(), 2u);
    EXPECT_EQ(content.Find<Mesh>("Small Body")->vertices[1], Vector3(1, 0, 0));
    EXPECT_EQ(content.Find<GltfModel>("Small Car")->nodes[1].parent, 0);
}

// tinygltf turns a whole number into an int unchecked (4294967297 into 1) and takes one written
// otherwise (1.5, "1") for none at all: every such field is checked before it reads the model.
TEST_F(ReadSmallCar, AWholeNumberThatIsNoIndexCountOrSizeIsRefusedNamingItsField) {
    // The large numbers are chosen to wrap to valid ones. Cut to 32 bits, 4294967296 is node 0,
    // 4294967297 is node 1 and 4294967299 is accessor 3, the very one the indices use, so without
    // the check the model would look sound. Other cases sit one past a range: mesh -1, accessor 6
    // of 0 to 5, mode 7 of 0 to 6. An empty list has no range to give, hence 'there are none'.
    const Change changes[] = {
        // The first fuzz crash: a number far past an int where the reader wants a node.
        {"/animations/0/extras/active/0/node", "3.66667e+105",
         "animations[0].extras.active[0].node: is not an index of nodes (0 to 1)"},
        {"/animations/0/extras/active/0/node", "4294967296",
         "animations[0].extras.active[0].node: is not an index of nodes (0 to 1)"},
        {"/nodes/0/children/0", "4294967297",
         "nodes[0].children[0]: is not an index of nodes (0 to 1)"},
        {"/nodes/0/children/0", "1.5", "nodes[0].children[0]: is not an index of nodes (0 to 1)"},
        {"/nodes/0/children/0", "\"1\"", "nodes[0].children[0]: is not an index of nodes (0 to 1)"},
        {"/nodes/1/mesh", "-1", "nodes[1].mesh: is not an index of meshes (0 to 0)"},
        {"/nodes/1/skin", "0", "nodes[1].skin: is not an index of skins (there are none)"},
        {"/meshes/0/primitives/0/indices", "4294967299",
         "meshes[0].primitives[0].indices: is not an index of accessors (0 to 5)"},
        {"/meshes/0/primitives/0/attributes/NORMAL", "6",
         "meshes[0].primitives[0].attributes.NORMAL: is not an index of accessors (0 to 5)"},
        {"/meshes/0/primitives/0/material", "1",
         "meshes[0].primitives[0].material: is not an index of materials (0 to 0)"},
        {"/meshes/0/primitives/0/mode", "7",
         "meshes[0].primitives[0].mode: is not a primitive mode (0 to 6)"},
        // An animation's channel names a sampler of its own animation.
        {"/animations/0/channels/0/sampler", "1",
         "animations[0].channels[0].sampler: is not an index of samplers (0 to 0)"},
        {"/animations/0/samplers/0/output", "6",
         "animations[0].samplers[0].output: is not an index of accessors (0 to 5)"},
        {"/images", R"([{"bufferView": 7, "mimeType": "image/png"}])",
         "images[0].bufferView: is not an index of bufferViews (0 to 6)"},
        // The second fuzz crash: a count no buffer could hold.
        {"/accessors/2/count", "488888888888",
         "accessors[2].count: is not a count (1 to 67108864)"},
        {"/accessors/0/count", "0", "accessors[0].count: is not a count (1 to 67108864)"},
        {"/accessors/0/componentType", "5127",
         "accessors[0].componentType: is not a component type (5120 to 5126)"},
        {"/bufferViews/1/byteOffset", "1e300",
         "bufferViews[1].byteOffset: is not a byte offset (0 to 67108864)"},
        {"/bufferViews/0/buffer", "1",
         "bufferViews[0].buffer: is not an index of buffers (0 to 0)"},
        {"/bufferViews/0/byteStride", "256",
         "bufferViews[0].byteStride: is not a byte stride (4 to 252)"},
        // tinygltf would copy the binary chunk into it at an index past its end.
        {"/buffers/0/byteLength", "0",
         "buffers[0].byteLength: is not a byte length (1 to 67108864)"},
    };
    ExpectRefused(changes);
}

TEST_F(ReadSmallCar, EverySizeIsCheckedAgainstTheBytesBeneathItBeforeAnythingIsCopied) {
    // The sums behind some lines: 1000 texture coordinates of 8 bytes need 8000 of the view's 24;
    // an offset of 20 leaves 4 bytes for 24; four triples need 48 bytes of 36; view 5 would end at
    // 108 + 4000 = 4108 of 168. The two buffers add up to 168 + 67108864 = 67109032, so the limit
    // is on their total and not on each alone.
    const Change changes[] = {
        {"/accessors/2/count", "1000",
         "accessors[2]: reaches past the end of buffer view 2 (24 bytes)"},
        {"/accessors/2/byteOffset", "20",
         "accessors[2]: reaches past the end of buffer view 2 (24 bytes)"},
        // One that nothing reads is checked too.
        {"/accessors/6", R"({"bufferView": 6, "componentType": 5126, "count": 4, "type": "VEC3"})",
         "accessors[6]: reaches past the end of buffer view 6 (36 bytes)"},
        {"/bufferViews/0/byteStride", "4",
         "accessors[0]: its elements are 12 bytes, more than the byteStride of buffer view 0"},
        {"/bufferViews/5/byteLength", "4000",
         "bufferViews[5]: reaches past the end of buffer 0 (168 bytes)"},
        {"/buffers/0/byteLength", "200",
         "buffers[0].byteLength: is 200, the binary chunk holds 168 bytes"},
        // The second buffer's file is never opened: the sizes alone are too much.
        {"/buffers/1", R"({"byteLength": 67108864, "uri": "nowhere.bin"})",
         "buffers[1].byteLength: brings the model's buffers to 67109032 bytes, more than the "
         "67108864 a model may hold"},
        {"/buffers/0/uri", R"("data:application/octet-stream;base64,AAAA")",
         "Failed to decode 'uri' : data:application/octet-stream;base64,AAAA in Buffer"},
        {"/buffers/0/uri", R"("data:text/plain,hello")",
         "the buffer URI 'data:text/plain,hello' cannot be read (No such file or directory)"},
    };
    ExpectRefused(changes);
    // ExpectRefused always packs the data, so the car without its binary chunk is tried by hand.
    EXPECT_EQ(ReadError(file, Glb(SmallCar(), "")),
              file.string() + ": buffers[0]: names the binary chunk, which the file lacks");
}

TEST_F(ReadSmallCar, AValueTheGameCannotUseIsRefusedNamingWhatHoldsIt) {
    // These changes pass the checks of index and size and fail on what the values mean. View 6 is
    // exactly as long as three positions, so only its NaNs are at fault; component type 5125 is 4
    // bytes wide like a float, so the sizes still fit. 1e300 is a valid JSON number but too large
    // for a float.
    const Change changes[] = {
        {"/accessors/0/bufferView", "6",
         "mesh 'Small Body' positions: holds a value that is not a finite number"},
        {"/accessors/0/componentType", "5125",
         "mesh 'Small Body' positions: must be float triples"},
        {"/accessors/0/sparse", R"({"count": 1, "indices": {"bufferView": 3, "componentType": 5121},
           "values": {"bufferView": 0}})",
         "mesh 'Small Body' positions: sparse accessors are not read"},
        {"/nodes/1/translation", "[1e300, 0, 0]",
         "node 'Body': its translation holds a number out of range"},
        {"/nodes/1/rotation", "[0, 0, 1]", "node 'Body': its rotation must be 4 numbers"},
        {"/animations/0/extras/active/0/keys/1/0", "4000",
         "animation 'Drive': times must be 0 to 3600 seconds"},
        {"/animations/0/extras/active/0/keys/1", "[1]",
         "animation 'Drive': an active key is [seconds, true or false]"},
    };
    ExpectRefused(changes);
}

// tinygltf copies extras by recursion: 20000 lists in lists would run it out of stack.
TEST_F(ReadSmallCar, AModelNestedDeeperThanAnyTheGameMakesIsRefused) {
    // Written out by hand, as nlohmann's own writer recurses too.
    auto withExtras = [](std::size_t depth) {
        // Dropping the document's closing brace leaves room for one more member, and the brace is
        // put back after it. The result is a string, so Glb packs it as it stands.
        std::string text = SmallCar().dump();
        text.pop_back();
        return text + R"(, "extras": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // The document counts as the first level and the extras list as the second, so 63 steps
    // further in is level 65, the first one past the limit. The line names that place and not the
    // bottom of the 20000.
    std::string where = "extras";
    for (int i = 0; i < 63; ++i)
        where += "[0]";
    EXPECT_EQ(ReadError(file, Glb(withExtras(20000), SmallCarData())),
              file.string() + ": " + where + ": is nested more than 64 deep");
    EXPECT_EQ(content.Table<Mesh>().size(), 0u);
    // As deep as the limit is read.
    EXPECT_EQ(ReadError(file, Glb(withExtras(63), SmallCarData())), "");
}

// A primitive copies the vertices it names and a channel its keys, even when others name them
// too: a small file naming one accessor over and over is measured by what it would copy.
TEST_F(ReadModel, AnAccessorNamedOverAndOverCountsEachTime) {
    // 4000 more bytes of zeros: 300 vertices, or 1000 times.
    nlohmann::json document = SmallCar();
    // 168 bytes of the car and the 4000 added below; the length must match the binary chunk, or
    // the model is refused before its vertices are counted.
    document["buffers"][0]["byteLength"] = 4168;
    // The car has views 0 to 6, so the new one is number 7.
    document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 168}, {"byteLength", 4000}});
    // Positions, normals and texture coordinates all read the same zeros: 300 triples of floats
    // take 3600 of the 4000 bytes, 300 pairs take 2400. 1000 times of 4 bytes fill the view
    // exactly.
    for (int attribute : {0, 1, 2}) {
        document["accessors"][attribute]["bufferView"] = 7;
        document["accessors"][attribute]["count"] = 300;
    }
    document["accessors"][4]["bufferView"] = 7;
    document["accessors"][4]["count"] = 1000;
    const std::string data = SmallCarData() + std::string(4000, '\0');

    nlohmann::json meshes = document;
    const nlohmann::json primitive = meshes["meshes"][0]["primitives"][0];
    // The loop starts at 1 because the car already has one primitive. 2001 of 300 vertices are
    // 600300; 2000 would make 600000, just the limit.
    for (int i = 1; i < 2001; ++i)
        meshes["meshes"][0]["primitives"].push_back(primitive);
    EXPECT_EQ(ReadError("Many.glb", Glb(meshes, data)),
              "Many.glb: 600300 vertices, more than the 600000 a model may have");

    nlohmann::json clips = document;
    const nlohmann::json channel = clips["animations"][0]["channels"][0];
    // Again counting the channel already there: 201 of 1000 keys are 201000, where 200 would just
    // reach the limit.
    for (int i = 1; i < 201; ++i)
        clips["animations"][0]["channels"].push_back(channel);
    EXPECT_EQ(ReadError("Many.glb", Glb(clips, data)),
              "Many.glb: 201000 animation keys, more than the 200000 a model may have");
    EXPECT_EQ(content.Table<Mesh>().size(), 0u);
}

// A .gltf whose one buffer is at this URI (a triangle's worth of bytes when read).
std::string GltfWithBufferAt(const std::string& uri) {
    // The URI is put into the JSON as it is, so it must hold no quote or backslash. The 12 bytes
    // are one position of three floats, the same length as the files the test puts outside the
    // folder.
    return R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 12, "uri": ")" + uri +
           R"("}], "bufferViews": [{"buffer": 0, "byteLength": 12}], "accessors": [{"bufferView": 0,
           "componentType": 5126, "count": 1, "type": "VEC3"}], "meshes": [{"name": "Odd",
           "primitives": [{"attributes": {"POSITION": 0}}]}], "nodes": [{"name": "Odd", "mesh": 0}]})";
}

// A model reads its buffers from its own folder only, through the game's file opener: never a
// file beside or above the content, never the folder itself, never a FIFO it would wait on.
TEST_F(ReadModel, BuffersOutsideTheModelsFolderOrNotFilesAreRefusedNamingTheUri) {
    TempDirectory folder;
    std::filesystem::create_directories(folder / "content" / "models");
    // Both files exist and have the length the model asks for, so '../' and '../../' lead to
    // something readable and are refused for where they lead, not because nothing is there.
    std::ofstream(folder / "secret.bin", std::ios::binary) << std::string(12, 'x');
    std::ofstream(folder / "content" / "secret.bin", std::ios::binary) << std::string(12, 'x');
    ASSERT_EQ(mkfifo((folder / "content" / "models" / "pipe.bin").c_str(), 0644), 0);
    // The absolute path names a file that exists, yet the line says there is none: the URI is not
    // followed as an absolute path.
    struct Case {
        std::string uri;
        const char* says;
    } cases[] = {
        {"../secret.bin", "names no file inside the model's folder"},
        {"../../secret.bin", "names no file inside the model's folder"},
        {(folder / "secret.bin").string(), "cannot be read (No such file or directory)"},
        {".", "names no file inside the model's folder"},
        {"pipe.bin", "cannot be read (it is a FIFO, not a regular file)"},
    };
    alarm(60);  // a test that waits on the FIFO fails rather than hangs
    for (const Case& each : cases) {
        SCOPED_TRACE(each.uri);
        const std::filesystem::path model = folder / "content" / "models" / "Odd.gltf";
        // One file is written over for each case. The stream is a temporary, closed at the end of
        // the statement, so the model is complete on disk before it is read.
        std::ofstream(model) << GltfWithBufferAt(each.uri);
        const std::string error = ReadError(model);
        EXPECT_THAT(error, StartsWith(model.string() + ": the buffer URI '" + each.uri + "' "));
        EXPECT_THAT(error, HasSubstr(each.says));
        EXPECT_EQ(content.Table<Mesh>().size(), 0u);
    }
    // Cancels the timer; left running, its signal would end the process during some later test.
    alarm(0);
}

TEST_F(ReadModel, AMeshNameTakenByAnotherModelIsRefused) {
    // Read directly and not through ReadError, so a failure of this first model fails the test.
    // The second file holds the same car, so its first mesh meets a name that is taken.
    GltfReader::Read(kModels / "Tiny Car.gltf", content);
    EXPECT_THAT(ReadError(kModels / "Tiny Car.glb"),
                HasSubstr("Tiny Car.glb: mesh 'Tiny Body' is the name of a mesh already"));
}

}  // namespace
}  // namespace tarnwick
