/*
 * Writes frames and settings as lines of text and reads them back. A frame is stored as its
 * difference from the one before: Expected builds the default from the previous frame, AppendFrame
 * writes the sections that differ, and ParseFrame starts from the same default and overwrites it
 * with the sections it finds. Frame lines therefore have to be read in the order they were
 * written, each over the state the last one left. The line readers split their line with Words and
 * answer with a message at the first problem.
 */
#include "platform/recording/RecordingText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <string>

namespace tarnwick {

namespace {

// A letter's place here is the number of its TouchPhase: AppendTouch indexes by the phase and
// ReadTouch casts the found place back. The order must follow the enum, or recorded touches change
// phase.
constexpr std::string_view kPhaseLetters = "BMSEC";
constexpr float kLongestFrameSeconds = 1.0f;
// Bits of the pointer's flags digit: a button that went down this frame and is held is 1 + 2,
// written '3'.
constexpr unsigned kHeld = 1, kDown = 2, kUp = 4;
constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
static_assert(kKeys <= 8, "keys are written as one hex byte");

using Keys = std::bitset<kKeys>;

// Reads the words of a line one at a time, each ended by one space or the end of the line. Two
// spaces in a row make an empty word, which nothing reads.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    bool done() const { return rest_.empty(); }
    // On the last word find gives npos, and substr then takes all that is left.
    std::string_view Peek() const { return rest_.substr(0, rest_.find(' ')); }
    std::string_view Next() {
        std::string_view word = Peek();
        // The extra one skips the space after the word. The last word has none, so the min keeps
        // remove_prefix within the line.
        rest_.remove_prefix(std::min(rest_.size(), word.size() + 1));
        return word;
    }

private:
    std::string_view rest_;
};

void AppendWord(std::string& out, std::string_view word) {
    out += ' ';
    out += word;
}

void AppendVector(std::string& out, Vector2 value) {
    out += ' ';
    RecordingText::AppendFloat(out, value.x);
    out += ' ';
    RecordingText::AppendFloat(out, value.y);
}

void AppendHexDigit(std::string& out, unsigned value) {
    out += "0123456789abcdef"[value & 15];
}

// Takes both words even when the first is bad, and leaves the value as it was unless both are
// good.
bool ReadVector(Words& words, Vector2& value) {
    std::optional<float> x = RecordingText::ParseFloat(words.Next());
    std::optional<float> y = RecordingText::ParseFloat(words.Next());
    if (!x || !y) return false;
    value = {*x, *y};
    return true;
}

std::optional<Keys> ReadKeys(std::string_view word) {
    std::optional<unsigned> bits =
        word.size() == 2 ? RecordingText::ParseNumber<unsigned>(word, 16) : std::nullopt;
    // Two hex digits can name eight keys; a bit at or above kKeys belongs to no key, and the
    // bitset would drop it silently.
    if (!bits || *bits >> kKeys != 0) return std::nullopt;
    return Keys(*bits);
}

unsigned PointerFlags(const InputState& state) {
    return (state.pointerHeld ? kHeld : 0) | (state.pointerDown ? kDown : 0) |
           (state.pointerUp ? kUp : 0);
}

bool SamePointer(const InputState& a, const InputState& b) {
    return RecordingText::SameBits(a.pointerPosition, b.pointerPosition) &&
           RecordingText::SameBits(a.pointerDelta, b.pointerDelta) &&
           PointerFlags(a) == PointerFlags(b);
}

void AppendTouch(std::string& out, const Touch& touch) {
    AppendWord(out, "T");
    AppendWord(out, std::to_string(touch.fingerId));
    out += ' ';
    out += kPhaseLetters[static_cast<std::size_t>(touch.phase)];
    AppendVector(out, touch.position);
    AppendVector(out, touch.deltaPosition);
}

std::optional<std::string> ReadTouch(Words& words, InputState& state) {
    // Checked before the touch is added, so the 32nd is taken and the 33th refused.
    if (state.touches.size() >= RecordingText::kMostTouches)
        return "more touches than a screen has";
    Touch touch;
    std::optional<int> id = RecordingText::ParseNumber<int>(words.Next());
    std::string_view phase = words.Next();
    // The length check comes first because an empty word has no phase[0].
    std::size_t letter = phase.size() == 1 ? kPhaseLetters.find(phase[0]) : std::string_view::npos;
    if (!id || letter == std::string_view::npos || !ReadVector(words, touch.position) ||
        !ReadVector(words, touch.deltaPosition)) {
        return "a touch is not 'T id phase x y dx dy'";
    }
    touch.fingerId = *id;
    touch.phase = static_cast<TouchPhase>(letter);
    state.touches.push_back(touch);
    return std::nullopt;
}

}  // namespace

