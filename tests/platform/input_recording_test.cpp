/*
 * Checks that recorded input comes back exactly, and that a file which is damaged or makes no
 * sense is refused with one clear line. A made-up session goes through the recorder to a file, is
 * read back, and is compared with the original frame by frame as text built from the floats' bits.
 * The broken files are made from that same good recording by cutting or editing it. Some keep the
 * old end line, so the checksum catches them; others get a new, matching one, so that the checks
 * on single lines are reached.
 */
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/math/NameHash.h"
#include "platform/recording/InputRecorder.h"
#include "platform/recording/InputRecording.h"
#include "platform/recording/RecordingText.h"
#include "platform/recording/ReplayInput.h"
#include "support/FileSizeLimit.h"
#include "support/NastyText.h"
#include "support/TempDirectory.h"
#include "testing/CapturingLog.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Every field of the state, floats as their bits, so two states read alike only when they are
// the same bit for bit.
std::string Bits(const InputState& state) {
    // Plain comparison would not do: NaN is unequal to itself, and minus zero equals zero although
    // their bits differ.
    std::string out;
    auto vector = [&out](const char* name, Vector2 value) {
        out += std::string(" ") + name + " ";
        RecordingText::AppendFloat(out, value.x);
        out += ",";
        RecordingText::AppendFloat(out, value.y);
    };
    for (const Touch& touch : state.touches) {
        out += "touch " + std::to_string(touch.fingerId) + " phase " +
               std::to_string(static_cast<int>(touch.phase));
        vector("at", touch.position);
        vector("by", touch.deltaPosition);
        out += "; ";
    }
    vector("pointer", state.pointerPosition);
    vector("moved", state.pointerDelta);
    out += " held " + std::to_string(state.pointerHeld) + " down " +
           std::to_string(state.pointerDown) + " up " + std::to_string(state.pointerUp);
    out += " keys " + state.keysDown.to_string() + "/" + state.keysHeld.to_string();
    vector("wheel", state.wheel);
    vector("screen", state.screenSize);
    return out;
}

struct RecordedFrame {
    float seconds;
    InputState state;
};

// All but the touches keeps its default, so callers set the pointer fields to match the fingers
// themselves.
InputState WithTouches(std::vector<Touch> touches) {
    InputState state;
    state.touches = std::move(touches);
    return state;
}

// Frames a window or a bot could give: fingers in every phase, the mouse on its own with its
// wheel, keys, a screen turned round, frame times that vary (down to the smallest above none),
// and floats a plain decimal would not keep (minus zero, a denormal, infinity, NaN).
std::vector<RecordedFrame> Session() {
    std::vector<RecordedFrame> frames;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    frames.push_back({1.0f / 60.0f, InputState()});
    InputState turned;
    turned.screenSize = {1920.0f, 1080.0f};
    frames.push_back({1.0f / 144.0f, turned});
    InputState began = WithTouches({{0, {10.5f, 20.25f}, {}, TouchPhase::Began}});
    began.pointerPosition = {10.5f, 20.25f};
    began.pointerHeld = began.pointerDown = true;
    frames.push_back({0.1f, began});
    // 1.0e-40 is below the smallest normal float, about 1.18e-38, so it is held as a denormal and
    // would turn to zero if those were flushed. The same finger keeps this position in the next
    // two frames.
    InputState moved = WithTouches({{0, {11.0f, 19.0f}, {0.5f, -1.25f}, TouchPhase::Moved},
                                    {3, {700.0f, 1.0e-40f}, {}, TouchPhase::Began}});
    moved.pointerPosition = {11.0f, 19.0f};
    moved.pointerDelta = {0.5f, -1.25f};
    moved.pointerHeld = true;
    frames.push_back({std::numeric_limits<float>::denorm_min(), moved});
    InputState still = WithTouches({{0, {11.0f, 19.0f}, {}, TouchPhase::Stationary},
                                    {3, {700.0f, 1.0e-40f}, {}, TouchPhase::Stationary}});
    still.pointerPosition = {11.0f, 19.0f};
    still.pointerHeld = true;
    frames.push_back({1.0f / 60.0f, still});
    InputState lifted = WithTouches({{0, {11.0f, 19.0f}, {}, TouchPhase::Ended},
                                     {3, {700.0f, 1.0e-40f}, {}, TouchPhase::Canceled}});
    lifted.pointerPosition = {11.0f, 19.0f};
    lifted.pointerUp = true;
    // Escape is both newly down and held, F11 only held, so the two sets differ and a mix-up
    // between them would show.
    lifted.keysDown.set(static_cast<std::size_t>(Key::Escape));
    lifted.keysHeld.set(static_cast<std::size_t>(Key::Escape));
    lifted.keysHeld.set(static_cast<std::size_t>(Key::F11));
    frames.push_back({1.0f / 60.0f, lifted});
    InputState mouse;
    mouse.pointerPosition = {-0.0f, inf};
    mouse.pointerDelta = {nan, -inf};
    mouse.wheel = {0.5f, -3.0f};
    frames.push_back({1.0f / 60.0f, mouse});
    InputState idle;
    // The position stays while the movement and the wheel go back to zero, so a reader that
    // carried those two over from the frame before would be caught.
    idle.pointerPosition = mouse.pointerPosition;
    frames.push_back({1.0f / 60.0f, idle});
    // Later frames were built with the default size. Those still 1080 wide get the turned one, and
    // the first frame is then put back, so the screen turns exactly once, between the first frame
    // and the second.
    for (RecordedFrame& frame : frames) {
        if (frame.state.screenSize.x == 1080.0f) frame.state.screenSize = turned.screenSize;
    }
    frames[0].state.screenSize = InputState().screenSize;
    return frames;
}

