#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/services/SettingsSnapshot.h"

namespace tarnwick {

// A session's input as InputRecorder wrote it: what the session started from, then every
// frame's time and sampled input. Reading checks the whole file before anything plays, so a
// recording that is cut short, edited or not a recording at all is refused in one line.
class InputRecording {
public:
    struct Header {
        // The version of the content the session ran on (see ContentVersion).
        std::string content;
        uint64_t seed = 1;
        // The local time the session's clock started at, in ticks.
        int64_t startTicks = 0;
        // The settings the session started on.
        SettingsSnapshot settings;
    };

    // About 92 hours at 60 frames a second, far more than any session: bounds on the memory a
    // file can ask for (some 40 bytes a frame once read).
    static constexpr int64_t kMostFrames = 20'000'000;
    static constexpr std::uintmax_t kLargestFile = std::uintmax_t{256} << 20;

    // Reads and checks the file; nothing, with error set to one line naming the file, when it
    // cannot be read or is not a whole recording this game wrote.
    static std::optional<InputRecording> Read(const std::filesystem::path& file,
                                              std::string& error);
    // The same for a recording's text; `name` is what the error calls it.
    static std::optional<InputRecording> Parse(std::string_view text, std::string_view name,
                                               std::string& error);

    const Header& header() const { return header_; }
    std::size_t frameCount() const { return frames_.size(); }
    float frameSeconds(std::size_t frame) const { return frames_[frame].seconds; }
    // Writes the frame's input over the state, keeping its buffers.
    void Apply(std::size_t frame, InputState& state) const;

private:
    // A frame's input, its touches kept in one list for the whole recording.
    struct Frame {
        float seconds = 0.0f;
        Vector2 pointerPosition;
        Vector2 pointerDelta;
        Vector2 wheel;
        Vector2 screenSize;
        uint32_t firstTouch = 0;
        uint8_t touchCount = 0;
        uint8_t keysDown = 0;
        uint8_t keysHeld = 0;
        bool pointerHeld = false;
        bool pointerDown = false;
        bool pointerUp = false;
    };

    // Where the frames (and their first line's number) and the end line start, and the frames
    // the end line counts.
    struct Layout;

    std::optional<std::string> ParseHeader(std::string_view text, Layout& layout);
    std::optional<std::string> ParseSettings(std::string_view text, Layout& layout);
    std::optional<std::string> ParseFrames(std::string_view text, const Layout& layout);
    void Keep(const InputState& state, float seconds);

    Header header_;
    std::vector<Frame> frames_;
    std::vector<Touch> touches_;
};

}  // namespace tarnwick
