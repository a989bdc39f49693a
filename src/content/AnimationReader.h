#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarnwick {

class ContentRegistry;
class JsonValue;
class AnimationCurve;
enum class AnimatedProperty : uint8_t;

// Reads assets/content/animations.json: the clips, the animation controllers made of them and
// the timelines.
//
//     {"clips": [{"name": "Film Peel", "length": 1, "loop": false, "tracks": [
//          {"path": "Film", "property": "LocalRotation", "keys": [[0, [0, 0, 0]], [1, [0, 90,
//          0]]]},
//          {"path": "", "property": "MaterialFloat", "material": "_AlphaTrans", "slot": 0,
//           "keys": [[0, 1], [1, 0]]}]}],
//      "controllers": [{"name": "Film", "states": [{"name": "StickerDisappear",
//          "clip": "@clips/Film Peel", "speed": 1}, {"name": "Idle", "length": 1, "loop": true}],
//          "default": "Idle", "triggers": {"Peel": "StickerDisappear"}}],
//      (a state's "next" names the state it moves on to when it ends, if it does not loop)
//      "timelines": [{"name": "Car Exit", "duration": 5, "tracks": [
//          {"name": "Car Base", "property": "LocalPosition", "keys": [[0, [0, 0, 0]], [5, [0, 0,
//          30]]]}]}]}
//
// A key is [seconds, value]: a number for floats, true or false for Active, three numbers for
// positions and scales, three Euler degrees for rotations.
class AnimationReader {
public:
    static void Read(const std::filesystem::path& file, ContentRegistry& registry);
    static void Read(const JsonValue& root, ContentRegistry& registry);

private:
    static void ReadClip(const JsonValue& entry, std::string name, ContentRegistry& registry);
    static void ReadController(const JsonValue& entry, std::string name, ContentRegistry& registry);
    static void ReadTimeline(const JsonValue& entry, std::string name, ContentRegistry& registry);
    static AnimatedProperty Property(const JsonValue& value);
    static AnimationCurve Curve(const JsonValue& keys, AnimatedProperty property);
};

}  // namespace tarnwick
