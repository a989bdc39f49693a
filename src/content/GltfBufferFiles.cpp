/*
 * Serves the glTF loader's file requests for one model folder. The loader calls back through
 * static functions that recover the object from the user pointer. Existence checks and reads both
 * pass Inside before a file is opened, and failures there end in Refuse, whose stored text is also
 * handed back as the read error.
 */
#include "content/GltfBufferFiles.h"

#include <algorithm>
#include <system_error>

#include <tiny_gltf.h>

#include "platform/files/FileOpener.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace fs = std::filesystem;

GltfBufferFiles::GltfBufferFiles(fs::path folder)
    : folder_(folder.empty() ? fs::path(".") : std::move(folder)) {}

tinygltf::FsCallbacks GltfBufferFiles::Callbacks() {
    return {&GltfBufferFiles::FileExists, &GltfBufferFiles::ExpandFilePath,
            &GltfBufferFiles::ReadWholeFile, &GltfBufferFiles::WriteWholeFile, this};
}

void GltfBufferFiles::Refuse(const std::string& path, const std::string& why) {
    // The first refusal stands, so later failures cannot hide the cause.
    if (!refusal_.empty()) return;
    // The loader joins the folder and the URI; the URI is what the model's author wrote.
    const std::string prefix = folder_.string() + "/";
    const std::string uri = path.starts_with(prefix) ? path.substr(prefix.size()) : path;
    refusal_ = "the buffer URI " + MessageText::Quoted(uri) + " " + why;
}

bool GltfBufferFiles::Inside(const std::string& path) {
    std::error_code error;
    const fs::path base = fs::weakly_canonical(folder_, error);
    // A failed first call skips the second, which would otherwise clear the error on success.
    const fs::path target = error ? fs::path() : fs::weakly_canonical(fs::path(path), error);
    // Paths are compared by whole components after links and ".." are resolved: for the folder
    // /m/car, /m/car/a.bin matches, while /m/cart/a.bin differs at "cart". The folder itself
    // leaves inTarget at its end and is refused.
    const auto [inBase, inTarget] =
        std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (!error && inBase == base.end() && inTarget != target.end()) return true;
    Refuse(path, "names no file inside the model's folder");
    return false;
}

bool GltfBufferFiles::FileExists(const std::string& path, void* self) {
    auto& files = *static_cast<GltfBufferFiles*>(self);
    if (!files.Inside(path)) return false;
    std::string reason;
    if (FileOpener::ForReading(path, reason)) return true;
    files.Refuse(path, "cannot be read (" + reason + ")");
    return false;
}

std::string GltfBufferFiles::ExpandFilePath(const std::string& path, void*) {
    return path;
}

bool GltfBufferFiles::ReadWholeFile(std::vector<unsigned char>* out, std::string* error,
                                    const std::string& path, void* self) {
    auto& files = *static_cast<GltfBufferFiles*>(self);
    std::string reason;
    // When Inside fails, nothing is read and reason stays empty, because that refusal is already
    // noted.
    if (files.Inside(path) && FileOpener::ReadWhole(path, *out, reason, kMostBytes)) return true;
    if (!reason.empty()) files.Refuse(path, "cannot be read (" + reason + ")");
    if (error) *error = files.refusal_;
    return false;
}

bool GltfBufferFiles::WriteWholeFile(std::string* error, const std::string&,
                                     const std::vector<unsigned char>&, void*) {
    if (error) *error = "models are never written";
    return false;
}

}  // namespace tarnwick
