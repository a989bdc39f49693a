/*
 * Turns the record of a sold car's paint into JSON text and back, and keeps that text in the
 * settings under a key built from the car slot index. Save writes what ToText yields; Load hands
 * the stored text to Parse, which gives back a whole record or nothing, never a half-filled one.
 */
#include "data/FinishedCarColors.h"

#include <nlohmann/json.hpp>

#include "data/SaveManager.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

namespace {

using Json = nlohmann::json;

// A field of names, empty when absent; nothing when it is there but not a list of strings.
std::optional<std::vector<std::string>> Names(const Json& record, const char* field) {
    // An absent field gives an empty list, so a record lacking it still loads.
    std::vector<std::string> names;
    if (!record.contains(field)) return names;
    const Json& list = record.at(field);
    if (!list.is_array()) return std::nullopt;
    for (const Json& name : list) {
        if (!name.is_string()) return std::nullopt;
        names.push_back(name.get<std::string>());
    }
    return names;
}

}  // namespace

std::string FinishedCarColors::ToText() const {
    // The replace handler swaps invalid UTF-8 in a name for the replacement character; the default
    // handler would throw.
    return Json{{"body", body}, {"sticker", sticker}, {"right", right}, {"left", left}}.dump(
        -1, ' ', false, Json::error_handler_t::replace);
}

std::optional<FinishedCarColors> FinishedCarColors::Parse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is no object and so fails
    // the next check.
    const Json record = Json::parse(text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    FinishedCarColors colors;
    auto body = Names(record, "body");
    auto right = Names(record, "right");
    auto left = Names(record, "left");
    if (!body || !right || !left) return std::nullopt;
    if (record.contains("sticker")) {
        const Json& sticker = record.at("sticker");
        if (!sticker.is_string()) return std::nullopt;
        colors.sticker = sticker.get<std::string>();
    }
    colors.body = std::move(*body);
    colors.right = std::move(*right);
    colors.left = std::move(*left);
    return colors;
}

void FinishedCarColors::Save(SettingsStore& settings, int carIndex) const {
    settings.SetString(SaveManager::CarColorsKey(carIndex), ToText());
}

std::optional<FinishedCarColors> FinishedCarColors::Load(const SettingsStore& settings,
                                                         int carIndex) {
    const std::string key = SaveManager::CarColorsKey(carIndex);
    if (!settings.HasKey(key)) return std::nullopt;
    return Parse(settings.GetString(key, ""));
}

}  // namespace tarnwick
