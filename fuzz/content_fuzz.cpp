// One data file (TARNWICK_FUZZ_FILE) read from the input, as at start-up, with the shipped
// files it names items of loaded before it. Everything is read from memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "SourceAssets.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "testing/MemorySettingsStore.h"

namespace {

// The files whose items the fuzzed one may name: the shop and the player name colours and
// stickers, stickers name their pictures and outline sprites, and colours their mask and
// premium pictures ("textures" is every picture).
std::vector<const char*> Needed(std::string_view file) {
    if (file == "content/shop.json" || file == "content/player.json") {
        return {"textures", "content/sprites.json", "content/colors.json", "content/stickers.json"};
    }
    if (file == "content/stickers.json") return {"textures", "content/sprites.json"};
    return {};
}

// The shipped pictures, given to the loader as texts.
void UsePictures(tarnwick::ContentLoader& loader) {
    const std::filesystem::path folder = std::filesystem::path(TARNWICK_ASSETS_DIR) / "textures";
    std::error_code none;
    for (const auto& each : std::filesystem::directory_iterator(folder, none)) {
        std::ifstream in(each.path(), std::ios::binary);
        loader.UseText("textures/" + each.path().filename().string(),
                       {std::istreambuf_iterator<char>(in), {}});
    }
}

std::string Shipped(const char* file) {
    std::ifstream in(std::string(TARNWICK_ASSETS_DIR "/") + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Made once: the loader (its table of component types is not cheap) and a registry holding
// the needed files. The fuzzed file only writes its own fields of that registry and reads none
// of them, so one run cannot leak into the next.
struct Prepared {
    Prepared() {
        for (const char* file : Needed(TARNWICK_FUZZ_FILE)) {
            if (std::string_view(file) == "textures") {
                UsePictures(loader);
            } else {
                loader.UseText(file, Shipped(file));
            }
            loader.LoadDataFile(file, registry);
        }
    }
    // Named from a folder that is never read: every file comes from memory.
    tarnwick::ContentLoader loader{"/nonexistent/assets"};
    tarnwick::MemorySettingsStore settings;
    tarnwick::ContentRegistry registry{settings};
};

void Load(const tarnwick::ContentLoader& loader, tarnwick::ContentRegistry& registry) {
    try {
        loader.LoadDataFile(TARNWICK_FUZZ_FILE, registry);
    } catch (const tarnwick::ContentError& error) {
        tarnwick::FuzzCheck::OneLine(error.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Prepared prepared;
    static const bool namesOthers = !Needed(TARNWICK_FUZZ_FILE).empty();
    prepared.loader.UseText(TARNWICK_FUZZ_FILE,
                            std::string(reinterpret_cast<const char*>(data), size));
    if (namesOthers) {
        Load(prepared.loader, prepared.registry);
    } else {
        // A file that names nothing adds its items: a fresh registry each run.
        tarnwick::MemorySettingsStore settings;
        tarnwick::ContentRegistry registry(settings);
        Load(prepared.loader, registry);
    }
    return 0;
}
