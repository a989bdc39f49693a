#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tarnwick {

struct GlbChunks;

// A model's JSON checked before tinygltf reads it. tinygltf narrows every whole number it reads
// without a check, inside a prebuilt library the sanitizers never see, and makes room for a
// buffer by the length the model gives: so every whole-number field it reads (and the extras
// the game reads) must be a whole number in range here first, an index one of an item of its
// list, every buffer and buffer view must fit in the bytes behind it and the bytes a model may
// hold, and nothing may nest deeper than tinygltf's recursion bears. A fault is a ContentError
// naming the file and the field ("models/Van.glb: accessors[3].count: is not a count (1 to
// 67108864)").
class GltfJsonCheck {
public:
    // `glb` holds the chunks of a binary file, and is null for a text one.
    static void Check(const nlohmann::json& model, const GlbChunks* glb, const std::string& file);
};

}  // namespace tarnwick