// Writer and reader share these defaults, so changing one changes what lines already written mean.
// The button's held state carries over but its down and up do not: after a frame with flags 3, a
// still pointer with flags 1 needs no section.
void RecordingText::Expected(const InputState& previous, InputState& expected) {
    expected.touches.clear();
    expected.keysDown.reset();
    expected.keysHeld.reset();
    expected.pointerPosition = previous.pointerPosition;
    expected.pointerDelta = Vector2::zero;
    expected.pointerHeld = previous.pointerHeld;
    expected.pointerDown = expected.pointerUp = false;
    expected.wheel = Vector2::zero;
    expected.screenSize = previous.screenSize;
}

void RecordingText::AppendFrame(std::string& out, const InputState& previous,
                                const InputState& state, float seconds) {
    out += 'f';
    out += ' ';
    AppendFloat(out, seconds);
    // The sections go out in the order S, P, W, K, T, which is the only order ParseFrame accepts.
    if (!SameBits(state.screenSize, previous.screenSize)) {
        AppendWord(out, "S");
        AppendVector(out, state.screenSize);
    }
    InputState expected;
    Expected(previous, expected);
    // Position, delta and flags travel together: a change in any one of them writes all three.
    if (!SamePointer(state, expected)) {
        AppendWord(out, "P");
        AppendVector(out, state.pointerPosition);
        AppendVector(out, state.pointerDelta);
        out += ' ';
        AppendHexDigit(out, PointerFlags(state));
    }
    if (!SameBits(state.wheel, Vector2::zero)) {
        AppendWord(out, "W");
        AppendVector(out, state.wheel);
    }
    if (state.keysDown.any() || state.keysHeld.any()) {
        AppendWord(out, "K");
        for (const Keys* keys : {&state.keysDown, &state.keysHeld}) {
            out += ' ';
            // High digit first; AppendHexDigit keeps just the low four bits, so neither call needs
            // a mask. Keys 0 and 5 give 0x21, written "21".
            AppendHexDigit(out, static_cast<unsigned>(keys->to_ulong() >> 4));
            AppendHexDigit(out, static_cast<unsigned>(keys->to_ulong()));
        }
    }
    for (const Touch& touch : state.touches)
        AppendTouch(out, touch);
    out += '\n';
}

std::optional<std::string> RecordingText::ParseFrame(std::string_view line, InputState& state,
                                                     float& seconds) {
    // Words swallows the space after a word, so a trailing one would pass the done() check at the
    // end unnoticed.
    if (line.empty() || line.back() == ' ') return "a frame line ends in a space";
    Words words(line);
    std::optional<float> time;
    if (words.Next() != "f" || !(time = ParseFloat(words.Next()))) {
        return "expected a frame, 'f' and its time";
    }
    // The game never steps by nothing, backwards or by more than a second; such a time would
    // stop the clock or throw it past any timer.
    if (!(*time > 0.0f && *time <= kLongestFrameSeconds)) {
        char shown[32];
        // to_chars writes no terminating zero, so the text is built from the start and the end it
        // returns.
        const auto written = std::to_chars(shown, shown + sizeof shown, *time).ptr;
        return "the frame's time, " + std::string(shown, written) +
               " s, is not more than 0 and at most 1 s";
    }
    // From here on the caller's values are overwritten: a line refused further down leaves the
    // state partly changed.
    seconds = *time;
    const InputState previous = state;
    Expected(previous, state);
    // Each optional section is looked for once, in writing order. One that is repeated or out of
    // place stays unread and is refused at the end: after a W section, an S gives "unexpected
    // 'S'".
    if (words.Peek() == "S") {
        words.Next();
        if (!ReadVector(words, state.screenSize)) return "the screen is not 'S width height'";
    }
    if (words.Peek() == "P") {
        words.Next();
        std::optional<unsigned> flags;
        if (!ReadVector(words, state.pointerPosition) || !ReadVector(words, state.pointerDelta) ||
            !(flags = RecordingText::ParseNumber<unsigned>(words.Next(), 16)) || *flags > 7) {
            return "the pointer is not 'P x y dx dy flags'";
        }
        state.pointerHeld = (*flags & kHeld) != 0;
        state.pointerDown = (*flags & kDown) != 0;
        state.pointerUp = (*flags & kUp) != 0;
    }
    if (words.Peek() == "W") {
        words.Next();
        if (!ReadVector(words, state.wheel)) return "the wheel is not 'W dx dy'";
    }
    if (words.Peek() == "K") {
        words.Next();
        std::optional<Keys> down = ReadKeys(words.Next());
        std::optional<Keys> held = ReadKeys(words.Next());
        if (!down || !held) return "the keys are not 'K down held' in known keys";
        state.keysDown = *down;
        state.keysHeld = *held;
    }
    // Each pass takes at least the 'T', so the loop ends, and touches keep their written order.
    while (words.Peek() == "T") {
        words.Next();
        if (std::optional<std::string> problem = ReadTouch(words, state)) return problem;
    }
    // Also catches a doubled space, which leaves an empty word that matches no section. The cut to
    // 16 characters keeps the message short however long the word is.
    if (!words.done()) return "unexpected '" + std::string(words.Peek().substr(0, 16)) + "'";
    return std::nullopt;
}

