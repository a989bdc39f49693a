/*
 * Installs the built program into a temporary folder, checks the files that arrive there, and runs
 * the installed copy. The fixture installs afresh for each test and keeps the exit code, which a
 * test asserts before it relies on the files. Commands go through Shell, which replaces out and
 * err every time, so a test must look at them before the next command.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>

#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

std::string TextOf(const std::filesystem::path& file) {
    std::ostringstream text;
    // A file that cannot be opened gives empty text, so a missing file shows up as a failed
    // comparison in the caller.
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// `make install` staged into a folder of its own (DESTDIR), the way packagers install, with
// the default prefix; then the installed program is run from there without flags.
class InstallTest : public ::testing::Test {
protected:
    InstallTest() {
        // The result is stored, not asserted, since a fatal assertion cannot be used in a
        // constructor.
        install = Shell("DESTDIR='" + stage.path().string() +
                        "' '" TARNWICK_CMAKE "' --install '" TARNWICK_BUILD_DIR
                        "' --prefix /usr/local --strip");
    }

    // The exit code of the command; its output lands in out and err.
    int Shell(const std::string& command) {
        // The command follows an assignment, so it may open with one of its own, as the install
        // does with DESTDIR. XDG_DATA_HOME points into the stage to keep the run's data there.
        const std::string line = "cd '" + stage.path().string() + "' && XDG_DATA_HOME='" +
                                 (stage / "data").string() + "' " + command + " >'" +
                                 (stage / "out.txt").string() + "' 2>'" +
                                 (stage / "err.txt").string() + "'";
        const int status = std::system(line.c_str());
        out = TextOf(stage / "out.txt");
        err = TextOf(stage / "err.txt");
        // A command ended by a signal has no exit code and gives -1, which matches no expected
        // value.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int RunInstalled(const std::string& arguments) {
        return Shell("'" + (prefix() / "bin/tarnwick").string() + "' " + arguments);
    }
    // DESTDIR is put in front of the absolute prefix, so /usr/local ends up as usr/local inside
    // the stage.
    std::filesystem::path prefix() const { return stage / "usr/local"; }

    TempDirectory stage;
    int install = -1;
    std::string out;
    std::string err;
};

TEST_F(InstallTest, PutsTheProgramItsContentADesktopEntryAndAnIconUnderThePrefix) {
    ASSERT_EQ(install, 0) << err;
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / "bin/tarnwick"));
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / "share/tarnwick/scenes/game.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / "share/tarnwick/content/colors.json"));
    const std::string entry = TextOf(prefix() / "share/applications/tarnwick.desktop");
    EXPECT_THAT(entry, HasSubstr("[Desktop Entry]\n"));
    EXPECT_THAT(entry, HasSubstr("\nExec=tarnwick\n"));
    EXPECT_THAT(entry, HasSubstr("\nIcon=tarnwick\n"));
    const std::string icon = TextOf(prefix() / "share/icons/hicolor/256x256/apps/tarnwick.png");
    // These eight bytes are the PNG signature; a missing or empty icon gives a shorter string and
    // fails here.
    EXPECT_EQ(icon.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(InstallTest, TheInstalledGameRunsOnItsInstalledContentWithoutFlags) {
    ASSERT_EQ(install, 0) << err;
    EXPECT_EQ(RunInstalled("--headless --frames 5"), 0) << err;
    EXPECT_EQ(RunInstalled("--check-content '" + (prefix() / "share/tarnwick").string() + "'"), 0)
        << out;
    EXPECT_EQ(out, "content OK\n");

    // It reads the installed copy, not the source tree's: without its colours it cannot start.
    std::filesystem::remove(prefix() / "share/tarnwick/content/colors.json");
    EXPECT_EQ(RunInstalled("--headless --frames 5"), 1);
    EXPECT_THAT(err, HasSubstr((prefix() / "share/tarnwick/content/colors.json").string() +
                               ": cannot be read"));
}

}  // namespace
}  // namespace tarnwick
