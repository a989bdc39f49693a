/*
 * Drives the whole program from the command line to check that a recorded session can be replayed.
 * Most tests first make a recording, by a bot's level or an idle run, then replay it in the same
 * temporary folder. They compare what the two runs printed and the rows left in their settings
 * files. The rest feed the program recordings or paths it must turn down, and check the exit code
 * and the exact complaint. The runs share nothing but files in that folder, so the recording has
 * to come first and each settings file needs its own name.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "support/NastyText.h"
#include "support/ProgramRun.h"
#include "support/SettingsRows.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Binary mode keeps every byte and newline as written, which the searches and cuts made on
// recordings rely on. A file that cannot be opened gives an empty string, not an error.
std::string FileText(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// The framework builds a new fixture for each test, so recordings and settings never carry over
// from one test to another. File names in the arguments are relative to the folder.
class ReplayProgramTest : public ::testing::Test {
protected:
    ProgramRun Run(const std::string& arguments) {
        return ProgramRun::In(folder.path(), arguments);
    }

    // A bot's level, recorded: its events are what every replay must raise again.
    ProgramRun RecordABotsLevel() {
        ProgramRun recorded =
            Run("--headless --autoplay 1 --record bot.rec --settings recorded.db --log-events");
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(recorded.exitCode, 0) << recorded.errors;
        EXPECT_THAT(recorded.lines, Contains("none\tGame Over Routine Is Done"));
        return recorded;
    }

    TempDirectory folder;
};

TEST_F(ReplayProgramTest, AReplayOfABotsLevelRaisesItsEventsAndLeavesItsSettings) {
    const ProgramRun recorded = RecordABotsLevel();
    const ProgramRun replayed =
        Run("--headless --replay bot.rec --settings replayed.db --log-events");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    // A replay on other content also exits with 0 but prints a warning, so the exit code alone
    // would not show that the content matched.
    EXPECT_EQ(replayed.errors, "");
    // Compares the whole list, so a missing, extra or reordered event fails.
    EXPECT_EQ(replayed.lines, recorded.lines);
    // Without this, two settings files with no rows would pass the comparison below.
    EXPECT_THAT(SettingsRows(folder / "recorded.db"), Contains("CurrentLevel int 0"));
    EXPECT_EQ(SettingsRows(folder / "replayed.db"), SettingsRows(folder / "recorded.db"));
}

TEST_F(ReplayProgramTest, AReplayLeavesThePlayersOwnSaveAndAnalyticsAlone) {
    const ProgramRun recorded = RecordABotsLevel();
    // The recording's own run wrote the analytics there; the replay must make none of it again.
    std::filesystem::remove_all(folder / "data");
    // No settings file is named here, so the default places under data are the ones at stake.
    const ProgramRun replayed = Run("--headless --replay bot.rec --log-events");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(replayed.lines, recorded.lines);
    EXPECT_FALSE(std::filesystem::exists(folder / "data/tarnwick/settings.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data/tarnwick/analytics.jsonl"));
}

TEST_F(ReplayProgramTest, ASessionNobodyPlaysReplaysOnTheClockItWasRecordedOn) {
    const ProgramRun recorded =
        Run("--headless --frames 300 --record idle.rec --settings recorded.db --log-events");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    // The clock of a recorded session starts at the time it was played, not at the bot's day.
    EXPECT_THAT(FileText(folder / "idle.rec"), Not(HasSubstr("\nstart 639028656000000000\n")));
    // The newline ties the match to the start of a line, and the space after 300 keeps a count
    // such as 3000 from passing.
    EXPECT_THAT(FileText(folder / "idle.rec"), HasSubstr("\nend 300 "));
    const ProgramRun replayed =
        Run("--headless --replay idle.rec --settings replayed.db --log-events");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(replayed.lines, recorded.lines);
    // Equal logs could both be empty; the fixed count rules that out.
    EXPECT_THAT(replayed.lines, SizeIs(7));
    EXPECT_EQ(SettingsRows(folder / "replayed.db"), SettingsRows(folder / "recorded.db"));
}

// A bug report from a player well into the game: the recording carries the save it began on.
TEST_F(ReplayProgramTest, ASessionOnAPlayedSaveReplaysFromThatSave) {
    RecordABotsLevel();
    // Read before the next run, which plays on this same file and may change it. With 6 rows here,
    // the recording must hold the line "settings 6".
    const std::vector<std::string> before = SettingsRows(folder / "recorded.db");
    const ProgramRun recorded =
        Run("--headless --frames 300 --record later.rec --settings recorded.db --log-events");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    EXPECT_THAT(recorded.lines, Contains("PlayerDatabase\tLoad Data Coming"));
    EXPECT_THAT(FileText(folder / "later.rec"),
                HasSubstr("\nsettings " + std::to_string(before.size()) + "\n"));

    const ProgramRun replayed =
        Run("--headless --replay later.rec --settings replayed.db --log-events");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(replayed.lines, recorded.lines);
    EXPECT_EQ(SettingsRows(folder / "replayed.db"), SettingsRows(folder / "recorded.db"));

    // Named as the replay's store, the save itself is refused and left as it was.
    const std::vector<std::string> saved = SettingsRows(folder / "recorded.db");
    const ProgramRun refused = Run("--headless --replay later.rec --settings recorded.db");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errors,
              "tarnwick: recorded.db: already holds settings; a replay starts from its "
              "recording's own, so name a new file\n");
    EXPECT_EQ(SettingsRows(folder / "recorded.db"), saved);
}

TEST_F(ReplayProgramTest, ABrokenRecordingStopsInOneLineNamingTheFile) {
    RecordABotsLevel();
    const std::string good = FileText(folder / "bot.rec");
    std::string edited = good;
    // Offset 3 in the matched text is its 0, so one digit changes and the length stays the same:
    // the file is still complete, and only the checksum can tell.
    edited[edited.find(" T 0 B ") + 3] = '1';
    struct Case {
        const char* file;
        std::string text;
        const char* complaint;
    };
    // The end line of count.rec is rebuilt from its last space on: "end 300 abc" would become "end
    // 5 abc", leaving the frames themselves untouched. The garbage text is given its length, 16,
    // because it holds zero bytes at which a plain C string would stop.
    const Case cases[] = {
        {"cut.rec", good.substr(0, good.size() * 2 / 3), "cut.rec: cut short: it has no end line"},
        {"edited.rec", edited, "edited.rec: does not match its checksum: it was edited or damaged"},
        {"count.rec", good.substr(0, good.rfind("end ")) + "end 5" + good.substr(good.rfind(' ')),
         "count.rec: the end line counts 5 frames but the file holds "},
        {"later.rec", "tarnwick-recording 7\n" + good.substr(good.find('\n') + 1),
         "later.rec: a recording of format 7; this game reads format 1"},
        {"garbage.rec", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "garbage.rec: not a Tarnwick recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The unnamed stream is closed at the end of this statement, so the file is fully written
        // before the program reads it.
        std::ofstream(folder / c.file, std::ios::binary) << c.text;
        // Each case names its own settings file, such as cut.rec.db, so the check that none was
        // made cannot be upset by another case.
        const ProgramRun replayed =
            Run("--headless --replay " + std::string(c.file) + " --settings " + c.file + ".db");
        EXPECT_EQ(replayed.exitCode, 1);
        // Only the start is compared, as some complaints go on with details taken from the file.
        EXPECT_THAT(replayed.errors, StartsWith(std::string("tarnwick: ") + c.complaint));
        EXPECT_EQ(std::count(replayed.errors.begin(), replayed.errors.end(), '\n'), 1);
        EXPECT_THAT(replayed.lines, IsEmpty());
        // Refused before anything started: not even a settings file was made.
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string(c.file) + ".db")));
    }
    const ProgramRun missing = Run("--headless --replay nowhere.rec");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.errors,
              "tarnwick: nowhere.rec: cannot be read (No such file or directory)\n");
}

TEST_F(ReplayProgramTest, ARecordingOfOtherContentSaysSoInOneLineAndPlaysOn) {
    // Works on a copy, since the test adds a file to the assets between recording and replay.
    std::filesystem::copy(TARNWICK_ASSETS_DIR, folder / "assets",
                          std::filesystem::copy_options::recursive);
    const ProgramRun recorded =
        Run("--headless --autoplay 1 --assets assets --record bot.rec --settings recorded.db "
            "--log-events");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    // A file the game does not read is content all the same: the version says what was
    // there, not what mattered.
    std::ofstream(folder / "assets/notes.txt") << "a note\n";
    const ProgramRun replayed =
        Run("--headless --replay bot.rec --assets assets --settings replayed.db --log-events");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    // The two checks leave out the middle of the warning, which depends on the content.
    EXPECT_THAT(replayed.errors, StartsWith("warning: bot.rec: recorded on content "));
    EXPECT_THAT(replayed.errors, HasSubstr("; playing on, so the replay may differ\n"));
    EXPECT_EQ(std::count(replayed.errors.begin(), replayed.errors.end(), '\n'), 1);
    EXPECT_EQ(replayed.lines, recorded.lines);
}

TEST_F(ReplayProgramTest, ARecordingThatCannotBeWrittenStopsTheStart) {
    // Neither no nor no/such exists in the fresh folder, so the recording cannot be opened for
    // writing.
    const ProgramRun run = Run("--headless --frames 5 --record no/such/folder.rec --settings s.db");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors,
              "tarnwick: no/such/folder.rec: cannot be written (No such file or directory)\n");
}

}  // namespace
}  // namespace tarnwick
