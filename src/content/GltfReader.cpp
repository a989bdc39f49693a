/*
 * Turns the bytes of a glTF model into a node tree, meshes, animation clips and animator
 * controllers in the content registry. The bytes pass the JSON check first, then tinygltf parses
 * them with its file access routed through GltfBufferFiles, and a Reading converts the parsed
 * model. The Reading works in a fixed order, because each stage leans on what an earlier one
 * proved or built. It owns its results until AddTo moves them to the registry, and a fault found
 * on the way is thrown as a ContentError.
 */
#include "content/GltfReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/GlbChunks.h"
#include "content/GltfBufferFiles.h"
#include "content/GltfJsonCheck.h"
#include "content/GltfModel.h"
#include "content/GltfNumber.h"
#include "content/JsonParser.h"
#include "content/JsonValue.h"
#include "platform/files/FileBytes.h"

namespace tarnwick {

namespace {

namespace gltf = tinygltf;

constexpr int kTriangles = TINYGLTF_MODE_TRIANGLES;

// The game reads no pictures from a model: its materials are the game's own, by name.
bool SkipImage(gltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
               int, void*) {
    // True tells tinygltf the picture is dealt with; false would count as a failed image and stop
    // the load.
    return true;
}

// The value under the key of an object of extras; a null value for anything else.
const gltf::Value& Extra(const gltf::Value& extras, const char* key) {
    // Static, so that the reference returned for a missing key outlives the call. Callers can
    // chain Extra and Item without a test between them and look only at the kind of the last
    // value.
    static const gltf::Value kNone;
    return extras.IsObject() && extras.Has(key) ? extras.Get(key) : kNone;
}

// Like Extra, but for a list: an index past the end, or a value that is no list, gives the null
// value. The index must not be negative; the callers count up from 0.
const gltf::Value& Item(const gltf::Value& list, int index) {
    static const gltf::Value kNone;
    return list.IsArray() && index < static_cast<int>(list.ArrayLen()) ? list.Get(index) : kNone;
}

// Cuts the loader's error down to its first line that is not blank, so that a message stays on one
// line: "\nbad mesh\nmore" gives "bad mesh". Text of nothing but blanks and line breaks, or none
// at all, gives "cannot be read".
std::string FirstLine(const std::string& text) {
    std::size_t start = text.find_first_not_of("\r\n ");
    if (start == std::string::npos) return "cannot be read";
    std::size_t end = text.find_first_of("\r\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Everything read from one file, put into the registry only once all of it has been read.
class Reading {
public:
    // The source is kept by reference and must outlive the Reading. The model is named by the
    // file's stem, so models/Van.glb becomes "Van", and that name also begins the names of its
    // clips and controllers.
    Reading(const std::filesystem::path& file, const gltf::Model& source)
        : file_(file.string()), source_(source) {
        model_ = std::make_unique<GltfModel>();
        model_->name = file.stem().string();
        model_->file = file_;
    }

    // The order matters. Data indexes views and buffers without a test because CheckAccessors has
    // been over them, CountCopies must refuse before anything is copied, nodes take pointers to
    // finished meshes, and animations climb the parents that ReadNodes sets.
    void ReadAll() {
        CheckAccessors();
        CountCopies();
        for (const gltf::Mesh& mesh : source_.meshes)
            meshes_.push_back(ReadMesh(mesh));
        ReadNodes();
        for (const gltf::Animation& animation : source_.animations)
            ReadAnimation(animation);
    }

    // Hands everything over to the registry. It empties the Reading, model_ included, so it can be
    // called only once, and only after ReadAll.
    void AddTo(ContentRegistry& registry) {
        for (std::unique_ptr<Mesh>& mesh : meshes_) {
            std::string name = mesh->name;
            if (registry.Find<Mesh>(name) != nullptr)
                Fail("mesh " + Quoted(name) + " is the name of a mesh already");
        }
        if (registry.Find<GltfModel>(model_->name) != nullptr)
            Fail("a model named " + Quoted(model_->name) + " was read already");
        // Only the ownership moves, not the Mesh itself, whose address the nodes hold already.
        for (std::unique_ptr<Mesh>& mesh : meshes_) {
            // The name is copied out first: read in the same call that moves the mesh, it might be
            // reached through a pointer already emptied. The model's name below is copied for the
            // same reason.
            std::string name = mesh->name;
            registry.Table<Mesh>().Add(std::move(name), std::move(mesh));
        }
        // The controllers' states were made with raw pointers to these clips, so the clips are
        // moved and never copied.
        for (auto& [name, clip] : clips_) {
            if (!registry.Table<AnimationClip>().Add(name, std::move(clip)))
                Fail("clip " + Quoted(name) + " is the name of a clip already");
        }
        for (auto& [name, controller] : controllers_) {
            if (!registry.Table<AnimatorController>().Add(name, std::move(controller)))
                Fail("controller " + Quoted(name) + " is the name of a controller already");
        }
        std::string name = model_->name;
        registry.Table<GltfModel>().Add(std::move(name), std::move(model_));
    }

private:
    // Being noreturn, it lets a caller go on as if the fault could not be there: after the default
    // case in Indices, the size is known to be 1, 2 or 4.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw ContentError(file_ + ": " + problem);
    }

    // What reading copies, counted from the accessors before anything is read, so a huge model
    // costs nothing: a primitive copies the vertices it names and a channel its keys even when
    // another names them too, so a small file naming one accessor over and over is measured by
    // what it would make.
    void CountCopies() const {
        std::size_t triangles = 0;
        std::size_t vertices = 0;
        std::size_t keys = 0;
        for (const gltf::Mesh& mesh : source_.meshes) {
            for (const gltf::Primitive& primitive : mesh.primitives) {
                auto position = primitive.attributes.find("POSITION");
                // A primitive without positions counts as 0 here; ReadMesh is the one to refuse it
                // by name.
                const std::size_t count =
                    position == primitive.attributes.end() ? 0 : CountOf(position->second);
                vertices += count;
                // Without indices the vertices themselves form the triangles, so 36 indices, or 36
                // vertices and no indices, both count as 12. A remainder is dropped in this sum
                // and refused later in ReadMesh.
                triangles += (primitive.indices >= 0 ? CountOf(primitive.indices) : count) / 3;
            }
        }
        for (const gltf::Animation& animation : source_.animations) {
            for (const gltf::AnimationChannel& channel : animation.channels) {
                // A channel whose sampler does not exist is left out of the count, and
                // ReadAnimation refuses it afterwards.
                if (channel.sampler >= 0 &&
                    static_cast<std::size_t>(channel.sampler) < animation.samplers.size())
                    keys += CountOf(
                        animation.samplers[static_cast<std::size_t>(channel.sampler)].input);
            }
        }
        AtMost(triangles, GltfReader::kMostTriangles, "triangles");
        AtMost(vertices, GltfReader::kMostVertices, "vertices");
        AtMost(keys, GltfReader::kMostKeys, "animation keys");
    }

    // An index that names no accessor counts as 0 instead of failing, so counting goes through and
    // the fault is reported by the reader of that accessor, which knows what it was for.
    std::size_t CountOf(int accessor) const {
        return accessor >= 0 && static_cast<std::size_t>(accessor) < source_.accessors.size()
                   ? source_.accessors[static_cast<std::size_t>(accessor)].count
                   : 0;
    }

    void AtMost(std::size_t count, std::size_t most, const char* what) const {
        if (count > most) {
            Fail(std::to_string(count) + " " + what + ", more than the " + std::to_string(most) +
                 " a model may have");
        }
    }

    // Every accessor's elements lie within its buffer view, and the view within the bytes its
    // buffer really holds: checked for all of them before any is read, so that reading one
    // copies only what is there. Sparse accessors and those of no view are refused where read.
    void CheckAccessors() const {
        for (std::size_t i = 0; i < source_.accessors.size(); ++i) {
            const gltf::Accessor& accessor = source_.accessors[i];
            if (accessor.sparse.isSparse || accessor.bufferView < 0) continue;
            const std::string what = "accessors[" + std::to_string(i) + "]";
            const std::size_t element = ElementBytes(accessor);
            // An element size of 0 would make every distance below 0 and let any count pass, so an
            // unknown kind stops here.
            if (element == 0) Fail(what + ": holds no kind of element the game reads");
            const gltf::BufferView& view = ViewOf(accessor.bufferView, what);
            // For three floats the element is 12 bytes: a byteStride of 16 leaves 4 bytes between
            // elements, while one of 8 is refused.
            const std::size_t stride = Stride(view, element);
            if (stride < element)
                Fail(what + ": its elements are " + std::to_string(element) +
                     " bytes, more than the byteStride of buffer view " +
                     std::to_string(accessor.bufferView));
            // Where the last element ends, counted from the first. Three elements of 12 bytes at a
            // stride of 16 need 2 * 16 + 12 = 44 bytes, not 48, as no gap is needed after the
            // last. A count of 0 is taken apart because count - 1 would wrap round.
            const std::size_t last =
                accessor.count == 0 ? 0 : (accessor.count - 1) * stride + element;
            // Written as a subtraction after the offset is known to fit, since adding two large
            // unsigned numbers could wrap to a small one. In a view of 48 bytes an offset of 8
            // leaves 40, so the 44 above is refused.
            if (accessor.byteOffset > view.byteLength ||
                last > view.byteLength - accessor.byteOffset)
                Fail(what + ": reaches past the end of buffer view " +
                     std::to_string(accessor.bufferView) + " (" + std::to_string(view.byteLength) +
                     " bytes)");
        }
    }

    // The view, once it is known to lie within the bytes of its buffer.
    const gltf::BufferView& ViewOf(int index, const std::string& what) const {
        if (index < 0 || static_cast<std::size_t>(index) >= source_.bufferViews.size())
            Fail(what + ": names no buffer view");
        const gltf::BufferView& view = source_.bufferViews[static_cast<std::size_t>(index)];
        const std::string which = "bufferViews[" + std::to_string(index) + "]";
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= source_.buffers.size())
            Fail(which + ": names no buffer");
        // The size of the data in memory, not the byteLength the model states, is what reading may
        // touch.
        const std::size_t bytes =
            source_.buffers[static_cast<std::size_t>(view.buffer)].data.size();
        // With 100 bytes in the buffer, a view at 60 may be up to 40 long. As in CheckAccessors,
        // the offset is tested first so that the subtraction cannot go below zero.
        if (view.byteOffset > bytes || view.byteLength > bytes - view.byteOffset)
            Fail(which + ": reaches past the end of buffer " + std::to_string(view.buffer) + " (" +
                 std::to_string(bytes) + " bytes)");
        return view;
    }

    // The accessor's elements as floats (`width` each), all of them finite.
    std::vector<float> Floats(int index, int type, const std::string& what) const {
        const gltf::Accessor& accessor = AccessorAt(index, what);
        // Nothing is converted: integers standing for fractions, which glTF allows for some
        // attributes, are refused instead of being read as floats.
        if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || accessor.type != type)
            Fail(what + ": must be float " +
                 (type == TINYGLTF_TYPE_VEC2   ? "pairs"
                  : type == TINYGLTF_TYPE_VEC3 ? "triples"
                  : type == TINYGLTF_TYPE_VEC4 ? "quadruples"
                                               : "numbers"));
        const std::size_t width = static_cast<std::size_t>(gltf::GetNumComponentsInType(type));
        const Elements data = Data(accessor, what);
        // One flat list: 10 triples become 30 floats, with element i starting at i * 3. An
        // accessor of no elements gives an empty list, which Curve refuses and ReadMesh counts as
        // no vertices.
        std::vector<float> values(accessor.count * width);
        // Copied element by element, because the stride may step over other data laid between.
        // memcpy is used because the bytes need not be aligned for a float; it keeps their order,
        // so the machine must be little-endian as glTF is.
        for (std::size_t i = 0; i < accessor.count; ++i)
            std::memcpy(&values[i * width], data.first + i * data.stride, width * sizeof(float));
        if (!std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); }))
            Fail(what + ": holds a value that is not a finite number");
        return values;
    }

    // Widens indices of 1, 2 or 4 bytes to 32 bits. They are not compared with the number of
    // vertices here; ReadMesh does that, as it knows the count.
    std::vector<uint32_t> Indices(int index, const std::string& what) const {
        const gltf::Accessor& accessor = AccessorAt(index, what);
        std::size_t size = 0;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                size = 1;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                size = 2;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                size = 4;
                break;
            default:
                Fail(what + ": indices must be unsigned bytes, shorts or ints");
        }
        if (accessor.type != TINYGLTF_TYPE_SCALAR) Fail(what + ": indices must be scalars");
        const Elements data = Data(accessor, what);
        std::vector<uint32_t> indices(accessor.count);
        for (std::size_t i = 0; i < accessor.count; ++i) {
            const unsigned char* at = data.first + i * data.stride;
            if (size == 1) indices[i] = at[0];
            // Two bytes go through a uint16_t first: copied straight into the 32-bit slot they
            // would depend on the byte order for their place.
            if (size == 2) {
                uint16_t value;
                std::memcpy(&value, at, 2);
                indices[i] = value;
            }
            if (size == 4) std::memcpy(&indices[i], at, 4);
        }
        return indices;
    }

    const gltf::Accessor& AccessorAt(int index, const std::string& what) const {
        if (index < 0 || static_cast<std::size_t>(index) >= source_.accessors.size())
            Fail(what + ": no accessor " + std::to_string(index));
        const gltf::Accessor& accessor = source_.accessors[static_cast<std::size_t>(index)];
        // CheckAccessors passes over sparse accessors, so this test keeps their ranges from being
        // read unproved. Their true values are also a base with replacements, and the base alone
        // would be wrong.
        if (accessor.sparse.isSparse) Fail(what + ": sparse accessors are not read");
        return accessor;
    }

    // A borrowed view into a buffer of the source model: it owns nothing and is good only while
    // that model stays unchanged.
    struct Elements {
        const unsigned char* first;
        std::size_t stride;
    };

    // Where the accessor's elements start and how far apart they are (CheckAccessors has
    // found them all within their buffers).
    Elements Data(const gltf::Accessor& accessor, const std::string& what) const {
        // CheckAccessors skips an accessor without a view, so the refusal has to come here, before
        // -1 is used as an index.
        if (accessor.bufferView < 0) Fail(what + ": its accessor names no buffer view");
        const gltf::BufferView& view =
            source_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        const gltf::Buffer& buffer = source_.buffers[static_cast<std::size_t>(view.buffer)];
        // The two offsets add up: a view at byte 100 with an accessor at 24 puts element 0 at byte
        // 124, and element i at 124 + i * stride.
        return {buffer.data.data() + view.byteOffset + accessor.byteOffset,
                Stride(view, ElementBytes(accessor))};
    }

    // The bytes of one element, or 0 for a kind the loader does not know.
    static std::size_t ElementBytes(const gltf::Accessor& accessor) {
        const int size =
            gltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        const int components = gltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        // tinygltf answers -1 for a kind it does not know. Both numbers are tested before the
        // product counts, since -1 * -1 would pass for an element of one byte. Three floats give 4
        // * 3 = 12.
        return size > 0 && components > 0 ? static_cast<std::size_t>(size * components) : 0;
    }

    // A byteStride of 0 means that none was given, which in glTF is elements packed one after the
    // other, so the stride is then the element's own size.
    static std::size_t Stride(const gltf::BufferView& view, std::size_t element) {
        return view.byteStride == 0 ? element : view.byteStride;
    }

    // Joins all primitives of a glTF mesh into one Mesh, whose positions, normals and texture
    // coordinates run side by side, one of each per vertex. That is why every primitive must bring
    // all three, in equal numbers.
    std::unique_ptr<Mesh> ReadMesh(const gltf::Mesh& source) {
        const std::string name = source.name.empty() ? model_->name + " mesh" : source.name;
        auto mesh = std::make_unique<Mesh>(name);
        const std::string what = "mesh " + Quoted(name);
        for (const gltf::Primitive& primitive : source.primitives) {
            // -1 is tinygltf's mark for a mode that was not set, and glTF then means triangles.
            if (primitive.mode != kTriangles && primitive.mode != -1)
                Fail(what + ": only triangles are read");
            auto attribute = [&](const char* key) {
                auto found = primitive.attributes.find(key);
                return found == primitive.attributes.end() ? -1 : found->second;
            };
            if (attribute("POSITION") < 0) Fail(what + " has no positions");
            if (attribute("NORMAL") < 0) Fail(what + " has no normals");
            if (attribute("TEXCOORD_0") < 0) Fail(what + " has no texture coordinates");
            const std::vector<float> positions =
                Floats(attribute("POSITION"), TINYGLTF_TYPE_VEC3, what + " positions");
            const std::vector<float> normals =
                Floats(attribute("NORMAL"), TINYGLTF_TYPE_VEC3, what + " normals");
            const std::vector<float> uv =
                Floats(attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, what + " texture coordinates");
            const std::size_t count = positions.size() / 3;
            if (normals.size() / 3 != count || uv.size() / 2 != count)
                Fail(what + ": its positions, normals and texture coordinates differ in count");
            std::vector<uint32_t> indices;
            if (primitive.indices >= 0) {
                indices = Indices(primitive.indices, what);
            } else {
                // Without indices each three vertices in turn are a triangle, so plain counting
                // indices are made up: 6 vertices give 0 to 5, two triangles. The rest of the loop
                // then needs no second case.
                for (std::size_t i = 0; i < count; ++i)
                    indices.push_back(static_cast<uint32_t>(i));
            }
            if (indices.size() % 3 != 0) Fail(what + ": its indices are not whole triangles");
            // Where this primitive's vertices will begin in the joined mesh, taken before they are
            // appended. After a first primitive of 24 vertices, index 5 of the second becomes 29.
            const auto first = static_cast<uint32_t>(mesh->vertices.size());
            for (uint32_t index : indices) {
                // Compared with this primitive's own count before the shift. Once shifted, an
                // index that is too large could land on a vertex of a later primitive and go
                // unnoticed.
                if (index >= count)
                    Fail(what + ": index " + std::to_string(index) + " names no vertex");
                mesh->triangles.push_back(first + index);
            }
            for (std::size_t i = 0; i < count; ++i) {
                mesh->vertices.push_back(
                    {positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]});
                mesh->normals.push_back({normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]});
                mesh->uv.push_back({uv[2 * i], uv[2 * i + 1]});
            }
        }
        // True when the source has no primitives, or only primitives whose accessors hold no
        // elements.
        if (mesh->vertices.empty()) Fail(what + " has no triangles");
        return mesh;
    }

    // Since the primitives are joined and a node has room for one material name, the first
    // primitive's material stands for the whole mesh. No primitive, or no valid material, gives an
    // empty name.
    std::string MaterialOf(const gltf::Mesh& mesh) const {
        if (mesh.primitives.empty()) return "";
        const int material = mesh.primitives.front().material;
        if (material < 0 || static_cast<std::size_t>(material) >= source_.materials.size())
            return "";
        return source_.materials[static_cast<std::size_t>(material)].name;
    }

    // Works in three passes: fill each node and check its children's indices, then set the parents
    // from the children, then make sure that every chain of parents ends. Later code relies on all
    // three.
    void ReadNodes() {
        std::vector<GltfModel::Node>& nodes = model_->nodes;
        // Sized at once so that node i of the model is node i of the source; children and
        // animation targets can then be used as indices unchanged.
        nodes.resize(source_.nodes.size());
        for (std::size_t i = 0; i < source_.nodes.size(); ++i) {
            const gltf::Node& source = source_.nodes[i];
            GltfModel::Node& node = nodes[i];
            node.name = source.name.empty() ? "Node " + std::to_string(i) : source.name;
            const std::string what = "node " + Quoted(node.name);
            // PathBelow joins names with '/', so a name holding one would look like two steps of a
            // path.
            if (node.name.find_first_of("/#") != std::string::npos)
                Fail(what + ": a name must not hold '/' or '#'");
            // A node stores its pose as three separate parts, which are also what animation
            // channels change, and nothing here takes a matrix apart.
            if (!source.matrix.empty())
                Fail(what + ": give translation, rotation and scale instead of a matrix");
            if (auto t = Pose(source.translation, 3, "translation", what); !t.empty())
                node.position = Vector3(t[0], t[1], t[2]);
            // Both sides order the numbers x, y, z, w, as glTF does. A part the node leaves out
            // comes back empty and keeps the default set in GltfModel::Node.
            if (auto r = Pose(source.rotation, 4, "rotation", what); !r.empty())
                node.rotation = Quaternion(r[0], r[1], r[2], r[3]);
            if (auto scale = Pose(source.scale, 3, "scale", what); !scale.empty())
                node.scale = Vector3(scale[0], scale[1], scale[2]);
            if (source.mesh >= 0) {
                // meshes_ is filled in the order of the source's meshes, so the same index serves
                // for both.
                if (static_cast<std::size_t>(source.mesh) >= meshes_.size())
                    Fail(what + ": no mesh " + std::to_string(source.mesh));
                node.mesh = meshes_[static_cast<std::size_t>(source.mesh)].get();
                node.material = MaterialOf(source_.meshes[static_cast<std::size_t>(source.mesh)]);
            }
            const gltf::Value& skinned = Extra(source.extras, "skinned");
            // Only a true written as a boolean counts; a 1, a text or no entry leaves the node
            // unskinned.
            node.skinned = skinned.IsBool() && skinned.Get<bool>();
            for (int child : source.children) {
                // The next pass uses child indices without a test, so a bad one must be stopped
                // here.
                if (child < 0 || static_cast<std::size_t>(child) >= source_.nodes.size())
                    Fail(what + ": no child node " + std::to_string(child));
                node.children.push_back(child);
            }
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (int child : nodes[i].children) {
                GltfModel::Node& below = nodes[static_cast<std::size_t>(child)];
                // A parent already set means the child was listed before, by another node or twice
                // by this one. If nodes 0 and 1 both list node 2, the failure comes at node 1. A
                // node that lists itself is caught by the second half.
                if (below.parent >= 0 || child == static_cast<int>(i))
                    Fail("node " + Quoted(below.name) + " has more than one parent");
                below.parent = static_cast<int>(i);
            }
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // A loop of parents never reaches a top-level node.
            int at = static_cast<int>(i);
            for (std::size_t steps = 0; at >= 0; ++steps) {
                // With one parent at most per node, an honest climb takes no more steps than there
                // are nodes. Where 3 nodes include two that are each other's parent, the climb
                // passes 3 steps and fails. TopOf and PathBelow climb with no limit of their own,
                // so they depend on this check.
                if (steps > nodes.size())
                    Fail("node " + Quoted(nodes[i].name) + " is its own parent");
                at = nodes[static_cast<std::size_t>(at)].parent;
            }
        }
    }

    // One part of a node's pose as `count` floats, or none when the node leaves it out: a
    // number past the floats is refused, not made infinite.
    std::vector<float> Pose(const std::vector<double>& given, std::size_t count, const char* part,
                            const std::string& what) const {
        if (given.empty()) return {};
        if (given.size() != count)
            Fail(what + ": its " + part + " must be " + std::to_string(count) + " numbers");
        std::vector<float> numbers;
        for (double value : given) {
            // Put as "not at most" so that a NaN, for which every such comparison is false, is
            // refused too. 1e39 is a fine double but lies beyond the largest float, about 3.4e38.
            if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
                Fail(what + ": its " + part + " holds a number out of range");
            numbers.push_back(static_cast<float>(value));
        }
        return numbers;
    }

    // A top-level node is its own top. The climb ends because ReadNodes has refused loops of
    // parents.
    int TopOf(int node) const {
        while (model_->nodes[static_cast<std::size_t>(node)].parent >= 0)
            node = model_->nodes[static_cast<std::size_t>(node)].parent;
        return node;
    }

    // Builds the path from the node upwards, leaving out the top's own name: for a Handle in a
    // Door in the top node Van it is "Door/Handle", and for the top itself it is empty. `top` must
    // be the node or above it, or the climb would run past the last parent to -1.
    std::string PathBelow(int top, int node) const {
        std::string path;
        for (int at = node; at != top; at = model_->nodes[static_cast<std::size_t>(at)].parent) {
            const std::string& name = model_->nodes[static_cast<std::size_t>(at)].name;
            path = path.empty() ? name : name + "/" + path;
        }
        return path;
    }

    // Also catches a channel that gives no target node, which tinygltf leaves at -1.
    int NodeAt(int index, const std::string& what) const {
        if (index < 0 || static_cast<std::size_t>(index) >= model_->nodes.size())
            Fail(what + ": no node " + std::to_string(index));
        return index;
    }

    // The animation's root: the one top-level node every channel animates, or below.
    void Root(int node, int& root, const std::string& what) const {
        // `root` is -1 until the first track sets it, and later tracks must agree with it. When
        // this returns, the node is known to lie at or below `root`, as PathBelow requires.
        const int top = TopOf(node);
        if (root >= 0 && root != top)
            Fail(what + ": animates nodes below more than one top-level node");
        root = top;
    }

    // Reads one sampler into a curve. `length` is carried from channel to channel and only ever
    // raised, so that after the last one it holds the latest key time of the whole animation.
    AnimationCurve Curve(const gltf::AnimationSampler& sampler, AnimatedProperty property,
                         const std::string& what, float& length) const {
        // The third kind in glTF, CUBICSPLINE, stores tangents with each value, three entries per
        // key, and would not fit the one value per time expected below.
        if (sampler.interpolation != "LINEAR" && sampler.interpolation != "STEP")
            Fail(what + ": only linear and step keys are read, not " +
                 Quoted(sampler.interpolation));
        const std::vector<float> times =
            Floats(sampler.input, TINYGLTF_TYPE_SCALAR, what + " times");
        const bool rotation = property == AnimatedProperty::LocalRotation;
        const std::vector<float> values = Floats(
            sampler.output, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, what + " values");
        const std::size_t width = rotation ? 4 : 3;
        // Compared in whole elements: 5 times need 5 values, that is 20 floats for a rotation and
        // 15 for a position or scale.
        if (times.empty() || values.size() / width != times.size())
            Fail(what + ": needs as many values as times, at least one");
        std::vector<AnimationCurve::Key> keys;
        for (std::size_t i = 0; i < times.size(); ++i) {
            if (!(times[i] >= 0.0f && times[i] <= 3600.0f))
                Fail(what + ": times must be 0 to 3600 seconds");
            const float* v = &values[i * width];
            AnimationCurve::Key key =
                rotation ? AnimationCurve::Key(times[i], Quaternion(v[0], v[1], v[2], v[3]))
                         : AnimationCurve::Key(times[i], Vector3(v[0], v[1], v[2]));
            // A step holds its value up to the next key.
            if (sampler.interpolation == "STEP" && !keys.empty()) {
                // The old value is repeated at the new key's time, just before the new one, so a
                // curve that blends between keys jumps there instead. Step keys A at 0 and B at 1
                // become A at 0, A at 1, B at 1; three keys become five.
                AnimationCurve::Key held = keys.back();
                held.time = times[i];
                keys.push_back(held);
            }
            keys.push_back(key);
            length = std::max(length, times[i]);
        }
        return AnimationCurve(std::move(keys));
    }

    // Makes one clip from an animation's channels and its active flags, and adds it as a state to
    // the controller of the top-level node they share. Nodes are named by their path below that
    // node, so all tracks must lie under the same one.
    void ReadAnimation(const gltf::Animation& animation) {
        // Each animation read adds one clip, so the number of clips so far is this one's index.
        const std::string name =
            animation.name.empty() ? "Animation " + std::to_string(clips_.size()) : animation.name;
        const std::string what = "animation " + Quoted(name);
        struct Track {
            std::string path;
            AnimatedProperty property;
            AnimationCurve curve;
        };
        std::vector<Track> tracks;
        int root = -1;
        float length = 0.0f;
        for (const gltf::AnimationChannel& channel : animation.channels) {
            const int node = NodeAt(channel.target_node, what);
            AnimatedProperty property;
            if (channel.target_path == "translation") {
                property = AnimatedProperty::LocalPosition;
            } else if (channel.target_path == "rotation") {
                property = AnimatedProperty::LocalRotation;
            } else if (channel.target_path == "scale") {
                property = AnimatedProperty::LocalScale;
            } else {
                // Among others this refuses "weights", the blending of morph targets, for which no
                // property is set here.
                Fail(what + ": " + Quoted(channel.target_path) + " channels are not read");
            }
            if (channel.sampler < 0 ||
                static_cast<std::size_t>(channel.sampler) >= animation.samplers.size())
                Fail(what + ": a channel names no sampler");
            // Must come before PathBelow, which needs the root settled and this node beneath it.
            Root(node, root, what);
            tracks.push_back({"", property,
                              Curve(animation.samplers[static_cast<std::size_t>(channel.sampler)],
                                    property, what, length)});
            tracks.back().path = PathBelow(root, node);
        }
        // The expected form is "active": [{"node": 3, "keys": [[0, true], [1.5, false]]}]: node 3
        // is on from the start and off at 1.5 seconds. Without the entry, or with something other
        // than a list, the loop does not run.
        const gltf::Value& active = Extra(animation.extras, "active");
        for (int i = 0; active.IsArray() && i < static_cast<int>(active.ArrayLen()); ++i) {
            const gltf::Value& entry = Item(active, i);
            // The highest index allowed is one less than the number of nodes; for a model of no
            // nodes that is -1, and no number passes.
            const std::optional<int> node = GltfNumber::Whole(
                Extra(entry, "node"), 0, static_cast<int>(model_->nodes.size()) - 1);
            if (!node) Fail(what + ": active flags name no node");
            Root(*node, root, what);
            std::vector<AnimationCurve::Key> keys;
            const gltf::Value& list = Extra(entry, "keys");
            for (int k = 0; list.IsArray() && k < static_cast<int>(list.ArrayLen()); ++k) {
                const gltf::Value& key = Item(list, k);
                // tinygltf gives a length of 0 for a value that is no list, so the first test
                // refuses that as well as a list of the wrong length. The plain Get calls below
                // rely on all three tests.
                if (key.ArrayLen() != 2 || !Item(key, 0).IsNumber() || !Item(key, 1).IsBool())
                    Fail(what + ": an active key is [seconds, true or false]");
                const double seconds = key.Get(0).GetNumberAsDouble();
                // Checked as a double, before it is narrowed to the float a key holds.
                if (!(seconds >= 0 && seconds <= 3600))
                    Fail(what + ": times must be 0 to 3600 seconds");
                const auto time = static_cast<float>(seconds);
                keys.emplace_back(time, key.Get(1).Get<bool>());
                length = std::max(length, time);
            }
            if (keys.empty()) Fail(what + ": active flags need at least one key");
            tracks.push_back({PathBelow(root, *node), AnimatedProperty::Active,
                              AnimationCurve(std::move(keys))});
        }
        // The root is still unset only if there was neither a channel nor an active entry.
        if (root < 0) Fail(what + " animates nothing");
        const std::string& rootName = model_->nodes[static_cast<std::size_t>(root)].name;
        // For the model Van, the top-level node Body and the animation Open, the controller is
        // "Van Body" and the clip "Van Body Open".
        const std::string owner = model_->name + " " + rootName;
        const gltf::Value& loops = Extra(animation.extras, "loop");
        const bool loop = loops.IsBool() && loops.Get<bool>();
        auto clip = std::make_unique<AnimationClip>(owner + " " + name, length, loop);
        for (Track& track : tracks)
            clip->AddTrack(std::move(track.path), track.property, std::move(track.curve));
        // The lookup makes an empty entry the first time an owner is seen, filled on the next
        // line. Later animations of the same owner find it and become further states of one
        // controller.
        std::unique_ptr<AnimatorController>& controller = controllers_[owner];
        if (!controller) controller = std::make_unique<AnimatorController>(owner);
        if (controller->FindState(name, 0) != AnimatorController::kNone)
            Fail(what + " is named twice for node " + Quoted(rootName));
        // The pointer has to be taken before the clip is moved into clips_ below. That move passes
        // on the ownership and leaves the clip at the same address.
        controller->AddState(name, clip.get());
        clips_.emplace_back(clip->name, std::move(clip));
    }

    std::string file_;
    const gltf::Model& source_;
    std::unique_ptr<GltfModel> model_;
    // In the order of the source's meshes, which ReadNodes relies on to find a node's mesh by
    // index.
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::pair<std::string, std::unique_ptr<AnimationClip>>> clips_;
    // Keyed by the owner's name, the model's and the top-level node's together.
    std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
};

}  // namespace

