#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class SettingsStore;

// What a sold car was painted with, by the names of its colours and sticker: the body's
// colours and each sticker half's, in the order they were sprayed. Saved as JSON text under
// "CarColors" + the car slot index when the car is sold, so the garage can show it so.
struct FinishedCarColors {
    std::vector<std::string> body;
    std::string sticker;
    std::vector<std::string> right;
    std::vector<std::string> left;

    bool operator==(const FinishedCarColors&) const = default;

    std::string ToText() const;
    // Nothing for text that is not such a record (not JSON, a field of another type, a name
    // that is not a string).
    static std::optional<FinishedCarColors> Parse(std::string_view text);

    void Save(SettingsStore& settings, int carIndex) const;
    // Nothing when the key is missing or its value is not a record.
    static std::optional<FinishedCarColors> Load(const SettingsStore& settings, int carIndex);
};

}  // namespace tarnwick
