/*
 * Reads a recording back into memory and replays it frame by frame into an input state. Parsing
 * checks the format, then the end line and checksum, then the header values, settings and frames,
 * with a layout handing the offsets from one stage to the next. The stages return a problem as
 * text, and nothing means success. Frames are stored compactly, with the touches of all of them in
 * one shared array.
 */
#include "platform/recording/InputRecording.h"

#include <algorithm>

#include "platform/files/FileOpener.h"
#include "platform/math/NameHash.h"
#include "platform/recording/RecordingText.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

// The shortest frame line, "f 3c888889\n": a bound on how many frames a text can hold.
constexpr std::size_t kShortestFrameLine = 11;

// The line that starts at `at`, without its newline; empty past the end.
std::string_view LineAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {};
    std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
}

// The value after "name " on a header line, or nothing.
std::optional<std::string_view> Field(std::string_view line, std::string_view name) {
    // The value must have at least one character: "seed 7" gives "7", while "seed " gives nothing.
    if (line.size() <= name.size() + 1 || !line.starts_with(name) || line[name.size()] != ' ') {
        return std::nullopt;
    }
    return line.substr(name.size() + 1);
}

// What the end line claims about the text before it; both values are checked against that text.
struct EndLine {
    int64_t frames = 0;
    uint64_t checksum = 0;
};

}  // namespace

// Byte offsets into the text, plus the line number used in messages. The frames' start first
// points at the settings line, and ParseSettings moves it past the settings.
struct InputRecording::Layout {
    std::size_t framesStart = 0;
    std::size_t endStart = 0;
    int64_t frames = 0;
    int framesLine = 0;
};

namespace {

std::optional<EndLine> ParseEnd(std::string_view line) {
    std::optional<std::string_view> rest = Field(line, "end");
    if (!rest) return std::nullopt;
    // Splits at the first space, so anything after the count has to parse as the checksum in full.
    std::size_t space = rest->find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    std::optional<int64_t> frames = RecordingText::ParseNumber<int64_t>(rest->substr(0, space));
    std::optional<uint64_t> checksum = RecordingText::ParseHex64(rest->substr(space + 1));
    if (!frames || *frames < 0 || !checksum) return std::nullopt;
    return EndLine{*frames, *checksum};
}

}  // namespace

std::optional<InputRecording> InputRecording::Read(const std::filesystem::path& file,
                                                   std::string& error) {
    const std::string name = file.string();
    std::error_code problem;
    const std::uintmax_t size = std::filesystem::file_size(file, problem);
    if (problem) {
        error = MessageText::Value(name) + ": cannot be read (" + problem.message() + ")";
        return std::nullopt;
    }
    if (size > kLargestFile) {
        error = MessageText::Value(name) + ": larger than any recording (" + std::to_string(size) +
                " bytes)";
        return std::nullopt;
    }
    std::string text;
    std::string reason;
    // The limit is passed along again because the file can change after its size was taken.
    if (!FileOpener::ReadWhole(file, text, reason, kLargestFile)) {
        error = MessageText::Value(name) + ": cannot be read (" + reason + ")";
        return std::nullopt;
    }
    return Parse(text, name, error);
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string_view name,
                                                    std::string& error) {
    InputRecording recording;
    Layout layout;
    std::optional<std::string> problem = recording.ParseHeader(text, layout);
    // Frames are parsed only after the header succeeded, since they depend on the layout it fills.
    // A recording that failed halfway is dropped, not returned.
    if (!problem) problem = recording.ParseFrames(text, layout);
    if (!problem) return recording;
    error = MessageText::Line(MessageText::Value(name) + ": " + *problem);
    return std::nullopt;
}

std::optional<std::string> InputRecording::ParseHeader(std::string_view text, Layout& layout) {
    // Checked before the end line, so that a file of another kind is not reported as cut short. It
    // also turns away empty text, which text.back() below relies on.
    std::optional<std::string_view> format = Field(LineAt(text, 0), RecordingText::kMagic);
    std::optional<int> number = format ? RecordingText::ParseNumber<int>(*format) : std::nullopt;
    if (!number) return "not a Tarnwick recording";
    if (*number != RecordingText::kFormat) {
        return "a recording of format " + std::to_string(*number) + "; this game reads format " +
               std::to_string(RecordingText::kFormat);
    }
    // The end line and the checksum first: a file cut short or edited says so, whatever line
    // the cut or the edit made unreadable.
    const std::size_t endStart = text.size() < 2 ? 0 : text.rfind('\n', text.size() - 2) + 1;
    if (text.back() != '\n' || !text.substr(endStart).starts_with("end ")) {
        return "cut short: it has no end line";
    }
    std::optional<EndLine> end = ParseEnd(LineAt(text, endStart));
    if (!end) return "the end line is not 'end <frames> <checksum>'";
    if (NameHash(text.substr(0, endStart)) != end->checksum) {
        return "does not match its checksum: it was edited or damaged";
    }
    // Each step moves by the line's length plus its newline. Past the end of the text the lines
    // are empty, so the walk needs no check until all three are read.
    std::size_t at = LineAt(text, 0).size() + 1;
    std::optional<std::string_view> content = Field(LineAt(text, at), "content");
    at += LineAt(text, at).size() + 1;
    std::optional<uint64_t> seed =
        RecordingText::ParseNumber<uint64_t>(Field(LineAt(text, at), "seed").value_or(""));
    at += LineAt(text, at).size() + 1;
    std::optional<int64_t> start =
        RecordingText::ParseNumber<int64_t>(Field(LineAt(text, at), "start").value_or(""));
    at += LineAt(text, at).size() + 1;
    // Running past the start of the end line means that one of these lines was really the end
    // line.
    if (!content || !seed || !start || at > endStart) {
        return "lines 2 to 4 are not 'content <version>', 'seed <number>', 'start <ticks>'";
    }
    header_.content = *content;
    header_.seed = *seed;
    header_.startTicks = *start;
    if (end->frames > kMostFrames) return "the end line counts more frames than any recording";
    layout = {at, endStart, end->frames, 5};
    if (std::optional<std::string> problem = ParseSettings(text, layout)) return problem;
    // The count is only a claim, so the reservation is also bounded by the text's size: 1,100
    // bytes reserve at most 100 frames, whatever the end line says.
    frames_.reserve(std::min<std::size_t>(static_cast<std::size_t>(end->frames),
                                          text.size() / kShortestFrameLine));
    return std::nullopt;
}

