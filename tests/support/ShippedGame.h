#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "testing/TestPlatform.h"

namespace tarnwick {

// The shipped content, loaded as the game loads it, on doubles: the game's own scene, reached
// by the player's touches through the script or by the calls its buttons make.
class ShippedGame : public ::testing::Test {
protected:
    void LoadShipped() {
        const ContentLoader loader(TARNWICK_ASSETS_DIR);
        loader.LoadData(content);
        loader.LoadScenes(content, runtime);
    }
    void Load() { runtime.Load(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(1.0f / 60.0f);
    }

    // A top-level object of the game scene, shown or not.
    GameObject& Root(std::string_view name) {
        for (GameObject* root : runtime.scene().Roots()) {
            if (root->name() == name) return *root;
        }
        throw std::runtime_error("no " + std::string(name) + " in the game scene");
    }
    // The button under the root whose one listener calls this method.
    Button& ButtonCalling(std::string_view root, std::string_view method) {
        for (Button* button : Root(root).GetComponentsInChildren<Button>(true)) {
            if (button->onClick.size() == 1 && button->onClick.front().method == method)
                return *button;
        }
        throw std::runtime_error("no button of " + std::string(root) + " calls " +
                                 std::string(method));
    }
    // A press and a lift over the widget, as the player taps it.
    void Tap(const Component& widget) {
        const auto* rect = widget.gameObject().GetComponent<RectTransform>();
        world.input.Press(rect->screenRect().center()).Lift();
        Step(2);
    }

    TestPlatform world;
    ContentRegistry content{world.settings};
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};
};

}  // namespace tarnwick
