#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/Mesh.h"

namespace tarnwick {

class Random;

// Meshes with a texture layout, for tests and benchmarks of texture-space look-ups.

// The unit square in texture space cut along its diagonal from (0, 0) to (1, 1): triangle 0
// below it, triangle 1 above it, each with its own corners. A corner's position is its texture
// coordinate with the triangle's number as z, so a mapped point tells which triangle it came
// through.
Mesh DiagonalSquare();

// A body-like layout: a grid of columns x rows quads over [0, 1]^2 in texture space, its inner
// corners moved by up to `jitter` of a cell, two triangles per quad listed in shuffled order,
// and the corners shared. Positions follow a gently curved surface.
Mesh JitteredUvGrid(Random& random, int columns, int rows, float jitter);

// Texture coordinates to look up on such a mesh: most anywhere in [0, 1]^2, some exactly on
// its corners, some on the middle of its triangles' edges, some outside the layout.
std::vector<Vector2> OutlineUvs(Random& random, const Mesh& mesh, int count);

}  // namespace tarnwick
