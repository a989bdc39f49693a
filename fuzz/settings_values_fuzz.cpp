// A saved game of any values: the input is lines "<kind> <key> <value>" (kind i, f or s; a
// float as its decimal text) put in the settings store, then the shipped game starts on it and
// plays a few frames, so every reader of every key meets them. Whatever a key holds, the game
// starts, and what it says of it is one line each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

namespace {

void Fill(tarnwick::SettingsStore& store, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find(' ');
        const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second == std::string::npos || first != 1) continue;
        const std::string key = line.substr(2, second - 2);
        const std::string value = line.substr(second + 1);
        switch (line[0]) {
            case 'i':
                store.SetInt(key, static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
                break;
            case 'f':
                store.SetFloat(key, std::strtof(value.c_str(), nullptr));
                break;
            default:
                store.SetString(key, value);
                break;
        }
    }
}

// The shipped content read once; each run plays it on its own store and runtime.
struct Shipped {
    tarnwick::ContentLoader loader{TARNWICK_ASSETS_DIR};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Shipped shipped;
    tarnwick::TestPlatform world;
    Fill(world.settings, std::string(reinterpret_cast<const char*>(data), size));
    tarnwick::ContentRegistry content(world.settings);
    tarnwick::Runtime runtime(world.platform);
    shipped.loader.LoadData(content);
    shipped.loader.LoadScenes(content, runtime);
    runtime.Load();
    for (int frame = 0; frame < 5; ++frame)
        runtime.Step(1.0f / 60.0f);
    for (const tarnwick::CapturingLog::Line& line : world.log.lines())
        tarnwick::FuzzCheck::OneLine(line.text);
    return 0;
}
