#include "platform/services/AdsSettings.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tarnwick {

namespace {

using nlohmann::json;

constexpr double kMostSeconds = 3600.0;

// Field readers throw a runtime_error naming the field; LoadAdsSettings adds the file.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw std::runtime_error(field + ": " + problem);
}

const json& Field(const json& object, const std::string& path, const std::string& key) {
    auto found = object.find(key);
    if (found == object.end()) Fail(path + key, "missing");
    return *found;
}

const json& Object(const json& object, const std::string& path, const std::string& key) {
    const json& value = Field(object, path, key);
    if (!value.is_object()) Fail(path + key, "expected an object");
    return value;
}

std::string Text(const json& object, const std::string& path, const std::string& key) {
    const json& value = Field(object, path, key);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Fail(path + key, "expected a non-empty string");
    }
    return value.get<std::string>();
}

double Number(const json& object, const std::string& path, const std::string& key) {
    const json& value = Field(object, path, key);
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
        Fail(path + key, "expected a number of at least 0");
    }
    return value.get<double>();
}

float Seconds(const json& object, const std::string& path, const std::string& key) {
    const json& value = Field(object, path, key);
    const bool inRange =
        value.is_number() && value.get<double>() >= 0.0 && value.get<double>() <= kMostSeconds;
    if (!inRange) Fail(path + key, "expected a number of seconds from 0 to 3600");
    return static_cast<float>(value.get<double>());
}

bool Flag(const json& object, const std::string& path, const std::string& key) {
    const json& value = Field(object, path, key);
    if (!value.is_boolean()) Fail(path + key, "expected true or false");
    return value.get<bool>();
}

std::vector<std::string> TextList(const json& object, const std::string& key) {
    const json& value = Field(object, "", key);
    if (!value.is_array()) Fail(key, "expected a list of strings");
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) Fail(key + "[" + std::to_string(i) + "]", "expected a string");
        texts.push_back(value[i].get<std::string>());
    }
    return texts;
}

AdsSettings::Unit ReadUnit(const json& units, const std::string& key) {
    const std::string path = "units." + key + ".";
    const json& unit = Object(units, "units.", key);
    AdsSettings::Unit read;
    read.id = Text(unit, path, "id");
    read.rewardType = Text(unit, path, "rewardType");
    read.rewardAmount = Number(unit, path, "rewardAmount");
    read.videoSeconds = Seconds(unit, path, "videoSeconds");
    return read;
}

AdsSettings ReadSettings(const json& root) {
    if (!root.is_object()) throw std::runtime_error("expected a JSON object at the top level");
    AdsSettings settings;
    const json& units = Object(root, "", "units");
    settings.x2 = ReadUnit(units, "x2");
    settings.treasureRoom = ReadUnit(units, "treasureRoom");
    // Units are looked up by id, so two units with one id could not be told apart.
    if (settings.x2.id == settings.treasureRoom.id) {
        Fail("units.treasureRoom.id", "expected an id other than that of units.x2");
    }
    settings.testDeviceIds = TextList(root, "testDeviceIds");
    settings.loadDelaySeconds = Seconds(root, "", "loadDelaySeconds");
    settings.failLoads = Flag(root, "", "failLoads");
    return settings;
}

std::string ParseProblem(const json::exception& error) {
    // Drop the library's "[json.exception.parse_error.101] " tag; keep the position.
    std::string what = error.what();
    const std::size_t tagEnd = what.find("] ");
    return "not valid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
}

}  // namespace

const AdsSettings::Unit* AdsSettings::FindUnit(std::string_view adUnitId) const {
    if (adUnitId == x2.id) return &x2;
    if (adUnitId == treasureRoom.id) return &treasureRoom;
    return nullptr;
}

AdsSettings::LoadResult LoadAdsSettings(const std::filesystem::path& file) {
    const std::string where = file.string() + ": ";
    std::error_code ignored;
    std::ifstream in(file);
    if (!std::filesystem::is_regular_file(file, ignored) || !in)
        return {std::nullopt, where + "cannot be opened"};
    try {
        return ReadAdsSettings(json::parse(in), file.string());
    } catch (const json::exception& error) {
        return {std::nullopt, where + ParseProblem(error)};
    }
}

AdsSettings::LoadResult ReadAdsSettings(const nlohmann::json& root, const std::string& file) {
    try {
        return {ReadSettings(root), ""};
    } catch (const std::runtime_error& error) {
        return {std::nullopt, file + ": " + error.what()};
    }
}

}  // namespace tarnwick
