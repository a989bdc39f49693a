#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tinygltf {
struct FsCallbacks;
}

namespace tarnwick {

// The files a .gltf model names by URI (its buffers), as the glTF loader may reach them: only
// regular files inside the model's own folder, through the game's file opener, up to a size.
// A URI of "../" steps, an absolute one, the folder itself, a FIFO or a device is refused, and
// the refusal is kept to be said in the one line naming the model. Nothing is ever expanded
// the way a shell would.
class GltfBufferFiles {
public:
    // More than the largest model the game would ever ship needs.
    static constexpr std::size_t kMostBytes = std::size_t{64} << 20;

    explicit GltfBufferFiles(std::filesystem::path folder);

    // The loader's file callbacks, pointing at this object, which must outlive the load.
    tinygltf::FsCallbacks Callbacks();

    // Why the first refused file was refused, with its URI; empty when none was.
    const std::string& refusal() const { return refusal_; }

private:
    static bool FileExists(const std::string& path, void* self);
    static std::string ExpandFilePath(const std::string& path, void* self);
    static bool ReadWholeFile(std::vector<unsigned char>* out, std::string* error,
                              const std::string& path, void* self);
    static bool WriteWholeFile(std::string* error, const std::string& path,
                               const std::vector<unsigned char>& contents, void* self);

    // Whether the path lies inside the folder; else the refusal is noted.
    bool Inside(const std::string& path);
    void Refuse(const std::string& path, const std::string& why);

    std::filesystem::path folder_;
    std::string refusal_;
};

}  // namespace tarnwick
