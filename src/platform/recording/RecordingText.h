#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/InputState.h"
#include "platform/services/SettingsSnapshot.h"

namespace tarnwick {

// The lines of an input recording, written by InputRecorder and read by InputRecording
// (docs/architecture.md, "Recording and replay"). A frame line holds only what its frame does
// not take over from the frame before (see Expected), so an idle frame is a dozen bytes. Every
// float is written as the eight hex digits of its bits, so it reads back bit for bit.
class RecordingText {
public:
    static constexpr std::string_view kMagic = "tarnwick-recording";
    static constexpr int kFormat = 1;
    // More fingers than any screen tracks: a line with more is not one this game wrote.
    static constexpr std::size_t kMostTouches = 32;

    // What a frame holds unless its line says otherwise: no touches, no keys, no turn of the
    // wheel, the pointer resting where it was with its button as it was, the screen as it was.
    static void Expected(const InputState& previous, InputState& expected);

    // Appends the frame's line, newline included.
    static void AppendFrame(std::string& out, const InputState& previous, const InputState& state,
                            float seconds);
    // Reads a frame line (without its newline) over `state`, which holds the frame before.
    // Answers what is wrong with it, or nothing.
    static std::optional<std::string> ParseFrame(std::string_view line, InputState& state,
                                                 float& seconds);

    // The whole word as a number in the base, or nothing.
    template <class Number>
    static std::optional<Number> ParseNumber(std::string_view word, int base = 10) {
        Number number{};
        auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), number, base);
        if (problem != std::errc() || end != word.data() + word.size() || word.empty()) {
            return std::nullopt;
        }
        return number;
    }

    // A setting's line, "s <kind> <key> <value>", newline included; reading answers what is
    // wrong with one, or nothing. Keys and texts are written as '=' and the text with every
    // byte but the printable ones other than '%' as %XX, so any text stays one word.
    static void AppendSetting(std::string& out, const SettingsSnapshot::Value& value);
    static std::optional<std::string> ParseSetting(std::string_view line,
                                                   SettingsSnapshot::Value& value);
    static void AppendText(std::string& out, std::string_view text);
    static std::optional<std::string> ParseText(std::string_view word);

    static void AppendFloat(std::string& out, float value);
    static std::optional<float> ParseFloat(std::string_view word);
    static std::string Hex64(uint64_t value);
    static std::optional<uint64_t> ParseHex64(std::string_view word);

    static bool SameBits(float a, float b);
    static bool SameBits(Vector2 a, Vector2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
};

}  // namespace tarnwick
