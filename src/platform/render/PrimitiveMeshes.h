#pragma once

#include <string>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace tarnwick {

// A sphere of diameter 1 about the origin, for stand-ins and debugging marks: `rings` bands
// from the south pole to the north pole and `segments` around, with outward normals and texture
// coordinates (u around from +X, v from the south pole up). Fewer than 2 rings or 3 segments
// are raised to that.
Mesh SphereMesh(int rings = 6, int segments = 8, std::string name = "Sphere");

// A box of the given size centred on the origin: each face has its own four corners, with the
// face's outward normal and texture coordinates spanning [0, 1]^2 across it.
Mesh BoxMesh(Vector3 size = Vector3::one, std::string name = "Box");

// A rectangle of the given size in the X-Y plane, centred on the origin and facing -Z (towards
// a camera that looks along +Z): texture coordinates (0, 0) at its lower left corner, (1, 1) at
// its upper right.
Mesh QuadMesh(Vector2 size = {1.0f, 1.0f}, std::string name = "Quad");

// Every triangle of these meshes is wound so that (b - a) x (c - a) points along the outward
// normal of its corners a, b, c.

}  // namespace tarnwick
