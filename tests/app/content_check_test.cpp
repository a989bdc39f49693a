/*
 * Checks the content checker against three kinds of folder: one with known faults, the shipped
 * one, and ones that are missing or empty. ContentCheck::Faults returns the faults as lines of
 * text, and ContentCheck::Run prints them and returns an exit code, 0 for "content OK" and 1
 * otherwise. The table kFaults ties the faulty fixture to the exact wording expected, so the
 * fixture, the table and the checker's messages have to change together.
 */
#include "SourceAssets.h"
#include "app/ContentCheck.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

const std::filesystem::path kFaulty = std::filesystem::path(TARNWICK_FIXTURES) / "faulty_content";

// Each kind of fault the check names, and the line it names it with (the folder left out).
struct Fault {
    // Used just to label a failure; the line below is what gets compared, whole and to the letter.
    const char* kind;
    const char* line;
};

// One entry for each line the fixture gives. A line starts with the file, then the place in it: a
// path of fields such as "cars[2]._carTemplate", or for scenes and prefabs often the object and
// component, as in "Garages#GaragesManager._carsPerGarage". The order of entries is free, but a
// fault added to the fixture needs its entry here, or both the comparison and the count below
// fail.
const Fault kFaults[] = {
    {"a picture that is no PNG",
     "textures/Broken.png: is not an image (no PNG signature); a stand-in shows in its place"},
    {"a picture too large to decode",
     "textures/Huge.png: is 16000 x 16000 pixels; a picture may be at most 4096 a side; a stand-in "
     "shows in its place"},
    {"a model with a count past what it holds",
     "models/Broken.gltf: accessors[0].count: is not a count (1 to 67108864)"},
    {"a missing file", "content/player.json: cannot be read"},
    {"a JSON syntax error",
     "prefabs/Broken.json: line 3, column 1: is not valid JSON: syntax error while parsing "
     "object key - unexpected ']'; expected string literal"},
    {"a missing colour",
     "content/shop.json: _carColorsIndices[2]: no colour named 'No Such Colour'"},
    {"a missing sticker", "content/shop.json: _stickers[1]: no sticker named 'No Such Sticker'"},
    {"a missing car",
     "scenes/game.json: Garages#GaragesManager._cars[1]: no car named 'No Such Car'"},
    {"a missing prefab", "content/cars.json: cars[2]._carTemplate: no prefab named 'No Such Body'"},
    {"a missing material",
     "prefabs/Box Right Side.json: Box Right Side#MeshRenderer.materials[0]: no material named "
     "'No Such Material'"},
    {"a missing sprite",
     "content/stickers.json: stickers[2]._UISprite: no picture named 'No Such Icon' (textures/No "
     "Such Icon.png); a stand-in shows in its place"},
    {"a missing mesh",
     "prefabs/Flat Right Side.json: Flat Right Side#MeshRenderer.mesh: no mesh named 'No Such "
     "Mesh'"},
    {"a missing texture",
     "content/colors.json: colors[3].sprayMask: no picture named 'No Such Mask' (textures/No Such "
     "Mask.png); a stand-in shows in its place"},
    {"a missing texture of a material",
     "content/materials.json: materials[1].textures._BaseMap: no picture named 'No Such Picture' "
     "(textures/No Such Picture.png); a stand-in shows in its place"},
    {"a missing car body of a patch",
     "content/meshes.json: meshes[2].body: no car body named 'No Such Body' earlier in this file"},
    {"a missing component type",
     "prefabs/Odd.json: components[0].type: no component type named 'NoSuchComponent'"},
    {"an outline off the car's right side",
     "content/stickers.json: stickers[1]._spriteToGetOutline: 2 of the 3 vertices of 'Stray "
     "Outline' map to no point of the right side of the car 'Box' (mesh 'Box Right Side')"},
    {"a right side without a mesh",
     "content/cars.json: cars[1]._carFilledRightSideTemplate: holds no mesh: no sticker outline "
     "can be mapped onto this car"},
    {"a car without a right side",
     "content/cars.json: cars[4]._carFilledRightSideTemplate: is missing: no sticker outline can "
     "be mapped onto this car"},
    {"a colour named twice", "content/colors.json: colors[2].name: 'Red' is named twice"},
    {"a sprite named twice",
     "content/sprites.json: sprites[2].name: 'Star Outline' is named twice"},
    {"a car named twice", "content/cars.json: cars[3].name: 'Box' is named twice"},
    {"a hue out of range", "content/colors.json: colors[1].hue: must be 0 to 360"},
    {"a price out of range", "content/stickers.json: stickers[3].price: must be 0 to 1e+09"},
    {"a mesh's rings out of range", "content/meshes.json: meshes[3].rings: must be 2 to 64"},
    {"a garage size out of range",
     "scenes/game.json: Garages#GaragesManager._carsPerGarage: must be 1 to 10"},
    {"a required field left out",
     "content/stickers.json: stickers[3].stickerCameraZoomPos: is missing"},
    {"an unknown field of a data asset",
     "content/colors.json: colors[3].shade: is not a field here"},
    {"an unknown field of a component", "prefabs/Odd.json: Odd#Image.colour: is not a field here"},
    {"a colour offered but never numbered",
     "content/shop.json: _stickerColors[1]: 'Blue' is not in _stickerColorsIndices"},
    {"two ads units with one id", "config/ads.json: treasureRoom.id: must differ from x2.id"},
};

