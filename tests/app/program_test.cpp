/*
 * Runs the built program as a child process in a temporary folder and judges it from outside: by
 * its exit code, its output lines, its error text and the files it leaves behind. Tests that need
 * a saved game write the settings store first, let it close, run the program, and open the store
 * again to see what changed. Across these tests exit code 0 is a finished run, 2 a command line
 * that is refused, and 1 a well-formed request that the content or the machine cannot meet.
 * Windowed runs use SDL's off-screen driver through the environment given to RunWith.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "app/TourPlan.h"
#include "platform/local/SqliteSettingsStore.h"
#include "platform/render/Texture.h"
#include "support/NastyText.h"
#include "support/ProgramTest.h"
#include "support/TempDirectory.h"
#include "testing/CapturingLog.h"

namespace tarnwick {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST_F(ProgramTest, FirstRunTakesTheFirstRoadAndTheNextRunTheSavedOne) {
    Outcome first = Run("--headless --frames 5 --log-events");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_THAT(first.lines,
                ElementsAre("none\tColor And Sticker Lists Updated", "none\tDisableGarageDisplay",
                            "none\tNo Save Initialize Game", "none\tUpdate Reference Event",
                            "LevelReference\tReference Updated", "none\tGameplay Starting Routine",
                            "none\tFirst Game Ever"));
    {
        // The braces close this store before the second run opens the same file.
        auto store = OpenStore(folder / "data/tarnwick/settings.db");
        EXPECT_EQ(store->GetString("CurrentCar"), "0,-1");
        // The fallback of -1 tells a saved 0 from a key that was never written.
        EXPECT_EQ(store->GetInt("Garage0", -1), 0);
    }

    Outcome second = Run("--headless --frames 5 --log-events");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    // The first run's save is found, so the events of a new game do not come again.
    EXPECT_THAT(second.lines, ElementsAre("none\tColor And Sticker Lists Updated",
                                          "PlayerDatabase\tLoad Data Coming"));
}

TEST_F(ProgramTest, SettingsAndAnalyticsFlagsChooseTheirFiles) {
    Outcome outcome = Run("--headless --frames 1 --settings mine.db --analytics mine.jsonl");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_TRUE(std::filesystem::exists(folder / "mine.db"));
    EXPECT_TRUE(std::filesystem::exists(folder / "mine.jsonl"));
    // The named files replace the default ones; they are not written in addition to them.
    EXPECT_FALSE(std::filesystem::exists(folder / "data/tarnwick/settings.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data/tarnwick/analytics.jsonl"));
    EXPECT_EQ(OpenStore(folder / "mine.db")->GetString("CurrentCar"), "0,-1");
}

TEST_F(ProgramTest, MalformedSavedValuesStartOnTheDocumentedDefaults) {
    {
        // Text is stored where the game expects numbers, and "CurrentCar" has three parts that are
        // not numbers. "Car1" alone is well formed, to show that a good value survives among the
        // bad ones.
        auto store = OpenStore(folder / "saved.db");
        store->SetString("CurrentCar", "x,y,z");
        store->SetString("PlayerBalance", "lots");
        store->SetString("InstantCashTimer", "soon");
        store->SetString("CurrentLevel", "seven");
        store->SetString("Garage1", "open");
        store->SetInt("Car1", 1);
        store->SetString("ColorLime3", "1");
    }
    Outcome outcome = Run("--headless --frames 300 --log-events --settings saved.db");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    // Parts of "CurrentCar" that do not parse count as 0: the first car of the first garage
    // resumes.
    EXPECT_THAT(
        outcome.lines,
        ElementsAre("none\tColor And Sticker Lists Updated", "PlayerDatabase\tLoad Data Coming",
                    "none\tDisableGarageDisplay", "LevelReference\tCurrent LevelReference",
                    "none\tUpdate Reference Event", "LevelReference\tReference Updated",
                    "none\tGameplay Starting Routine", "CarData\tLevel Is Starting"));
    auto store = OpenStore(folder / "saved.db");
    EXPECT_EQ(store->GetString("CurrentCar"), "0,0");
    // A balance that is no number restarts from 0, and in the middle of a car it stays 0.
    EXPECT_EQ(store->GetFloat("PlayerBalance", -1), 0.0f);
    EXPECT_EQ(store->GetString("InstantCashTimer"), "soon");  // untouched: nothing else was lost
    // An owned-item key of the wrong kind owns nothing and is kept as it was.
    EXPECT_EQ(store->GetString("ColorLime3"), "1");
    EXPECT_EQ(store->GetInt("Car1"), 1);
}

// A saved car that was already painted and sold is not painted again for nothing: the run
// starts on the garage screen, says why in one line, and forgets no other progress.
TEST_F(ProgramTest, ASavedCarThatIsFinishedStartsOnTheGarageScreen) {
    {
        auto store = OpenStore(folder / "saved.db");
        // Garage 0, car 1, which the next line marks as sold. The two values contradict each
        // other, and the sale wins.
        store->SetString("CurrentCar", "0,1");
        store->SetInt("Car1", 1);
        store->SetFloat("PlayerBalance", 420);
    }
    Outcome outcome = Run("--headless --frames 60 --log-events --settings saved.db");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_THAT(outcome.lines, ElementsAre("none\tColor And Sticker Lists Updated",
                                           "PlayerDatabase\tLoad Data Coming"));
    EXPECT_THAT(outcome.errors, HasSubstr("names car 1, which is finished; it is not resumed"));
    auto store = OpenStore(folder / "saved.db");
    // The car part has gone from 1 to -1, so the next start finds no car to resume, while the
    // balance and the sold car below are as they were saved.
    EXPECT_EQ(store->GetString("CurrentCar"), "0,-1");
    EXPECT_EQ(store->GetFloat("PlayerBalance"), 420.0f);
    EXPECT_EQ(store->GetInt("Car1"), 1);
}

TEST_F(ProgramTest, CommandLineMistakesGetOneLineAndNoRun) {
    struct Case {
        const char* arguments;
        const char* complaint;
    };
    // A negative number is taken as the option's value and then refused, not read as another
    // option; 1.5 is refused, not cut down to 1; an empty path counts as no path.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames takes a whole number"},
        {"--frames -4", "--frames takes a whole number"},
        {"--seed 1.5", "--seed takes a whole number"},
        {"--settings ''", "--settings needs a path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_THAT(outcome.errors, HasSubstr(c.complaint));
        // The substring check alone would let extra output through, such as a usage text after the
        // complaint. Counting line ends holds the program to one line.
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1);
    }
    // Looked at once after all the cases: no run got far enough to make its data folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

TEST_F(ProgramTest, NastyArgumentsAreEchoedAsOneShortSafeLine) {
    for (const NastyText& nasty : NastyTexts()) {
        SCOPED_TRACE(nasty.name);
        // The first two flags take the text as their value. --headless takes none, so there the
        // text stands as an argument of its own, and both ways of echoing it are covered.
        for (const char* flag : {"--frames", "--seed", "--headless"}) {
            Outcome outcome = RunWith({flag, nasty.text});
            EXPECT_EQ(outcome.exitCode, 2);
            // Has to be an assertion that ends the test: back() and pop_back() below need a string
            // that is not empty.
            ASSERT_FALSE(outcome.errors.empty());
            EXPECT_EQ(outcome.errors.back(), '\n');
            // The closing line end is checked and taken off first, so that what is left can be
            // tested as a single line of at most 340. A failure prints no more than 300 characters
            // of it.
            outcome.errors.pop_back();
            EXPECT_TRUE(IsOneSafeLine(outcome.errors, 340)) << outcome.errors.substr(0, 300);
        }
    }
}

TEST_F(ProgramTest, NastyAssetsFolderIsNamedInOneShortSafeLine) {
    for (const NastyText& nasty : NastyTexts()) {
        SCOPED_TRACE(nasty.name);
        Outcome outcome = RunWith({"--headless", "--frames", "1", "--assets", nasty.text});
        // The command line itself is well formed here, so this is 1 and not the 2 of a refused
        // argument.
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.errors, HasSubstr(": cannot be read"));
        ASSERT_FALSE(outcome.errors.empty());
        outcome.errors.pop_back();
        EXPECT_TRUE(IsOneSafeLine(outcome.errors, 340)) << outcome.errors.substr(0, 300);
    }
}

TEST_F(ProgramTest, HelpListsEveryFlag) {
    Outcome outcome = Run("--help");
    EXPECT_EQ(outcome.exitCode, 0);
    // The lines are joined, as it does not matter on which line of the help a flag stands.
    std::string text;
    for (const std::string& line : outcome.lines)
        text += line + "\n";
    for (const char* flag : {"--headless", "--frames", "--seed", "--settings", "--analytics",
                             "--log-events", "--screenshot", "--tour"}) {
        EXPECT_THAT(text, HasSubstr(flag));
    }
}

TEST_F(ProgramTest, BrokenContentStopsWithOneLineNamingFileAndField) {
    // A full copy of the shipped content with only the scene file replaced, so the complaint can
    // only be about that file.
    std::filesystem::copy(TARNWICK_ASSETS_DIR, folder / "assets",
                          std::filesystem::copy_options::recursive);
    // The stream is a temporary: it is closed at the end of this statement, so the whole text is
    // on disk before the program starts.
    std::ofstream(folder / "assets/scenes/game.json")
        << R"({"objects": [{"name": "Garages", "components": [)"
        << R"({"type": "GaragesManager", "_startingPrice": "cheap"}]}]})";
    Outcome outcome = Run("--headless --frames 1 --assets assets");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.errors,
                HasSubstr("game.json: Garages#GaragesManager._startingPrice: expected a number"));
    EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1);
}

// The check reads on past every fault; the game stops at the first of them and never starts.
TEST_F(ProgramTest, ContentCheckNamesEveryFaultWhereTheGameStopsAtTheFirst) {
    const std::string faulty = std::string(TARNWICK_FIXTURES) + "/faulty_content";
    Outcome checked = RunWith({"--check-content", faulty});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_GT(checked.lines.size(), 20u);
    // The check's findings are its output, not its errors, so they are read from `lines`.
    EXPECT_EQ(checked.errors, "");
    Outcome started = RunWith({"--headless", "--frames", "1", "--assets", faulty});
    EXPECT_EQ(started.exitCode, 1);
    // A picture the game shows a stand-in for does not stop it.
    auto stopping = std::find_if(checked.lines.begin(), checked.lines.end(), [](const auto& line) {
        // Faults that end in this phrase are listed by the check but do not stop the game, so the
        // first line without it is the one the game must stop at.
        return !line.ends_with("; a stand-in shows in its place");
    });
    ASSERT_NE(stopping, checked.lines.end());
    // Compared whole: the game and the check must word the same fault alike, apart from the
    // program's name in front.
    EXPECT_EQ(started.errors, "tarnwick: " + *stopping + "\n");
    EXPECT_TRUE(started.lines.empty());
}

TEST_F(ProgramTest, ContentCheckOfTheShippedContentSaysItIsClean) {
    Outcome outcome = RunWith({"--check-content", TARNWICK_ASSETS_DIR});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.lines, ElementsAre("content OK"));
}

// These once overflowed, ran for minutes or ended in an abort on running out of memory.
TEST_F(ProgramTest, AbsurdGarageCountsStopAtOnceWithOneLine) {
    std::filesystem::copy(TARNWICK_ASSETS_DIR, folder / "assets",
                          std::filesystem::copy_options::recursive);
    // Ten cars in each of 214748365 garages make 2147483650, just past the largest 32-bit int,
    // 2147483647. The second count is that largest int itself, and 1001 is the first value above
    // the limit of 1000.
    for (const char* counts : {R"("_numberOfGarages": 214748365, "_carsPerGarage": 10)",
                               R"("_numberOfGarages": 2147483647, "_carsPerGarage": 10)",
                               R"("_numberOfGarages": 1001, "_carsPerGarage": 10)"}) {
        SCOPED_TRACE(counts);
        // Opening the file empties it, so each round replaces the scene of the round before.
        std::ofstream(folder / "assets/scenes/game.json")
            << R"({"objects": [{"name": "Garages", "components": [{"type": "GaragesManager", )"
            << counts << "}]}]}";
        Outcome outcome = Run("--headless --frames 1 --assets assets");
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(
            outcome.errors,
            HasSubstr("game.json: Garages#GaragesManager._numberOfGarages: must be 1 to 1000"));
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1);
    }
}

// The window on SDL's off-screen driver, as CI has no display; sound into SDL's dummy device;
// drawn on one thread (see OneDrawingThread.h).
const std::vector<std::string> kOffscreen = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                             "LP_NUM_THREADS=0"};

// Takes the environment by value, so the shared constant is copied and stays as it is for the
// other tests.
std::vector<std::string> With(std::vector<std::string> environment,
                              std::initializer_list<std::string> more) {
    environment.insert(environment.end(), more);
    return environment;
}

TEST_F(ProgramTest, TheWindowPlaysItsFramesAndKeepsTheProgress) {
    Outcome outcome = RunWith({"--frames", "5", "--log-events"}, kOffscreen);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    // An off-screen window and a dummy sound device must raise no warning at all.
    EXPECT_EQ(outcome.errors, "");
    EXPECT_THAT(outcome.lines,
                ElementsAre("none\tColor And Sticker Lists Updated", "none\tDisableGarageDisplay",
                            "none\tNo Save Initialize Game", "none\tUpdate Reference Event",
                            "LevelReference\tReference Updated", "none\tGameplay Starting Routine",
                            "none\tFirst Game Ever"));
    EXPECT_EQ(OpenStore(folder / "data/tarnwick/settings.db")->GetString("CurrentCar"), "0,-1");
}

// The bot's stand-in level plays on a throwaway save: the player's own (named or not) and their
// analytics stay as they were, so a later first start in a window still begins with the
// tutorial.
TEST_F(ProgramTest, WithoutAWindowItSaysSoInOneLineAndPlaysHeadlessOnAThrowawaySave) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        const char* reason;
    };
    // An entry without "=" takes the variable out of the child's environment, as the first message
    // bears out; one with "=" sets it. The last reason ends at its colon because the text after it
    // is not pinned down.
    const Case cases[] = {
        {"no display",
         {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"},
         "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        {"no such video driver", {"SDL_VIDEODRIVER=nonesuch"}, "no video (nonesuch not available)"},
        {"OpenGL below 3.3", With(kOffscreen, {"MESA_GL_VERSION_OVERRIDE=3.0"}),
         "no OpenGL 3.3 core context: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case without a save, so that the file checks at the end of the round speak
        // for this run only.
        std::filesystem::remove_all(folder / "data");
        Outcome outcome = RunWith({"--log-events"}, c.environment);
        // Keeps the first line with its line end. Without any line end find() gives npos, adding 1
        // wraps to 0, and the empty string then fails both checks below.
        const std::string first = outcome.errors.substr(0, outcome.errors.find('\n') + 1);
        EXPECT_THAT(first, StartsWith(std::string("tarnwick: ") + c.reason));
        EXPECT_THAT(first,
                    EndsWith("; playing --autoplay 1 headless instead, on a throwaway save\n"));
        // The bot's run went on, and says how it went.
        EXPECT_THAT(outcome.errors, HasSubstr("\nautoplay: "));
        EXPECT_THAT(outcome.lines, Contains("none\tFirst Game Ever"));
        EXPECT_FALSE(std::filesystem::exists(folder / "data/tarnwick/settings.db"));
        EXPECT_FALSE(std::filesystem::exists(folder / "data/tarnwick/analytics.jsonl"));
    }

    // Files named on the command line are the player's too.
    {
        // Closed at the end of the block, before the program is given the same file.
        std::unique_ptr<SqliteSettingsStore> save = OpenStore(folder / "mine.db");
        save->SetString("CurrentCar", "1,2");
        save->SetFloat("PlayerBalance", 420.0f);
    }
    Outcome outcome = RunWith({"--settings", "mine.db", "--analytics", "mine.jsonl"},
                              {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_THAT(outcome.errors, HasSubstr("\nautoplay: "));
    std::unique_ptr<SqliteSettingsStore> save = OpenStore(folder / "mine.db");
    // Exactly the two keys written above: the bot's level added nothing to the player's save, and
    // the values below show that it changed nothing either.
    EXPECT_EQ(save->Keys().size(), 2u);
    EXPECT_EQ(save->GetString("CurrentCar"), "1,2");
    EXPECT_EQ(save->GetFloat("PlayerBalance"), 420.0f);
    EXPECT_FALSE(std::filesystem::exists(folder / "mine.jsonl"));
}

TEST_F(ProgramTest, NoSoundDeviceIsSaidOnceAndTheWindowPlaysSilent) {
    // Written out in full, as With() would only append a second SDL_AUDIODRIVER behind the dummy
    // one that kOffscreen already holds.
    Outcome outcome = RunWith({"--frames", "5"}, {"SDL_VIDEODRIVER=offscreen",
                                                  "SDL_AUDIODRIVER=nonesuch", "LP_NUM_THREADS=0"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_THAT(outcome.errors, StartsWith("warning: no sound: "));
    EXPECT_THAT(outcome.errors, EndsWith("; playing silent\n"));
    EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1);
}

// A broken sound file and a sound without one: a line each, and the bot's level plays on with
// them silent; the content check names both as faults.
TEST_F(ProgramTest, ABrokenOrMissingSoundIsOneLineAndTheGamePlaysOnWithoutIt) {
    std::filesystem::copy(TARNWICK_ASSETS_DIR, folder / "assets",
                          std::filesystem::copy_options::recursive);
    // Four bytes: the file opens as a WAV file should but ends before the WAVE part of the header.
    // The next line makes the other fault, a sound that is named in the scene but has no file.
    std::ofstream(folder / "assets/sounds/Peel.wav") << "RIFF";
    std::filesystem::remove(folder / "assets/sounds/Sale.wav");
    Outcome outcome = Run("--headless --autoplay 1 --assets assets");
    // The same two faults that leave the game at 0 make the content check below end with 1.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    const std::vector<std::string> broken = {
        "warning: assets/sounds/Peel.wav: is not a WAV file (it does not start with a RIFF WAVE "
        "header); it plays as silence",
        "warning: assets/scenes/game.json: AudioManager#AudioManager.sounds[9].clip: no sound "
        "named 'Sale' (sounds/Sale.wav); it stays silent"};
    for (const std::string& line : broken)
        EXPECT_THAT(outcome.errors, HasSubstr(line + "\n"));
    EXPECT_THAT(outcome.errors, HasSubstr("\nautoplay: 1 level, "));
    Outcome checked = Run("--check-content assets");
    EXPECT_EQ(checked.exitCode, 1);
    // Drops the nine characters of "warning: ", since the check prints the bare fault. These two
    // lines, in this order, must be all it finds.
    EXPECT_THAT(checked.lines, ElementsAre(broken[0].substr(9), broken[1].substr(9)));
}

TEST_F(ProgramTest, AScreenshotIsThePortraitFrameDrawnOffScreenAndCannotBeHeadless) {
    Outcome outcome = RunWith({"--screenshot", "shot.png", "--frames", "2"}, kOffscreen);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    std::string error;
    std::unique_ptr<Texture> shot = Texture::Load(folder / "shot.png", error);
    ASSERT_NE(shot, nullptr) << error;
    EXPECT_EQ(shot->width(), 540);
    EXPECT_EQ(shot->height(), 960);

    // A moment of the bot's level, drawn with every shipped material and picture it shows.
    outcome =
        RunWith({"--screenshot", "level.png", "--frames", "900", "--autoplay", "1"}, kOffscreen);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    shot = Texture::Load(folder / "level.png", error);
    ASSERT_NE(shot, nullptr) << error;
    EXPECT_EQ(shot->height(), 960);

    outcome = RunWith({"--screenshot", "shot.png", "--headless"}, kOffscreen);
    // The two options contradict each other, so the command line is refused before any drawing.
    // The missing video driver below is a failure of the machine and gives 1.
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.errors,
              "tarnwick: --screenshot draws the game, so it cannot run --headless\n");

    // Unlike a plain start without a window, a screenshot does not fall back to a headless run, as
    // there would be nothing to draw.
    outcome = RunWith({"--screenshot", "shot.png"}, {"SDL_VIDEODRIVER=nonesuch"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.errors,
              "tarnwick: cannot draw off screen: no video (nonesuch not available)\n");
}

// The pictures in the folder, by name.
std::vector<std::string> PicturesIn(const std::filesystem::path& folder) {
    // Every entry of the folder is taken, so a stray file makes the comparison fail. The directory
    // is read in no fixed order, hence the sort.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The file's content, unaltered by any line end translation. A file that cannot be opened gives an
// empty string, not an error.
std::string Bytes(const std::filesystem::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

TEST_F(ProgramTest, TheTourPicturesEveryStateInOrderTwiceAlikeAndTouchesNoSave) {
    std::vector<std::string> expected;
    // Stops without a picture are passed over and use up no number: the number is the count of
    // pictures so far plus one, which gives "01" for the first.
    for (const TourStop& stop : TourPlan::Stops()) {
        if (!stop.picture.empty())
            expected.push_back(TourPlan::FileName(static_cast<int>(expected.size()) + 1, stop));
    }
    // Keeps the test from passing on a nearly empty plan, and makes sure that front() below has
    // something to return.
    ASSERT_GE(expected.size(), 20u);
    EXPECT_EQ(expected.front(), "01 first start.png");
    Outcome outcome = RunWith({"--tour", "first"}, kOffscreen);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    // PicturesIn() sorts by name while `expected` is in tour order; the leading zero in the
    // numbers is what makes the two orders agree.
    EXPECT_EQ(PicturesIn(folder / "first"), expected);
    for (const std::string& name : expected) {
        std::string error;
        std::unique_ptr<Texture> picture = Texture::Load(folder / "first" / name, error);
        ASSERT_NE(picture, nullptr) << error;
        EXPECT_EQ(picture->width(), 540) << name;
        EXPECT_EQ(picture->height(), 960) << name;
    }
    // Neither a settings file nor analytics of the player's were made.
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << outcome.errors;

    // The same build plays the same tour.
    outcome = RunWith({"--tour", "again"}, kOffscreen);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    // The first tour's files have been loaded as pictures above, so they are not empty, and a
    // picture missing from the second tour cannot count as equal.
    for (const std::string& name : expected)
        EXPECT_EQ(Bytes(folder / "again" / name), Bytes(folder / "first" / name)) << name;
}

}  // namespace
}  // namespace tarnwick