// Reads the file whole and passes its bytes to the overload below, which does the work.
void GltfReader::Read(const std::filesystem::path& file, ContentRegistry& registry) {
    std::string bytes;
    std::string error;
    if (!FileBytes::Read(file, bytes, error)) throw ContentError(error);
    Read(file, bytes, registry);
}

// Reads a model from bytes already in memory. The path still matters: it gives the model's name,
// the folder for its buffer files and, by its extension, whether the bytes are binary or text.
void GltfReader::Read(const std::filesystem::path& file, std::string_view bytes,
                      ContentRegistry& registry) {
    const std::string name = file.string();
    std::optional<GlbChunks> glb;
    // Only the exact extension ".glb" means binary. Load makes the same test, and the two must
    // agree, or the JSON checked would not be the one loaded.
    if (file.extension() == ".glb") glb = GlbChunks::Split(bytes, name);
    // This parse serves the check alone and is dropped afterwards; tinygltf parses the same bytes
    // again in Load. The check must come first, because a number that was narrowed while loading
    // can no longer be told from a good one.
    GltfJsonCheck::Check(JsonParser::Parse(glb ? glb->json : bytes, name), glb ? &*glb : nullptr,
                         name);
    gltf::Model source;
    Load(file, bytes, source);
    // Declared after `source`, which it refers to, and so destroyed before it.
    Reading reading(file, source);
    reading.ReadAll();
    // Last, so that a model refused while being read has put nothing in the registry.
    reading.AddTo(registry);
}