std::optional<std::string> InputRecording::ParseSettings(std::string_view text, Layout& layout) {
    std::optional<std::size_t> count = RecordingText::ParseNumber<std::size_t>(
        Field(LineAt(text, layout.framesStart), "settings").value_or(""));
    // Each setting takes a line of at least 10 bytes: a count beyond that is no count.
    if (!count || *count > (layout.endStart - layout.framesStart) / 10) {
        return "line 5: expected 'settings <count>'";
    }
    std::size_t at = layout.framesStart + LineAt(text, layout.framesStart).size() + 1;
    int line = 6;
    header_.settings.values.resize(*count);
    for (SettingsSnapshot::Value& value : header_.settings.values) {
        // The end line is never handed over as a setting; from there on the parser gets an empty
        // line.
        const std::string_view setting = at < layout.endStart ? LineAt(text, at) : "";
        if (std::optional<std::string> problem = RecordingText::ParseSetting(setting, value)) {
            return "line " + std::to_string(line) + ": " + *problem;
        }
        at += setting.size() + 1;
        ++line;
    }
    layout.framesStart = at;
    layout.framesLine = line;
    return std::nullopt;
}

std::optional<std::string> InputRecording::ParseFrames(std::string_view text,
                                                       const Layout& layout) {
    // One state lives through the whole loop, because each line is parsed on top of the frame
    // before it. It starts at the defaults, as the recorder's previous state does, so frames
    // cannot be read out of order.
    InputState state;
    int line = layout.framesLine;
    for (std::size_t at = layout.framesStart; at < layout.endStart; ++line) {
        const std::string_view frame = LineAt(text, at);
        float seconds = 0.0f;
        if (std::optional<std::string> problem = RecordingText::ParseFrame(frame, state, seconds)) {
            return "line " + std::to_string(line) + ": " + *problem;
        }
        if (frames_.size() >= static_cast<std::size_t>(kMostFrames)) {
            return "more frames than any recording";
        }
        Keep(state, seconds);
        at += frame.size() + 1;
    }
    // Compared after the loop, when all the lines up to the end line have been kept.
    if (layout.frames != static_cast<int64_t>(frames_.size())) {
        return "the end line counts " + std::to_string(layout.frames) +
               " frames but the file holds " + std::to_string(frames_.size());
    }
    return std::nullopt;
}

void InputRecording::Keep(const InputState& state, float seconds) {
    Frame frame;
    frame.seconds = seconds;
    frame.pointerPosition = state.pointerPosition;
    frame.pointerDelta = state.pointerDelta;
    frame.wheel = state.wheel;
    frame.screenSize = state.screenSize;
    // Must be taken before this frame's touches are appended. Frames with 2 and then 1 touches
    // start at 0 and 2 in the shared array.
    frame.firstTouch = static_cast<uint32_t>(touches_.size());
    frame.touchCount = static_cast<uint8_t>(state.touches.size());
    // The casts keep one byte, so a key beyond the eighth or a touch count above 255 would not
    // survive.
    frame.keysDown = static_cast<uint8_t>(state.keysDown.to_ulong());
    frame.keysHeld = static_cast<uint8_t>(state.keysHeld.to_ulong());
    frame.pointerHeld = state.pointerHeld;
    frame.pointerDown = state.pointerDown;
    frame.pointerUp = state.pointerUp;
    touches_.insert(touches_.end(), state.touches.begin(), state.touches.end());
    frames_.push_back(frame);
}

// Undoes Keep for one frame, apart from its seconds, which the state does not receive. The index
// is not checked and must be below the number of frames. Each frame is stored in full, so frames
// can be applied in any order.
void InputRecording::Apply(std::size_t index, InputState& state) const {
    const Frame& frame = frames_[index];
    state.touches.assign(touches_.begin() + frame.firstTouch,
                         touches_.begin() + frame.firstTouch + frame.touchCount);
    state.pointerPosition = frame.pointerPosition;
    state.pointerDelta = frame.pointerDelta;
    state.pointerHeld = frame.pointerHeld;
    state.pointerDown = frame.pointerDown;
    state.pointerUp = frame.pointerUp;
    state.wheel = frame.wheel;
    state.keysDown = decltype(state.keysDown)(frame.keysDown);
    state.keysHeld = decltype(state.keysHeld)(frame.keysHeld);
    state.screenSize = frame.screenSize;
}

}  // namespace tarnwick
