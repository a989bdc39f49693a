// One content file (TARNWICK_FUZZ_FILE) read from the input, as at start-up, with the shipped
// files it names items of loaded before it. Everything is read from memory.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "platform/local/MemorySettingsStore.h"

namespace {

// The files whose items the fuzzed one may name: the shop and the player name colours and
// stickers, the garage row names cars.
std::vector<std::string_view> Needed(std::string_view file) {
    if (file == "content/shop.json" || file == "content/player.json") {
        return {"content/colors.json", "content/stickers.json"};
    }
    if (file == "content/garages.json") return {"content/cars.json"};
    return {};
}

// The registry with the needed files loaded, made once: the fuzzed file only writes its own
// fields of the registry and reads none of them, so one run cannot leak into the next.
struct Prepared {
    Prepared() {
        const tarnwick::ContentLoader loader(TARNWICK_ASSETS_DIR);
        for (std::string_view file : Needed(TARNWICK_FUZZ_FILE)) {
            std::ifstream in(std::string(TARNWICK_ASSETS_DIR "/") + std::string(file),
                             std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            loader.LoadFile(file, text, registry);
        }
    }
    tarnwick::MemorySettingsStore settings;
    tarnwick::ContentRegistry registry{settings};
};

void Load(std::string_view text, tarnwick::ContentRegistry& registry) {
    try {
        tarnwick::ContentLoader(TARNWICK_ASSETS_DIR).LoadFile(TARNWICK_FUZZ_FILE, text, registry);
    } catch (const tarnwick::ContentError& error) {
        tarnwick::FuzzCheck::OneLine(error.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const bool namesOthers = !Needed(TARNWICK_FUZZ_FILE).empty();
    if (!namesOthers) {
        // A file that names nothing adds its items: a fresh registry each run.
        tarnwick::MemorySettingsStore settings;
        tarnwick::ContentRegistry registry(settings);
        Load(text, registry);
    } else {
        static Prepared prepared;
        Load(text, prepared.registry);
    }
    return 0;
}
