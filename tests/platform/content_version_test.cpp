/*
 * Checks that a content folder's version is a stable fingerprint of its file names and bytes. Each
 * test builds a folder with Write and asks for its version again after a change; a set of the
 * versions seen so far shows whether the new one is really new.
 */
#include <fstream>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "platform/local/ContentVersion.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

class ContentVersionTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder / name).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // a version is taken. An existing file is replaced.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    std::string Version() {
        std::string error;
        std::optional<std::string> version = ContentVersion::Of(folder.path(), error);
        EXPECT_TRUE(version) << error;
        // On failure the test is marked failed but goes on with an empty version; ASSERT cannot be
        // used in a function that returns a value.
        return version.value_or("");
    }

    TempDirectory folder;
};

TEST_F(ContentVersionTest, EveryChangeToWhatTheGameReadsGivesAnotherVersion) {
    // Sixteen bytes and more: the changes land in whole words and in the tail.
    const std::string colours = "{\"colors\": [{\"name\": \"Crimson\", \"hue\": 0.98}]}";
    Write("content/colors.json", colours);
    Write("content/cars.json", "{}");
    const std::string first = Version();
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(Version(), first);

    std::set<std::string> seen = {first};
    // The version must differ from all earlier ones, not just the last: insert reports false for
    // one already in the set.
    auto expectNew = [&](const char* change) {
        SCOPED_TRACE(change);
        EXPECT_TRUE(seen.insert(Version()).second);
    };
    std::string edited = colours;
    edited[3] = 'C';
    Write("content/colors.json", edited);
    expectNew("a byte in the first word");
    edited = colours;
    // Index 7 ends the first eight bytes; its 's' goes from 0x73 to 0xf3.
    edited[7] ^= static_cast<char>(0x80);
    Write("content/colors.json", edited);
    expectNew("the top bit of a word's last byte");
    Write("content/colors.json", colours + " ");
    expectNew("a byte more");
    Write("content/colors.json", colours);
    EXPECT_EQ(Version(), first);
    Write("content/notes.txt", "");
    expectNew("an empty file added");
    std::filesystem::rename(folder / "content/notes.txt", folder / "content/readme.txt");
    expectNew("a file renamed");
    std::filesystem::remove(folder / "content/readme.txt");
    // Joined in name order the two files still hold the same bytes, "{" then "}" and the colours,
    // so only the boundary between them has moved.
    Write("content/cars.json", "{");
    Write("content/colors.json", "}" + colours);
    expectNew("bytes moved from one file to the next");
}

TEST_F(ContentVersionTest, AFolderThatCannotBeReadIsNamed) {
    std::string error;
    EXPECT_FALSE(ContentVersion::Of(folder / "missing", error));
    EXPECT_EQ(error,
              (folder / "missing").string() + ": cannot be read (No such file or directory)");
}

}  // namespace
}  // namespace tarnwick
