#pragma once

#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace tarnwick {

class Mesh;

// A data asset: the node tree of one glTF model, read by GltfReader. Its meshes and clips are
// in the registry's own tables; the nodes point at the meshes. A scene or prefab file builds
// objects from a node and everything below it ("model" and "node" of an object).
struct GltfModel {
    struct Node {
        std::string name;
        int parent = -1;
        std::vector<int> children;
        Vector3 position;
        Quaternion rotation = Quaternion::identity;
        Vector3 scale = Vector3::one;
        // Drawn with this mesh, if any, and the model's material of that name.
        Mesh* mesh = nullptr;
        std::string material;
        // The node's extras say "skinned": drawn by a SkinnedMeshRenderer (a film the
        // animator peels) instead of a MeshRenderer.
        bool skinned = false;
    };

    std::string name;
    // The file as messages name it.
    std::string file;
    std::vector<Node> nodes;

    // The index of the node of that name, or -1.
    int Find(std::string_view node) const {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].name == node) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace tarnwick