class InputRecordingTest : public ::testing::Test {
protected:
    // A save with a value of each kind, a key and a text no plain word could hold, and a float
    // only its bits keep.
    InputRecording::Header header = [] {
        InputRecording::Header made;
        made.content = "0123456789abcdef";
        // The largest 64-bit unsigned number, 2^64 - 1; a reader that went through a signed type
        // or a double would lose it.
        made.seed = 18446744073709551615ull;
        made.startTicks = 639028656000000000;
        SettingsSnapshot::Value level{"CurrentLevel", SettingsKind::Int, -7, 0.0f, ""};
        SettingsSnapshot::Value odd{"odd key %\n\0\xff", SettingsKind::String, 0, 0.0f, ""};
        // Negating the NaN flips its sign bit, which no ordinary comparison can see.
        SettingsSnapshot::Value balance{"PlayerBalance", SettingsKind::Float, 0,
                                        -std::numeric_limits<float>::quiet_NaN(), ""};
        // The length is given because the text ends in a zero byte: nine characters and the zero
        // make 10. Built from the bare literal, the string would stop before it.
        odd.text = std::string("two words\0", 10);
        made.settings.values = {level, odd, balance};
        return made;
    }();

    // Writes the frames through a real recorder and returns the finished file. The name is the
    // same on every call, so a second recording in one test replaces the first.
    std::filesystem::path Record(const std::vector<RecordedFrame>& frames) {
        const std::filesystem::path file = folder / "session.rec";
        std::string error;
        // The recorder is given this state once, at creation, and sees each frame through it
        // afterwards. It is therefore declared first, to outlive the recorder, and has to be
        // filled before each Poll.
        InputState sampled;
        std::unique_ptr<InputRecorder> recorder =
            InputRecorder::Create(file, header, sampled, log, error);
        EXPECT_TRUE(recorder) << error;
        for (const RecordedFrame& frame : frames) {
            sampled = frame.state;
            recorder->Poll(frame.seconds);
        }
        // Finishing comes before anyone reads the file, since a recording without its end line is
        // refused as cut short.
        EXPECT_TRUE(recorder->Finish());
        return file;
    }

    std::string Text(const std::filesystem::path& file) {
        std::ostringstream text;
        // Binary mode keeps the bytes as they are; the tests count them and compute a checksum
        // over them.
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    }

    TempDirectory folder;
    CapturingLog log;
};

