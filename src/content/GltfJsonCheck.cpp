#include "content/GltfJsonCheck.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "content/ContentError.h"
#include "content/GlbChunks.h"
#include "content/GltfBufferFiles.h"
#include "content/GltfNumber.h"
#include "content/JsonPath.h"

namespace tarnwick {

namespace {

using json = nlohmann::json;

constexpr int kMostBytes = static_cast<int>(GltfBufferFiles::kMostBytes);
constexpr int kAny = std::numeric_limits<int>::max();
// tinygltf copies extras and extensions by recursion, so a model nested deep enough (a 40 KB
// file of lists in lists will do) runs it out of stack; the game's models nest 8 deep.
constexpr std::size_t kMostDepth = 64;

// A field tinygltf reads as a whole number. Its path joins keys with dots; "[]" after a key
// stands for each item of that list, "*" for each value of an object. Its value is an index of
// `list` (a list at the top level, or with `own` in the same item of the first list: an
// animation's own samplers), or else `what`, from least to most.
struct Field {
    const char* path;
    const char* list;
    const char* what = nullptr;
    int least = 0;
    int most = kAny;
    bool own = false;
};

const Field kFields[] = {
    {"scene", "scenes"},
    {"scenes[].nodes[]", "nodes"},
    {"nodes[].children[]", "nodes"},
    {"nodes[].mesh", "meshes"},
    {"nodes[].skin", "skins"},
    {"nodes[].camera", "cameras"},
    {"meshes[].primitives[].indices", "accessors"},
    {"meshes[].primitives[].material", "materials"},
    {"meshes[].primitives[].mode", nullptr, "a primitive mode", 0, 6},
    {"meshes[].primitives[].attributes.*", "accessors"},
    {"meshes[].primitives[].targets[].*", "accessors"},
    {"accessors[].bufferView", "bufferViews"},
    {"accessors[].byteOffset", nullptr, "a byte offset", 0, kMostBytes},
    {"accessors[].componentType", nullptr, "a component type", 5120, 5126},
    {"accessors[].count", nullptr, "a count", 1, kMostBytes},
    {"accessors[].sparse.count", nullptr, "a count", 1, kMostBytes},
    {"accessors[].sparse.indices.bufferView", "bufferViews"},
    {"accessors[].sparse.indices.byteOffset", nullptr, "a byte offset", 0, kMostBytes},
    {"accessors[].sparse.indices.componentType", nullptr, "a component type", 5120, 5126},
    {"accessors[].sparse.values.bufferView", "bufferViews"},
    {"accessors[].sparse.values.byteOffset", nullptr, "a byte offset", 0, kMostBytes},
    {"bufferViews[].buffer", "buffers"},
    {"bufferViews[].byteOffset", nullptr, "a byte offset", 0, kMostBytes},
    {"bufferViews[].byteLength", nullptr, "a byte length", 1, kMostBytes},
    {"bufferViews[].byteStride", nullptr, "a byte stride", 4, 252},
    {"bufferViews[].target", nullptr, "a whole number"},
    {"buffers[].byteLength", nullptr, "a byte length", 1, kMostBytes},
    {"images[].bufferView", "bufferViews"},
    {"images[].width", nullptr, "a whole number"},
    {"images[].height", nullptr, "a whole number"},
    {"textures[].source", "images"},
    {"textures[].sampler", "samplers"},
    {"samplers[].minFilter", nullptr, "a whole number"},
    {"samplers[].magFilter", nullptr, "a whole number"},
    {"samplers[].wrapS", nullptr, "a whole number"},
    {"samplers[].wrapT", nullptr, "a whole number"},
    {"materials[].pbrMetallicRoughness.baseColorTexture.index", "textures"},
    {"materials[].pbrMetallicRoughness.baseColorTexture.texCoord", nullptr, "a whole number"},
    {"materials[].pbrMetallicRoughness.metallicRoughnessTexture.index", "textures"},
    {"materials[].pbrMetallicRoughness.metallicRoughnessTexture.texCoord", nullptr,
     "a whole number"},
    {"materials[].normalTexture.index", "textures"},
    {"materials[].normalTexture.texCoord", nullptr, "a whole number"},
    {"materials[].occlusionTexture.index", "textures"},
    {"materials[].occlusionTexture.texCoord", nullptr, "a whole number"},
    {"materials[].emissiveTexture.index", "textures"},
    {"materials[].emissiveTexture.texCoord", nullptr, "a whole number"},
    {"skins[].joints[]", "nodes"},
    {"skins[].skeleton", "nodes"},
    {"skins[].inverseBindMatrices", "accessors"},
    {"animations[].channels[].sampler", "samplers", nullptr, 0, kAny, true},
    {"animations[].channels[].target.node", "nodes"},
    {"animations[].samplers[].input", "accessors"},
    {"animations[].samplers[].output", "accessors"},
    // The game's own: a node an animation switches on and off.
    {"animations[].extras.active[].node", "nodes"},
};

using Each = std::function<void(const json& value, const std::string& where, const json& item)>;

// Calls `each` for every value at the path below `value`, with where it is and the item of the
// first list it lies in.
void Visit(const json& value, std::string_view path, const std::string& where, const json* item,
           const Each& each) {
    if (path.empty()) {
        each(value, where, item ? *item : value);
        return;
    }
    if (!value.is_object()) return;
    const std::size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    const std::string_view rest = dot == std::string_view::npos ? "" : path.substr(dot + 1);
    if (step == "*") {
        for (const auto& [key, below] : value.items()) {
            std::string at = where;
            JsonPath::AddKey(at, key);
            Visit(below, rest, at, item, each);
        }
        return;
    }
    const bool list = step.ends_with("[]");
    const std::string key(list ? step.substr(0, step.size() - 2) : step);
    const auto found = value.find(key);
    if (found == value.end()) return;
    std::string at = where;
    JsonPath::AddKey(at, key);
    if (!list) {
        Visit(*found, rest, at, item, each);
        return;
    }
    if (!found->is_array()) return;
    for (std::size_t i = 0; i < found->size(); ++i) {
        std::string atItem = at;
        JsonPath::AddIndex(atItem, i);
        Visit((*found)[i], rest, atItem, item ? item : &(*found)[i], each);
    }
}

// The number of items in the object's list of that key: none when it is no list.
int Count(const json& owner, const char* list) {
    if (!owner.is_object()) return 0;
    const auto found = owner.find(list);
    return found != owner.end() && found->is_array() ? static_cast<int>(found->size()) : 0;
}

// A field's value where it is known to be checked already, or the fallback when it is absent.
int Given(const json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    return found == object.end() ? fallback : *GltfNumber::Whole(*found, 0, kAny);
}

class Checking {
public:
    Checking(const json& model, const GlbChunks* glb, const std::string& file)
        : model_(model), glb_(glb), file_(file) {}