void RecordingText::AppendSetting(std::string& out, const SettingsSnapshot::Value& value) {
    out += "s ";
    out += SettingsKindName(value.kind);
    out += ' ';
    AppendText(out, value.key);
    out += ' ';
    switch (value.kind) {
        case SettingsKind::Int:
            out += std::to_string(value.number);
            break;
        case SettingsKind::Float:
            AppendFloat(out, value.real);
            break;
        case SettingsKind::String:
            AppendText(out, value.text);
            break;
    }
    out += '\n';
}

std::optional<std::string> RecordingText::ParseSetting(std::string_view line,
                                                       SettingsSnapshot::Value& value) {
    Words words(line);
    const std::string_view tag = words.Next();
    const std::string_view kind = words.Next();
    // A missing word reads as empty, which ParseText refuses for lacking its '=', so a short line
    // needs no check of its own.
    std::optional<std::string> key = ParseText(words.Next());
    const std::string_view written = words.Next();
    if (tag != "s" || !key || !words.done()) return "expected a setting, 's kind key value'";
    value.key = std::move(*key);
    std::optional<int> number;
    std::optional<float> real;
    std::optional<std::string> text;
    // Kind and value are tested together, so an unknown kind and a malformed value both end in the
    // last branch. By then the key has already been replaced.
    if (kind == SettingsKindName(SettingsKind::Int) && (number = ParseNumber<int>(written))) {
        value.kind = SettingsKind::Int;
        value.number = *number;
    } else if (kind == SettingsKindName(SettingsKind::Float) && (real = ParseFloat(written))) {
        value.kind = SettingsKind::Float;
        value.real = *real;
    } else if (kind == SettingsKindName(SettingsKind::String) && (text = ParseText(written))) {
        value.kind = SettingsKind::String;
        value.text = std::move(*text);
    } else {
        return "a setting's value is not of its kind";
    }
    return std::nullopt;
}

// The leading '=' keeps an empty text from becoming an empty word. "a b%" is written "=a%20b%25".
void RecordingText::AppendText(std::string& out, std::string_view text) {
    out += '=';
    for (char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
        // and shift wrongly.
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7f && byte != '%') {
            out += c;
        } else {
            out += '%';
            AppendHexDigit(out, byte >> 4);
            AppendHexDigit(out, byte);
        }
    }
}

std::optional<std::string> RecordingText::ParseText(std::string_view word) {
    if (word.empty() || word[0] != '=') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        // Both digits must lie inside the word: "=%4" is refused, while "=%41" gives 'A' and moves
        // i to the last digit, past which the loop steps.
        std::optional<unsigned> byte =
            i + 2 < word.size() ? ParseNumber<unsigned>(word.substr(i + 1, 2), 16) : std::nullopt;
        if (!byte) return std::nullopt;
        text += static_cast<char>(*byte);
        i += 2;
    }
    return text;
}

// Highest digit first with zeros kept, so it is always eight digits: 1.0f is "3f800000".
void RecordingText::AppendFloat(std::string& out, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int shift = 28; shift >= 0; shift -= 4)
        AppendHexDigit(out, bits >> shift);
}

// Any bit pattern is accepted, NaN and infinity included; a caller that needs a range checks it,
// as ParseFrame does for the time.
std::optional<float> RecordingText::ParseFloat(std::string_view word) {
    if (word.size() != 8) return std::nullopt;
    std::optional<uint32_t> bits = RecordingText::ParseNumber<uint32_t>(word, 16);
    if (!bits) return std::nullopt;
    return std::bit_cast<float>(*bits);
}

std::string RecordingText::Hex64(uint64_t value) {
    std::string out;
    // Sixteen digits, leading zeros included, which is the length ParseHex64 insists on. The cast
    // may drop high bits, but only the low four are used.
    for (int shift = 60; shift >= 0; shift -= 4)
        AppendHexDigit(out, static_cast<unsigned>(value >> shift));
    return out;
}

std::optional<uint64_t> RecordingText::ParseHex64(std::string_view word) {
    if (word.size() != 16) return std::nullopt;
    return RecordingText::ParseNumber<uint64_t>(word, 16);
}

// Unlike ==, this tells -0.0 from 0.0 and finds a NaN equal to itself, so AppendFrame leaves out
// only values that would read back identically.
bool RecordingText::SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace tarnwick