TEST_F(InputRecordingTest, ReadsBackEveryFrameBitForBitWithTheHeader) {
    const std::vector<RecordedFrame> frames = Session();
    std::string error;
    std::optional<InputRecording> recording = InputRecording::Read(Record(frames), error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->header().content, header.content);
    EXPECT_EQ(recording->header().seed, header.seed);
    EXPECT_EQ(recording->header().startTicks, header.startTicks);
    ASSERT_EQ(recording->header().settings.values.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const SettingsSnapshot::Value& read = recording->header().settings.values[i];
        const SettingsSnapshot::Value& written = header.settings.values[i];
        EXPECT_EQ(read.key, written.key);
        EXPECT_EQ(read.kind, written.kind);
        EXPECT_EQ(read.number, written.number);
        // The balance is a NaN, so == would fail even on a perfect copy.
        EXPECT_TRUE(RecordingText::SameBits(read.real, written.real));
        EXPECT_EQ(read.text, written.text);
    }
    // Stops the test on a mismatch, as the loop below uses the same index for both.
    ASSERT_EQ(recording->frameCount(), frames.size());
    // One state played into frame after frame, as the runtime does: nothing of a frame
    // lingers into the next.
    InputState played;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        recording->Apply(i, played);
        EXPECT_EQ(Bits(played), Bits(frames[i].state));
        EXPECT_TRUE(RecordingText::SameBits(recording->frameSeconds(i), frames[i].seconds));
    }
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(InputRecordingTest, AnIdleFrameTakesOneShortLine) {
    // The size is taken before the next call to Record, which writes over the same file.
    const std::size_t none = Text(Record({})).size();
    std::vector<RecordedFrame> idle(600, {1.0f / 60.0f, InputState()});
    const std::string text = Text(Record(idle));
    // 3c888889 is the bits of 1/60 as a float. With nothing pressed or moved, a line is the f, a
    // space, eight digits and the line break, which makes 11 bytes.
    EXPECT_THAT(text, HasSubstr("\nf 3c888889\nf 3c888889\n"));
    // Eleven bytes a frame, and two more digits in the end line's count.
    EXPECT_EQ(text.size() - none, 600u * 11u + 2u);
}

TEST_F(InputRecordingTest, AReplayGivesTheFramesInOrderThenNoInput) {
    const std::vector<RecordedFrame> frames = Session();
    std::string error;
    std::optional<InputRecording> recording = InputRecording::Read(Record(frames), error);
    ASSERT_TRUE(recording) << error;
    ReplayInput replay(std::move(*recording));
    InputState sampled;
    for (const RecordedFrame& frame : frames) {
        // Advance comes first: it moves on to the next frame, which Sample and frameSeconds then
        // read.
        ASSERT_TRUE(replay.Advance());
        replay.Sample(sampled);
        EXPECT_EQ(Bits(sampled), Bits(frame.state));
        EXPECT_TRUE(RecordingText::SameBits(replay.frameSeconds(), frame.seconds));
    }
    EXPECT_EQ(replay.framesPlayed(), frames.size());
    EXPECT_FALSE(replay.Advance());
    // Filled with leftovers on purpose, so the check shows that Sample clears the state past the
    // end and doesn't merely leave it alone.
    sampled.touches.push_back({});
    sampled.pointerHeld = true;
    replay.Sample(sampled);
    EXPECT_TRUE(sampled.touches.empty());
    EXPECT_FALSE(sampled.pointerHeld);
    EXPECT_EQ(replay.frameSeconds(), 0.0f);
}

// A broken recording, made from a good one.
struct Breakage {
    const char* name;
    std::string text;
    std::string complaint;
};