    // The containers are walked with a list of their own, not by recursion.
    void Nesting() const {
        struct Open {
            const json* value;
            std::string where;
            std::size_t depth;
        };
        std::vector<Open> open{{&model_, "", 1}};
        while (!open.empty()) {
            const Open at = std::move(open.back());
            open.pop_back();
            if (at.depth > kMostDepth)
                Fail(at.where, "is nested more than " + std::to_string(kMostDepth) + " deep");
            if (at.value->is_object()) {
                for (const auto& [key, below] : at.value->items()) {
                    if (!below.is_structured()) continue;
                    std::string where = at.where;
                    JsonPath::AddKey(where, key);
                    open.push_back({&below, std::move(where), at.depth + 1});
                }
            } else if (at.value->is_array()) {
                for (std::size_t i = 0; i < at.value->size(); ++i) {
                    if (!(*at.value)[i].is_structured()) continue;
                    std::string where = at.where;
                    JsonPath::AddIndex(where, i);
                    open.push_back({&(*at.value)[i], std::move(where), at.depth + 1});
                }
            }
        }
    }

    void Numbers() const {
        for (const Field& field : kFields) {
            Visit(model_, field.path, "", nullptr,
                  [&](const json& value, const std::string& where, const json& item) {
                      Number(field, value, where, item);
                  });
        }
    }

    // Each buffer within the bytes a model may hold and, for one in a .glb's binary chunk,
    // the chunk; each view within its buffer. A length left out is tinygltf's to refuse.
    void Sizes() const {
        std::int64_t total = 0;
        ForEach("buffers", [&](const json& buffer, const std::string& where) {
            const int length = Given(buffer, "byteLength", 0);
            total += length;
            if (total > kMostBytes)
                Fail(where + ".byteLength", "brings the model's buffers to " +
                                                std::to_string(total) + " bytes, more than the " +
                                                std::to_string(kMostBytes) + " a model may hold");
            // tinygltf takes a buffer of no URI it can read (none, an empty one or no text)
            // from the binary chunk.
            const auto uri = buffer.find("uri");
            if (glb_ == nullptr || (uri != buffer.end() && uri->is_string() && !uri->empty()))
                return;
            if (!glb_->binary) Fail(where, "names the binary chunk, which the file lacks");
            if (static_cast<std::size_t>(length) > glb_->binary->size())
                Fail(where + ".byteLength", "is " + std::to_string(length) +
                                                ", the binary chunk holds " +
                                                std::to_string(glb_->binary->size()) + " bytes");
        });
        ForEach("bufferViews", [&](const json& view, const std::string& where) {
            if (!view.contains("buffer")) return;
            const int index = Given(view, "buffer", 0);
            const json& buffer = model_.at("buffers").at(static_cast<std::size_t>(index));
            const std::int64_t bytes = Given(buffer, "byteLength", 0);
            if (std::int64_t{Given(view, "byteOffset", 0)} + Given(view, "byteLength", 0) > bytes)
                Fail(where, "reaches past the end of buffer " + std::to_string(index) + " (" +
                                std::to_string(bytes) + " bytes)");
        });
    }

private:
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw ContentError(file_ + ": " + where + ": " + problem);
    }

    void Number(const Field& field, const json& value, const std::string& where,
                const json& item) const {
        int most = field.most;
        std::string what = field.what ? field.what : "";
        if (field.list) {
            most = Count(field.own ? item : model_, field.list) - 1;
            what = std::string("an index of ") + field.list;
        }
        if (GltfNumber::Whole(value, field.least, most)) return;
        if (most < field.least) Fail(where, "is not " + what + " (there are none)");
        Fail(where, "is not " + what + " (" + std::to_string(field.least) + " to " +
                        std::to_string(most) + ")");
    }

    void ForEach(const char* list,
                 const std::function<void(const json&, const std::string&)>& each) const {
        const auto found = model_.find(list);
        if (found == model_.end() || !found->is_array()) return;
        for (std::size_t i = 0; i < found->size(); ++i) {
            std::string where = list;
            JsonPath::AddIndex(where, i);
            if ((*found)[i].is_object()) each((*found)[i], where);
        }
    }

    const json& model_;
    const GlbChunks* glb_;
    const std::string& file_;
};

}  // namespace

void GltfJsonCheck::Check(const json& model, const GlbChunks* glb, const std::string& file) {
    const Checking checking(model, glb, file);
    checking.Nesting();
    checking.Numbers();
    checking.Sizes();
}

}  // namespace tarnwick
