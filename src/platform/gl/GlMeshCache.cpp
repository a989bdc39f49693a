/*
 * Turns a mesh's lists into one interleaved vertex buffer and an index buffer, and hands back the
 * record needed to draw them. Get is the way in: when the versions differ it calls Upload, which
 * checks the mesh, has Interleave fill the shared scratch_ and sends the result to GL. The GL
 * names are kept across uploads, so a changed mesh refills the buffers it already has.
 */
#include "platform/gl/GlMeshCache.h"

#include <algorithm>
#include <cstdint>

#include "platform/gl/WarnOnce.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

// Position, normal, texture coordinate.
constexpr int kFloatsPerVertex = 8;

// Each vertex's normal as the area-weighted sum of its triangles' faces.
std::vector<Vector3> SmoothNormals(const Mesh& mesh) {
    // The indices are used unchecked, so this may run only after Upload has found the mesh valid.
    std::vector<Vector3> normals(mesh.vertices.size(), Vector3::zero);
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        // The cross product is twice the triangle's area long, so it is added unnormalised to give
        // larger faces more say: right-angled legs of 2 and 2 weigh 4, legs of 1 and 1 weigh 1.
        const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a],
                                            mesh.vertices[c] - mesh.vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise and
    // gets forward.
    for (Vector3& normal : normals)
        normal = normal.SqrMagnitude() > 0.0f ? normal.Normalized() : Vector3::forward;
    return normals;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    // An entry whose mesh was never valid still holds zeros here, which GL's delete calls ignore.
    for (auto& [mesh, drawable] : drawables_) {
        glDeleteBuffers(1, &drawable.vertices);
        glDeleteBuffers(1, &drawable.indices);
        glDeleteVertexArrays(1, &drawable.vao);
    }
}

const GlMeshCache::Drawable* GlMeshCache::Get(const Mesh& mesh) {
    // A new entry starts at version 0, so the first upload relies on the mesh being at another
    // version. The map never moves its elements, so the pointer returned outlives later
    // insertions.
    Drawable& drawable = drawables_[&mesh];
    if (drawable.version != mesh.version()) Upload(mesh, drawable);
    return drawable.broken ? nullptr : &drawable;
}

void GlMeshCache::Interleave(const Mesh& mesh) {
    const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    std::vector<Vector3> worked = hasNormals ? std::vector<Vector3>{} : SmoothNormals(mesh);
    const std::vector<Vector3>& normals = hasNormals ? mesh.normals : worked;
    scratch_.clear();
    scratch_.reserve(mesh.vertices.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        const Vector3& n = normals[i];
        const Vector2 uv = mesh.hasUv() ? mesh.uv[i] : Vector2::zero;
        scratch_.insert(scratch_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
}

void GlMeshCache::Upload(const Mesh& mesh, Drawable& drawable) {
    ++uploads_;
    // Recorded before the check, so a broken mesh is not examined again until its version changes.
    drawable.version = mesh.version();
    drawable.broken = !mesh.Valid();
    if (drawable.broken) {
        if (warnings_.First(WarnOnce::About::Mesh, &mesh)) {
            warnings_.Say("The mesh " + MessageText::Quoted(mesh.name) +
                          " has triangles or lists that do not agree; it is not drawn");
        }
        return;
    }
    Interleave(mesh);
    // Starts from a real vertex, not from 0: a mesh lying between x = 2 and x = 5 would otherwise
    // get a back of 0.
    drawable.front = drawable.back = mesh.vertices.empty() ? 0.0f : mesh.vertices[0].x;
    for (const Vector3& p : mesh.vertices) {
        drawable.front = std::max(drawable.front, p.x);
        drawable.back = std::min(drawable.back, p.x);
    }
    if (drawable.vao == 0) {
        glGenVertexArrays(1, &drawable.vao);
        glGenBuffers(1, &drawable.vertices);
        glGenBuffers(1, &drawable.indices);
    }
    // The vertex array records the index buffer and the attribute pointers, so it must be bound
    // before them and released before anyone else binds an index buffer.
    glBindVertexArray(drawable.vao);
    glBindBuffer(GL_ARRAY_BUFFER, drawable.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, drawable.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    const int sizes[] = {3, 3, 2};
    // Counted in floats: 0, 3 and 6 become byte offsets 0, 12 and 24 within a 32-byte stride.
    std::intptr_t offset = 0;
    for (GLuint location = 0; location < 3; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += sizes[location];
    }
    glBindVertexArray(0);
    drawable.indexCount = static_cast<GLsizei>(mesh.triangles.size());
}

}  // namespace tarnwick