// Fills `source` through tinygltf or throws. The loader's own failure, an exception from it and a
// refused buffer file all end in one ContentError that names the model.
void GltfReader::Load(const std::filesystem::path& file, std::string_view bytes,
                      tinygltf::Model& source) {
    gltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    // Lives to the end of the function, since the loader may call into it during the load and its
    // refusal is read afterwards.
    GltfBufferFiles files(file.parent_path());
    gltf::FsCallbacks callbacks = files.Callbacks();
    loader.SetFsCallbacks(callbacks);
    std::string error;
    std::string warning;
    const std::string folder = file.parent_path().string();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned int>(bytes.size());
    // Stays false if the loader throws, so an exception takes the same way out as an ordinary
    // failure.
    bool read = false;
    // The loader has thrown where the checks before it let a model through (std::out_of_range
    // on a buffer of no bytes): whatever it throws is the model's fault, said in its line.
    try {
        read =
            file.extension() == ".glb"
                ? loader.LoadBinaryFromMemory(&source, &error, &warning, data, size, folder)
                : loader.LoadASCIIFromString(&source, &error, &warning, bytes.data(), size, folder);
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    // The refusal of a buffer file comes first where there is one, as it names the cause more
    // closely than the loader's error. The loader's warnings are not reported.
    if (!read) {
        throw ContentError(file.string() + ": " +
                           (files.refusal().empty() ? FirstLine(error) : files.refusal()));
    }
}

}  // namespace tarnwick
