#pragma once

#include <gtest/gtest.h>

#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

namespace tarnwick {

// The smallest world a component test needs: doubles for every service and a runtime
// whose scene the test fills, loads and steps. The runtime is current for the whole test, so
// game code called straight from a test finds its bus and singletons.
class SceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SceneTest() = default;
    // The same world, played by another input source (a window's) instead of the script.
    explicit SceneTest(InputSource& input) : platform(world.With(input)) {}

    GameObject& Create(std::string name, Transform* parent = nullptr) {
        return runtime.scene().CreateObject(std::move(name), parent);
    }
    void Load() { runtime.Load(); }
    void Step(int frames = 1, float seconds = kFrame) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(seconds);
    }

    TestPlatform world;
    Platform platform{world.platform};
    Runtime runtime{platform};
    Runtime::Scope scope{runtime};
};

}  // namespace tarnwick