// The check's lines with the fixture's folder taken off the front.
std::vector<std::string> FaultsOf(const std::filesystem::path& folder) {
    // The slash is part of the prefix, so "<folder>/content/player.json: cannot be read" becomes
    // "content/player.json: cannot be read". A line that does not begin with the folder is kept as
    // it is.
    const std::string prefix = folder.string() + "/";
    std::vector<std::string> lines = ContentCheck::Faults(folder);
    for (std::string& line : lines) {
        if (line.starts_with(prefix)) line.erase(0, prefix.size());
    }
    return lines;
}

TEST(ContentCheckTest, NamesEveryFaultOfTheFolderOnceAndNothingElse) {
    const std::vector<std::string> found = FaultsOf(kFaulty);
    std::vector<std::string> expected;
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.kind);
        // Looking for the lines one by one first makes a failure name the kind of fault that was
        // missed.
        EXPECT_THAT(found, Contains(fault.line));
        expected.push_back(fault.line);
    }
    // Lines are matched one to one in whatever order, so an unexpected fault fails here, and so
    // does a known one reported twice.
    EXPECT_THAT(found, UnorderedElementsAreArray(expected));
}

TEST(ContentCheckTest, ShippedContentIsClean) {
    std::ostringstream out;
    EXPECT_EQ(ContentCheck::Run(TARNWICK_ASSETS_DIR, out), 0);
    // The whole output is compared, so even a harmless extra line fails.
    EXPECT_EQ(out.str(), "content OK\n");
}

TEST(ContentCheckTest, FaultyContentPrintsOneLinePerFaultAndExitsWithOne) {
    std::ostringstream out;
    EXPECT_EQ(ContentCheck::Run(kFaulty, out), 1);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The printed lines still carry the folder, so they are compared with Faults itself and not
    // with FaultsOf. The order counts here: Run has to print the faults in the order Faults
    // returns them. A message with a line break inside would be read as two lines and fail too.
    EXPECT_EQ(lines, ContentCheck::Faults(kFaulty));
    EXPECT_EQ(lines.size(), std::size(kFaults));
}

TEST(ContentCheckTest, AFolderThatIsNotThereIsOneLine) {
    TempDirectory folder;
    std::ostringstream out;
    // The path lies inside a fresh temporary folder, so it cannot exist by chance. The answer is a
    // single line about the folder, not one for each file that would be missing from it.
    EXPECT_EQ(ContentCheck::Run(folder / "nowhere", out), 1);
    EXPECT_EQ(out.str(), (folder / "nowhere").string() + ": is not a folder\n");
}

// A folder with nothing in it misses each file the game cannot start without.
TEST(ContentCheckTest, AnEmptyFolderMissesEveryFileTheGameNeeds) {
    TempDirectory folder;
    // ElementsAre also fixes the order of the seven lines. The materials, meshes and sprites
    // files, which the faulty folder does have, are not among them: a folder without them is not
    // at fault for that.
    EXPECT_THAT(
        FaultsOf(folder.path()),
        ElementsAre("content/colors.json: cannot be read", "content/stickers.json: cannot be read",
                    "content/shop.json: cannot be read", "content/player.json: cannot be read",
                    "config/ads.json: cannot be read", "content/cars.json: cannot be read",
                    "scenes/game.json: cannot be read"));
}

}  // namespace
}  // namespace tarnwick
