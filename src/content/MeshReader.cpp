/*
 * Turns the "meshes" list of one content file into named meshes in the registry's mesh table. Each
 * entry passes through Build, which picks a shape by its name, fills a small struct from the
 * entry's fields and hands the values to the code that makes the mesh. Car bodies are also kept in
 * a map that lives for one Read, because a side patch or a film is made from the body of an
 * earlier entry, so the order of the list matters.
 */
#include "content/MeshReader.h"

#include <map>
#include <set>
#include <string>

#include "content/CarBodyShape.h"
#include "content/ContentRegistry.h"
#include "content/FieldReader.h"
#include "content/JsonValue.h"
#include "platform/render/PrimitiveMeshes.h"

namespace tarnwick {

namespace {

// These keys belong to the entry itself, so no shape's Fields lists them; ReadShape passes them
// along beside the shape.
const std::set<std::string, std::less<>> kEntryKeys = {"name", "shape"};
constexpr float kSurfaceOffset = 0.01f;
constexpr float kFilmOffset = 0.03f;

// A sticker surface or a film on one flank of a body.
struct PatchShape {
    std::string body;
    std::string side = "right";
    float offset = -1.0f;  // below 0: the shape's own default
    int columns = 12;
    int rows = 6;

    template <class V>
    void Fields(V& v) {
        v("body", body, Required{});
        v("side", side);
        // The default of -1 lies outside this range, which keeps "not given" apart from an offset
        // of 0.
        v("offset", offset, Range{0, 10});
        v("columns", columns, Range{1, 200});
        v("rows", rows, Range{1, 200});
    }
};

struct BoxShape {
    Vector3 size = Vector3::one;

    template <class V>
    void Fields(V& v) {
        v("size", size);
    }
};

struct QuadShape {
    Vector2 size{1.0f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("size", size);
    }
};

struct SphereShape {
    float diameter = 1.0f;
    int rings = 6;
    int segments = 8;

    template <class V>
    void Fields(V& v) {
        v("diameter", diameter, Range{0.001, 1000});
        v("rings", rings, Range{2, 64});
        v("segments", segments, Range{3, 128});
    }
};

using Bodies = std::map<std::string, CarBodyShape, std::less<>>;

template <class Shape>
Shape ReadShape(const JsonValue& entry, const ContentRegistry& registry) {
    Shape shape;
    FieldReader::Read(entry, shape, registry, nullptr, kEntryKeys);
    return shape;
}

void CheckSize(const JsonValue& entry, std::initializer_list<float> sides) {
    for (float side : sides) {
        // Written as a negated test so that NaN, which fails both comparisons, is refused too. A
        // side of 1000 passes, 0 does not.
        if (!(side > 0.0f && side <= 1000.0f))
            entry["size"].Fail("each side must be above 0, at most 1000");
    }
}

// Finds only bodies that Build has already put in the map, so a patch listed ahead of its body
// fails here even when the body follows later.
Mesh Patch(const JsonValue& entry, std::string name, const ContentRegistry& registry,
           const Bodies& bodies, float defaultOffset) {
    const PatchShape patch = ReadShape<PatchShape>(entry, registry);
    auto body = bodies.find(patch.body);
    if (body == bodies.end()) {
        entry["body"].Fail("no car body named " + Quoted(patch.body) + " earlier in this file");
    }
    if (patch.side != "right" && patch.side != "left") entry["side"].Fail("must be right or left");
    const Side side = patch.side == "right" ? Side::Right : Side::Left;
    // An offset of 0 given in the file is kept; only the negative default gives way to the shape's
    // own, such as 0.03 for a film.
    const float offset = patch.offset >= 0.0f ? patch.offset : defaultOffset;
    return body->second.Flank(side, offset, patch.columns, patch.rows, std::move(name));
}

Mesh Build(const JsonValue& entry, const std::string& name, const ContentRegistry& registry,
           Bodies& bodies) {
    const std::string shape = entry["shape"].String();
    if (shape == "carBody") {
        const CarBodyShape body = ReadShape<CarBodyShape>(entry, registry);
        if (std::string problem = body.Problem(); !problem.empty()) entry.Fail(problem);
        // Stored only once Problem has come back empty, so no later patch can be built on a
        // refused body.
        bodies[name] = body;
        return body.Body(name);
    }
    if (shape == "sidePatch") return Patch(entry, name, registry, bodies, kSurfaceOffset);
    if (shape == "film") return Patch(entry, name, registry, bodies, kFilmOffset);
    if (shape == "box") {
        const BoxShape box = ReadShape<BoxShape>(entry, registry);
        CheckSize(entry, {box.size.x, box.size.y, box.size.z});
        return BoxMesh(box.size, name);
    }
    if (shape == "quad") {
        const QuadShape quad = ReadShape<QuadShape>(entry, registry);
        CheckSize(entry, {quad.size.x, quad.size.y});
        return QuadMesh(quad.size, name);
    }
    if (shape == "sphere") {
        const SphereShape sphere = ReadShape<SphereShape>(entry, registry);
        Mesh mesh = SphereMesh(sphere.rings, sphere.segments, name);
        // Scaling all three axes alike changes the size but not the direction of the normals, so
        // they need no update.
        for (Vector3& vertex : mesh.vertices)
            vertex *= sphere.diameter;
        return mesh;
    }
    // Fail never returns, which is why no mesh is returned on this path.
    entry["shape"].Fail("no shape named " + Quoted(shape) +
                        " (carBody, sidePatch, film, box, quad or sphere)");
}

}  // namespace

void MeshReader::Read(const JsonValue& root, ContentRegistry& registry) {
    FieldReader(root, registry).RefuseUnknownKeys({"meshes"});
    Bodies bodies;
    std::set<std::string> seen;
    for (const JsonValue& entry : root["meshes"].Items()) {
        // A Fail leaves the lambda at once, so an entry that fails at any step adds no mesh to the
        // table.
        registry.errors().Try([&] {
            std::string name = UniqueEntryName(entry, seen);
            Mesh mesh = Build(entry, name, registry, bodies);
            // `seen` starts empty for each Read, so a name the table held before this list shows
            // up only here, as Add answering false.
            if (!registry.Table<Mesh>().Add(name, std::make_unique<Mesh>(std::move(mesh)))) {
                entry["name"].Fail(Quoted(name) + " is the name of a mesh already");
            }
        });
    }
}

}  // namespace tarnwick
