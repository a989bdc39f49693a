// A glTF model read from the input, as a binary file (.glb) and as a text one (.gltf), from
// memory: a model that cannot be read is one line naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/GltfReader.h"
#include "testing/MemorySettingsStore.h"

namespace {

void Read(const char* file, std::string_view bytes) {
    tarnwick::MemorySettingsStore settings;
    tarnwick::ContentRegistry registry(settings);
    try {
        // A folder that is never there: a buffer the text names by path cannot be read.
        tarnwick::GltfReader::Read(file, bytes, registry);
    } catch (const tarnwick::ContentError& error) {
        tarnwick::FuzzCheck::OneLine(error.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Read("/nonexistent/models/Fuzzed.glb", bytes);
    Read("/nonexistent/models/Fuzzed.gltf", bytes);
    return 0;
}
