/*
 * Checks where pictures are saved and how a picture file gets its name. The folder is resolved
 * from optional strings passed in by the test, standing for the pictures variable, the config home
 * and the home, with a real user-dirs file written under a temporary directory where a case needs
 * one. The later tests save small textures to disk, look at the names chosen when files already
 * exist, and read one back.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "platform/files/PicturesFolder.h"
#include "platform/render/PictureFile.h"
#include "platform/render/Texture.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
    // The folders above the file may not exist yet, and opening a stream does not create them.
    fs::create_directories(path.parent_path());
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(path) << text;
}

// A home whose user-dirs file says what a case gives it (nothing: no file).
class PicturesFolderTest : public ::testing::Test {
protected:
    fs::path Resolve(std::optional<std::string> xdgPictures, std::optional<std::string> userDirs,
                     bool configHomeElsewhere = false) {
        const fs::path config = configHomeElsewhere ? temp / "config" : home / ".config";
        // Without a text nothing is written or removed, so a test can put its own entry at this
        // path first and then call Resolve.
        if (userDirs) WriteText(config / "user-dirs.dirs", *userDirs);
        std::optional<std::string> configHome;
        // Passed only when the config folder lies outside the home; otherwise it stays unset and
        // .config under the home has to be found without it.
        if (configHomeElsewhere) configHome = config.string();
        return PicturesFolder::Resolve(xdgPictures, configHome, home.string());
    }

    TempDirectory temp;
    // Must stay declared after temp: members are initialized in declaration order, and this one is
    // built from it.
    fs::path home = temp / "home";
};

TEST_F(PicturesFolderTest, FollowsTheVariableThenTheUserDirsFileThenHome) {
    struct Case {
        const char* what;
        std::optional<std::string> xdgPictures;
        std::optional<std::string> userDirs;
        bool configHomeElsewhere;
        std::string expected;  // below the home, or absolute
    };
    // An empty variable gives way to the file, and a relative one is not used either. In the file,
    // only a quoted value that is absolute or begins with $HOME counts. Tarnwick is appended
    // whichever source wins.
    const Case cases[] = {
        {"the variable", "/srv/pics", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", false,
         "/srv/pics/Tarnwick"},
        {"the user-dirs file, $HOME expanded", std::nullopt,
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n",
         false, "Fotos/Tarnwick"},
        {"the user-dirs file, an absolute path", std::nullopt,
         "XDG_PICTURES_DIR=\"/media/photos\"\n", false, "/media/photos/Tarnwick"},
        {"the user-dirs file under XDG_CONFIG_HOME", std::nullopt,
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", true, "Bilder/Tarnwick"},
        {"an empty variable", "", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", false, "Fotos/Tarnwick"},
        {"neither", std::nullopt, std::nullopt, false, "Pictures/Tarnwick"},
        {"a relative variable", "pics", std::nullopt, false, "Pictures/Tarnwick"},
        {"a file without the line", std::nullopt, "XDG_MUSIC_DIR=\"$HOME/Music\"\n", false,
         "Pictures/Tarnwick"},
        {"an unquoted value", std::nullopt, "XDG_PICTURES_DIR=$HOME/Fotos\n", false,
         "Pictures/Tarnwick"},
        {"a relative value", std::nullopt, "XDG_PICTURES_DIR=\"Fotos\"\n", false,
         "Pictures/Tarnwick"},
    };
    for (const Case& c : cases) {
        // Removes the temporary directory itself, so that no case sees an earlier one's user-dirs
        // file; creating the home then brings back the whole path.
        fs::remove_all(temp.path());
        fs::create_directories(home);
        const fs::path expected =
            c.expected.front() == '/' ? fs::path(c.expected) : home / c.expected;
        EXPECT_EQ(Resolve(c.xdgPictures, c.userDirs, c.configHomeElsewhere), expected) << c.what;
    }
}

// Whatever else is at the user-dirs file's name is passed over at once: the window's start
// never waits on a FIFO there, nor reads a device or a huge file to its end.
TEST_F(PicturesFolderTest, AUserDirsFileThatIsNoPlainFileIsPassedOverWithoutWaiting) {
    const fs::path file = home / ".config" / "user-dirs.dirs";
    // Each maker puts something different at the same path. They return void because ASSERT_EQ
    // requires it, and a failed assertion leaves only the lambda, not the test.
    const std::function<void()> makers[] = {
        [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
        [&] { fs::create_symlink("/dev/zero", file); },
        [&] { fs::create_directory(file); },
        [&] {
            // The line after the 100 KiB of filler is valid, so reading the file to its end would
            // give Fotos. The expected Pictures shows that it was not used.
            WriteText(file, std::string(100 * 1024, '#') + "\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
        },
    };
    // Opening a FIFO for reading blocks until a writer comes, and none does here. The default
    // action of the alarm signal ends the whole test program.
    alarm(60);  // fails rather than hangs on the FIFO
    for (const auto& make : makers) {
        fs::remove_all(temp.path());
        fs::create_directories(file.parent_path());
        make();
        // Both arguments are empty so that Resolve leaves in place what the maker put there.
        EXPECT_EQ(Resolve(std::nullopt, std::nullopt), home / "Pictures" / "Tarnwick");
    }
    // Cancels the pending alarm, which would otherwise end the program during a later test.
    alarm(0);
}

TEST(PicturesFolderWithoutHomeTest, FallsBackToTheWorkingDirectory) {
    // With no home to start from, the result is a relative path, which the system resolves against
    // the working directory.
    EXPECT_EQ(PicturesFolder::Resolve(std::nullopt, std::nullopt, std::nullopt), "Tarnwick");
}

TEST(PictureFileTest, SavesANewNumberedFileOnAClashAndNeverOverwrites) {
    TempDirectory temp;
    // None of these three levels exists, so the first save has to create them all.
    const fs::path folder = temp / "made/on/demand";
    std::unique_ptr<Texture> picture = Texture::Solid("p", 12, 8, Color{1, 0, 0});
    std::string error;
    const auto first = PictureFile::SaveNew(*picture, folder, "Bus 2026-01-01 00-00-00", error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(*first, folder / "Bus 2026-01-01 00-00-00.png");
    // Takes the next free number by hand, so the second save must skip 2 and settle on 3.
    WriteText(folder / "Bus 2026-01-01 00-00-00 2.png", "kept");
    const auto second = PictureFile::SaveNew(*picture, folder, "Bus 2026-01-01 00-00-00", error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(*second, folder / "Bus 2026-01-01 00-00-00 3.png");
    std::ifstream kept(folder / "Bus 2026-01-01 00-00-00 2.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    // Reading the picture back shows that a real image was written; its unequal sides would reveal
    // width and height being swapped.
    std::unique_ptr<Texture> back = Texture::Load(*second, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->width(), 12);
    EXPECT_EQ(back->height(), 8);
}

TEST(PictureFileTest, AFolderThatCannotBeMadeIsOneLineNamingIt) {
    TempDirectory temp;
    // A file where the folder should be stops even the superuser.
    WriteText(temp / "taken", "a file");
    std::unique_ptr<Texture> picture = Texture::Solid("p", 4, 4, Color{1, 0, 0});
    std::string error;
    EXPECT_FALSE(PictureFile::SaveNew(*picture, temp / "taken" / "Tarnwick", "Bus", error));
    // The message must name the folder that was asked for, not just the file in its way.
    EXPECT_THAT(error, ::testing::HasSubstr("taken/Tarnwick"));
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(PictureFileTest, StemsKeepToOneNameInTheFolder) {
    EXPECT_EQ(PictureFile::SafeStem("Off-Roader 2026-01-01 10-00-00"),
              "Off-Roader 2026-01-01 10-00-00");
    // The slash, the tab and the colon each become a dash. Without the slash, the leading dots are
    // just part of a file name and no longer lead to the parent folder.
    EXPECT_EQ(PictureFile::SafeStem("../up\tand:out"), "..-up-and-out");
    // An empty stem would leave a file with nothing before its extension, so a fixed word takes
    // its place.
    EXPECT_EQ(PictureFile::SafeStem(""), "picture");
}

}  // namespace
}  // namespace tarnwick
