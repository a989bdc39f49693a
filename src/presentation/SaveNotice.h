#pragma once

#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

class GameObject;
class Text;

// Tells the player, once for each cause in a run, that the game's progress is not being kept:
// one short line over the game for a few seconds (on unscaled time, so a video does not hold it
// up). The settings store says why (SettingsStore::Saving); the log says more.
class SaveNotice : public Component {
public:
    static constexpr const char* kNotThisRun = "Progress will not be saved this time";
    static constexpr const char* kDiskFull = "The disk is full: progress is not being saved";
    static constexpr const char* kFailing = "Progress cannot be saved right now";

    // Shown while the line is.
    Ref<GameObject> _panel;
    Ref<Text> _line;
    float _showSeconds = 5.0f;

    template <class V>
    void Fields(V& v) {
        v("_panel", _panel);
        v("_line", _line);
        v("_showSeconds", _showSeconds, Range{0.5, 60});
    }

    void Update() override;

private:
    static const char* TextOf(SettingsStore::Saving saving);
    void Show(const char* text);
    void Hide();

    std::array<bool, 4> said_{};
    float showing_ = 0.0f;  // seconds left on screen
};

}  // namespace tarnwick
