#pragma once

#include <string>

namespace tarnwick {

// The GLSL (3.30 core) of every program the renderer draws with. Kept as data so that a test
// can hand the renderer a program that does not compile and see the stand-in.
struct GlShaderSources {
    // Meshes, sprites, lines and material images share one vertex layout: position, normal,
    // texture coordinate.
    std::string meshVertex;
    std::string litFragment;
    std::string unlitFragment;
    std::string paintFragment;
    std::string silhouetteFragment;
    std::string standInFragment;
    std::string particleVertex;
    std::string particleFragment;
    std::string interfaceVertex;
    std::string interfaceFragment;

    static GlShaderSources Standard();
};

}  // namespace tarnwick
