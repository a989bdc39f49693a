/*
 * Polls the settings store in Update and puts a line on screen when progress is not being kept. A
 * cause is marked in said_ as it is shown, so one that lasts does not keep restarting the time,
 * while a new cause replaces the line and starts the time afresh.
 */
#include "presentation/SaveNotice.h"

#include <cstddef>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Text.h"

namespace tarnwick {

const char* SaveNotice::TextOf(SettingsStore::Saving saving) {
    switch (saving) {
        case SettingsStore::Saving::NotThisRun:
            return kNotThisRun;
        case SettingsStore::Saving::DiskFull:
            return kDiskFull;
        case SettingsStore::Saving::Failing:
            return kFailing;
        case SettingsStore::Saving::Kept:
            break;
    }
    return nullptr;
}

void SaveNotice::Update() {
    const SettingsStore::Saving saving = runtime().platform().settings.saving();
    const auto cause = static_cast<std::size_t>(saving);
    if (const char* text = TextOf(saving);
        text != nullptr && cause < said_.size() && !said_[cause]) {
        said_[cause] = true;
        Show(text);
        return;
    }
    // Zero or less means nothing is showing, so Hide runs once here, in the frame the countdown
    // runs out.
    if (showing_ <= 0.0f) return;
    showing_ -= runtime().time().unscaledDeltaTime();
    if (showing_ <= 0.0f) Hide();
}

void SaveNotice::Show(const char* text) {
    if (Text* line = _line.Get()) line->text = text;
    if (GameObject* panel = _panel.Get()) panel->SetActive(true);
    showing_ = _showSeconds;
}

void SaveNotice::Hide() {
    showing_ = 0.0f;
    if (GameObject* panel = _panel.Get()) panel->SetActive(false);
}

}  // namespace tarnwick
