// A recording's text, read as --replay reads a file: once as it is, and once sealed again with
// a true checksum, so the input reaches the frame lines behind the checksum too.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/math/NameHash.h"
#include "platform/recording/InputRecording.h"
#include "platform/recording/RecordingText.h"

namespace {

void ReadAndPlay(std::string_view text) {
    std::string error;
    std::optional<tarnwick::InputRecording> recording =
        tarnwick::InputRecording::Parse(text, "fuzz.rec", error);
    if (!recording) {
        tarnwick::FuzzCheck::OneLine(error);
        if (error.rfind("fuzz.rec: ", 0) != 0) tarnwick::FuzzCheck::Fail("unnamed file", error);
        return;
    }
    tarnwick::InputState state;
    for (std::size_t i = 0; i < recording->frameCount(); ++i) {
        recording->Apply(i, state);
        if (state.touches.size() > tarnwick::RecordingText::kMostTouches) {
            tarnwick::FuzzCheck::Fail("too many touches played", std::to_string(i));
        }
    }
}

// The text up to its last end line (or all of it), ended by a true end line.
std::string Sealed(std::string_view text) {
    const std::size_t end = text.rfind("end ");
    std::string body(text.substr(0, end == std::string_view::npos ? text.size() : end));
    if (!body.empty() && body.back() != '\n') body += '\n';
    std::size_t frames = 0;
    for (std::size_t at = body.find("\nf "); at != std::string::npos;
         at = body.find("\nf ", at + 1))
        ++frames;
    return body + "end " + std::to_string(frames) + " " +
           tarnwick::RecordingText::Hex64(tarnwick::NameHash(body)) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndPlay(text);
    ReadAndPlay(Sealed(text));
    return 0;
}