class BrokenRecordingTest : public InputRecordingTest {
protected:
    // The text with its end line written again for these frames, checksum and all: what a
    // tool that knows the format could write.
    static std::string Sealed(const std::string& body, int frames) {
        // The checksum covers everything before the end line and not the line itself. The count
        // has to be the true number of frames, or the count would be the complaint instead of the
        // line under test.
        return body + "end " + std::to_string(frames) + " " + RecordingText::Hex64(NameHash(body)) +
               "\n";
    }

    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        // An edit that finds nothing fails the test; otherwise the case would go on with unbroken
        // text. Only the first match is replaced.
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    std::vector<Breakage> Breakages() {
        const std::string good = Text(Record(Session()));
        const std::string body = good.substr(0, good.rfind("end "));
        // This is 8, the number written out in the calls to Sealed below, which have to change
        // with the session.
        const std::string count = std::to_string(Session().size());
        std::string garbage;
        // 7919 leaves 239 when divided by 256, an odd number, so the first 256 steps give each
        // byte value once and the next 256 repeat them, zero bytes and line breaks included.
        for (int i = 0; i < 512; ++i)
            garbage += static_cast<char>((i * 7919 + 13) % 256);
        // The cases also fix the order of the checks. Taking a frame out makes the count wrong
        // too, yet the complaint is the checksum, so that comes before the count. The edited seed
        // no longer fits in 64 bits, and still the checksum is what is reported, so it also comes
        // before the header's values. The wrong count of 9 is reported because the body, and with
        // it the checksum, is untouched.
        return {
            {"empty", "", "not a Tarnwick recording"},
            {"garbage", garbage, "not a Tarnwick recording"},
            {"an analytics file", "{\"event\":\"Level\"}\n", "not a Tarnwick recording"},
            {"bad header", Replace(good, "tarnwick-recording", "tarnwick-recordin"),
             "not a Tarnwick recording"},
            {"a later format", Replace(good, "tarnwick-recording 1", "tarnwick-recording 2"),
             "a recording of format 2; this game reads format 1"},
            {"cut in a frame", good.substr(0, good.size() / 2), "cut short: it has no end line"},
            {"cut before the end line", body, "cut short: it has no end line"},
            {"cut in the end line", good.substr(0, good.size() - 3),
             "cut short: it has no end line"},
            {"edited frame count", Replace(good, "end " + count, "end 9"),
             "the end line counts 9 frames but the file holds " + count},
            {"edited touch", Replace(good, " T 0 B ", " T 1 B "),
             "does not match its checksum: it was edited or damaged"},
            {"edited seed", Replace(good, "seed 1", "seed 2"), "does not match its checksum"},
            {"frame taken out", Replace(good, "f 3c888889\n", ""), "does not match its checksum"},
            {"unreadable end line", body + "end many frames\n",
             "the end line is not 'end <frames> <checksum>'"},
            {"sealed frame of nonsense", Sealed(Replace(body, "f 3dcccccd", "f 3dcccccdx"), 8),
             "line 11: expected a frame, 'f' and its time"},
            {"sealed frame of no time", Sealed(Replace(body, "f 3dcccccd", "f 00000000"), 8),
             "line 11: the frame's time, 0 s, is not more than 0 and at most 1 s"},
            {"sealed frame back in time", Sealed(Replace(body, "f 3dcccccd", "f bf800000"), 8),
             "line 11: the frame's time, -1 s,"},
            {"sealed frame a second too long", Sealed(Replace(body, "f 3dcccccd", "f 3f800001"), 8),
             "line 11: the frame's time, 1.0000001 s,"},
            {"sealed frame of 1e30 s", Sealed(Replace(body, "f 3dcccccd", "f 7149f2ca"), 8),
             "line 11: the frame's time, 1e+30 s,"},
            {"sealed frame of an infinite time",
             Sealed(Replace(body, "f 3dcccccd", "f 7f800000"), 8),
             "line 11: the frame's time, inf s,"},
            {"sealed frame of no number", Sealed(Replace(body, "f 3dcccccd", "f 7fc00000"), 8),
             "line 11: the frame's time, nan s,"},
            {"sealed touch missing a number",
             Sealed(Replace(body, " T 0 B 41280000 41a20000 00000000 00000000",
                            " T 0 B 41280000 41a20000 00000000"),
                    8),
             "line 11: a touch is not 'T id phase x y dx dy'"},
            {"sealed unknown key", Sealed(Replace(body, " K 01 09", " K 01 19"), 8),
             "line 14: the keys are not 'K down held' in known keys"},
            {"sealed wheel missing a number",
             Sealed(Replace(body, " W 3f000000 c0400000", " W 3f000000"), 8),
             "line 15: the wheel is not 'W dx dy'"},
            {"sealed setting of another kind",
             Sealed(Replace(body, "s int =CurrentLevel -7", "s float =CurrentLevel -7"), 8),
             "line 6: a setting's value is not of its kind"},
            {"sealed setting with a broken escape", Sealed(Replace(body, "=odd%20", "=odd%2"), 8),
             "line 7: expected a setting, 's kind key value'"},
            {"sealed with a setting too few", Sealed(Replace(body, "settings 3", "settings 4"), 8),
             "line 9: expected a setting, 's kind key value'"},
            {"sealed with an absurd count of settings",
             Sealed(Replace(body, "settings 3", "settings 99999999999"), 8),
             "line 5: expected 'settings <count>'"},
            {"sealed without its seed", Sealed(Replace(body, "seed 18446744073709551615\n", ""), 8),
             "lines 2 to 4 are not 'content <version>', 'seed <number>', 'start <ticks>'"},
            {"sealed with too many fingers",
             Sealed(
                 body + "f 3c888889" +
                     [] {
                         std::string touches;
                         for (int i = 0; i < 33; ++i)
                             touches += " T " + std::to_string(i) +
                                        " S 00000000 00000000 00000000 00000000";
                         return touches;
                     }() +
                     "\n",
                 9),
             "line 17: more touches than a screen has"},
        };
    }
};

