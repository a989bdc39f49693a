#pragma once

#include <array>

#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace tarnwick {

// A small car body for drawing tests: a long lower box and a cabin on it, with flat faces.
// Its texture x runs along the car from the front (+x, where the body gun starts, x = 0) to
// the back (x = 1), so the sweep crosses it from one end to the other; texture y runs up.
class CarBody {
public:
    static constexpr float kHalfLength = 2.5f;
    static constexpr float kHeight = 1.6f;

    static Mesh Make() {
        Mesh mesh("Car Body");
        AddBox(mesh, {-kHalfLength, 0.0f, -1.0f}, {kHalfLength, 0.8f, 1.0f});
        AddBox(mesh, {-1.4f, 0.8f, -0.85f}, {1.0f, kHeight, 0.85f});
        return mesh;
    }

    // One box of six faces, each with its own corners.
    static void AddBox(Mesh& mesh, Vector3 lo, Vector3 hi) {
        const std::array<Vector3, 6> normals = {Vector3::right, Vector3::left,    Vector3::up,
                                                Vector3::down,  Vector3::forward, Vector3::back};
        for (const Vector3& n : normals) {
            // Two axes across the face.
            const Vector3 a = n.x != 0.0f ? Vector3::up : Vector3::right;
            const Vector3 b = Vector3::Cross(n, a);
            const Vector3 centre = Middle(lo, hi) + Vector3::Scale(n, (hi - lo) * 0.5f);
            const Vector3 half = (hi - lo) * 0.5f;
            const float ea = Vector3::Dot(Abs(a), half), eb = Vector3::Dot(Abs(b), half);
            const auto first = static_cast<uint32_t>(mesh.vertices.size());
            for (float sa : {-1.0f, 1.0f}) {
                for (float sb : {-1.0f, 1.0f}) {
                    const Vector3 p = centre + a * (sa * ea) + b * (sb * eb);
                    mesh.vertices.push_back(p);
                    mesh.normals.push_back(n);
                    mesh.uv.push_back({(kHalfLength - p.x) / (2.0f * kHalfLength), p.y / kHeight});
                }
            }
            mesh.triangles.insert(mesh.triangles.end(),
                                  {first, first + 1, first + 3, first, first + 3, first + 2});
        }
    }

    // A flat square facing the camera (-z), width by height, its texture x running from +x
    // (0) to -x (1).
    static Mesh Panel(float width, float height) {
        Mesh mesh("Panel");
        const float w = width * 0.5f, h = height * 0.5f;
        mesh.vertices = {{w, -h, 0}, {-w, -h, 0}, {-w, h, 0}, {w, h, 0}};
        mesh.normals = {Vector3::back, Vector3::back, Vector3::back, Vector3::back};
        mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh.triangles = {0, 1, 2, 0, 2, 3};
        return mesh;
    }

private:
    static Vector3 Middle(Vector3 a, Vector3 b) { return (a + b) * 0.5f; }
    static Vector3 Abs(Vector3 v) {
        return {v.x < 0 ? -v.x : v.x, v.y < 0 ? -v.y : v.y, v.z < 0 ? -v.z : v.z};
    }
};

}  // namespace tarnwick
