#pragma once

#include <filesystem>

#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

namespace tarnwick {

// The content of a folder loaded into a runtime on doubles, as the game loads it.
struct LoadedContent {
    explicit LoadedContent(const std::filesystem::path& folder) {
        ContentLoader loader(folder);
        loader.LoadData(content);
        loader.LoadScenes(content, runtime);
    }
    TestPlatform world;
    ContentRegistry content{world.settings};
    Runtime runtime{world.platform};
};

}  // namespace tarnwick