TEST_F(BrokenRecordingTest, EachIsRefusedInOneLineNamingTheFile) {
    for (const Breakage& broken : Breakages()) {
        SCOPED_TRACE(broken.name);
        const std::filesystem::path file = folder / "broken.rec";
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before it is read.
        std::ofstream(file, std::ios::binary) << broken.text;
        std::string error;
        EXPECT_FALSE(InputRecording::Read(file, error));
        EXPECT_THAT(error, StartsWith(file.string() + ": "));
        EXPECT_THAT(error, HasSubstr(broken.complaint));
        EXPECT_TRUE(IsOneSafeLine(error, 400)) << error;
    }
}

TEST_F(BrokenRecordingTest, AFrameOfExactlyOneSecondIsTheLongestThatIsRead) {
    const std::string good = Text(Record(Session()));
    const std::string body = good.substr(0, good.rfind("end "));
    std::string error;
    // 3f800000 is exactly 1.0, the upper limit and still allowed; the next float up, 3f800001, is
    // among the refused cases above.
    std::optional<InputRecording> recording = InputRecording::Parse(
        Sealed(Replace(body, "f 3dcccccd", "f 3f800000"), 8), "long.rec", error);
    ASSERT_TRUE(recording) << error;
    ReplayInput replay(std::move(*recording));
    std::vector<float> seconds;
    while (replay.Advance())
        seconds.push_back(replay.frameSeconds());
    EXPECT_THAT(seconds, ::testing::Contains(1.0f));
}

TEST_F(BrokenRecordingTest, AFileThatCannotBeReadIsNamed) {
    std::string error;
    EXPECT_FALSE(InputRecording::Read(folder / "missing.rec", error));
    EXPECT_EQ(error,
              (folder / "missing.rec").string() + ": cannot be read (No such file or directory)");
    // A folder exists but can't be read as a file. Only the start of the message is checked,
    // leaving the reason open.
    EXPECT_FALSE(InputRecording::Read(folder.path(), error));
    EXPECT_THAT(error, StartsWith(folder.path().string() + ": cannot be read ("));
}

TEST_F(BrokenRecordingTest, ANastyNameIsEscapedInTheOneLine) {
    for (const NastyText& nasty : NastyTexts()) {
        SCOPED_TRACE(nasty.name);
        std::string error;
        // The name is just text for the message here, so no file has to exist under it.
        EXPECT_FALSE(InputRecording::Parse("garbage\n", nasty.text, error));
        EXPECT_TRUE(IsOneSafeLine(error, 300)) << error.substr(0, 300);
    }
}

TEST_F(InputRecordingTest, ARecordingThatCannotBeWrittenSaysSo) {
    std::string error;
    InputState sampled;
    // The recorder doesn't create missing folders.
    EXPECT_FALSE(InputRecorder::Create(folder / "no/such/folder.rec", header, sampled, log, error));
    EXPECT_EQ(error, (folder / "no/such/folder.rec").string() +
                         ": cannot be written (No such file or directory)");

    // Nor is a device, or anything but a regular file, written to.
    EXPECT_FALSE(InputRecorder::Create("/dev/full", header, sampled, log, error));
    EXPECT_EQ(error, "/dev/full: cannot be written (it is a device, not a regular file)");

    // A full disk shows when the recording ends: one error line, no crash.
    const std::filesystem::path file = folder / "full.rec";
    std::unique_ptr<InputRecorder> full = InputRecorder::Create(file, header, sampled, log, error);
    ASSERT_TRUE(full) << error;
    {
        // The limit has a scope of its own, so it ends before the checks that follow. 20000 idle
        // frames of 11 bytes come to 220000, far more than the 4096 allowed, so the writing is
        // bound to fail however the output is buffered.
        FileSizeLimit disk(4096);
        for (int i = 0; i < 20000; ++i)
            full->Poll(1.0f / 60.0f);
        EXPECT_FALSE(full->Finish());
    }
    // Stops here if no error was logged, because the next lines read the first entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_THAT(log.lines()[0].text, StartsWith(file.string() + ": cannot be written ("));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("; the recording is incomplete"));
    // Finishing again, as the recorder's end does, says nothing more.
    EXPECT_FALSE(full->Finish());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace tarnwick
