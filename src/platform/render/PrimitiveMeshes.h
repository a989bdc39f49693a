#pragma once

#include <string>

#include "platform/render/Mesh.h"

namespace tarnwick {

// A sphere of diameter 1 about the origin, for stand-ins and debugging marks: `rings` bands
// from the south pole to the north pole and `segments` around, with outward normals and texture
// coordinates (u around from +X, v from the south pole up). Fewer than 2 rings or 3 segments
// are raised to that.
Mesh SphereMesh(int rings = 6, int segments = 8, std::string name = "Sphere");

}  // namespace tarnwick
