// One scene or prefab file (see FuzzedFile.h) read from the input in place of the shipped
// one, with the rest of the shipped content around it, and the scene loaded and played for a
// few frames: a refusal is one line, anything read must run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzedFile.h"
#include "SourceAssets.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarnwick::ContentLoader loader(TARNWICK_ASSETS_DIR);
    loader.UseText(tarnwick::FuzzedFile::Name(),
                   std::string(reinterpret_cast<const char*>(data), size));
    tarnwick::TestPlatform world;
    tarnwick::ContentRegistry content(world.settings);
    tarnwick::Runtime runtime(world.platform);
    try {
        loader.LoadData(content);
        loader.LoadScenes(content, runtime);
    } catch (const tarnwick::ContentError& error) {
        tarnwick::FuzzCheck::OneLine(error.what());
        return 0;
    }
    runtime.Load();
    for (int frame = 0; frame < 3; ++frame)
        runtime.Step(1.0f / 60.0f);
    return 0;
}
