#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "platform/local/MemorySettingsStore.h"
#include "support/NastyText.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

TEST(ShippedContent, LoadsAndNumbersEveryItem) {
    MemorySettingsStore settings;
    ContentRegistry content(settings);
    ContentLoader(TARNWICK_ASSETS_DIR).Load(content);

    EXPECT_GE(content.carCount(), 3u);
    EXPECT_GE(content.shopLists._carColorsIndices.size(), 6u);
    EXPECT_GE(content.shopLists._stickerColorsIndices.size(), 4u);
    EXPECT_GE(content.shopLists._stickersIndices.size(), 3u);
    EXPECT_EQ(content.garageRow.carsPerGarage, 5);
    EXPECT_EQ(content.garageRow.numberOfGarages, 5);
    for (std::size_t i = 0; i < content.shopLists._carColorsIndices.size(); ++i) {
        const ColorSO& color = *content.shopLists._carColorsIndices[i];
        EXPECT_EQ(color.index, static_cast<int>(i) + 1) << color.name;
        EXPECT_TRUE(color.isCarColor) << color.name;
        EXPECT_EQ(color.type, ShopItemType::Color);
    }
    for (const StickerSO* sticker : content.shopLists._stickers)
        EXPECT_GT(sticker->index, 0) << sticker->name;
    EXPECT_EQ(content.ads.x2.rewardType, "Got X2");
    EXPECT_EQ(content.ads.treasureRoom.rewardType, "Open Treasure Room");
    EXPECT_EQ(content.sounds.size(), 3u);
}

// Each case breaks one file of a copy of the shipped content.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(TARNWICK_ASSETS_DIR, folder.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(folder / file) << text;
    }
    std::string LoadError() {
        MemorySettingsStore settings;
        ContentRegistry content(settings);
        try {
            ContentLoader(folder.path()).Load(content);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }
    TempDirectory folder;
};

TEST_F(BrokenContent, NamesTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* text;
        const char* complaint;
    };
    const Case cases[] = {
        {"content/colors.json", R"({"colors": [{"name": "Red", "hue": "warm"}]})",
         "colors.json: colors[0].hue: expected a number"},
        {"content/colors.json", R"({"colors": [{"hue": 3}]})",
         "colors.json: colors[0].name: is missing"},
        {"content/colors.json", R"({"colors": [{"name": "A"}, {"name": "A"}]})",
         "colors[1].name: 'A' is named twice"},
        {"content/colors.json", "{not json", "colors.json: line 1, column 3: is not valid JSON"},
        {"content/colors.json", "{\n  \"colors\": [\n    {\"name\" \"Red\"}\n  ]\n}",
         "colors.json: line 3, column 17: is not valid JSON: syntax error"},
        {"content/colors.json", "", "colors.json: line 1, column 1: is not valid JSON"},
        {"content/colors.json", R"({"colors": [{"name": "Red", "hue": 1, "hue": 2}]})",
         "colors.json: colors[0].hue: is given twice"},
        {"content/colors.json",
         R"({"colors": [{"name": "A"}, {"name": "B", "x": {"y": [0, {"z": 1, "z": 2}]}}]})",
         "colors.json: colors[1].x.y[1].z: is given twice"},
        {"content/colors.json", R"({"colors": [{"name": "A\u001b[31m"}, {"name": "A\u001b[31m"}]})",
         "colors[1].name: 'A\\x1B[31m' is named twice"},
        {"content/stickers.json",
         R"({"stickers": [{"name": "S", "stickerCameraZoomPos": [1, 2]}]})",
         "stickers[0].stickerCameraZoomPos: expected a list of 3 numbers"},
        {"content/shop.json", R"({"_carColorsIndices": ["Nope"]})",
         "shop.json: _carColorsIndices[0]: no colour named 'Nope'"},
        {"content/shop.json", R"({"_carColorsIndices": ["No\npe"]})",
         "shop.json: _carColorsIndices[0]: no colour named 'No\\x0Ape'"},
        {"content/garages.json",
         R"({"_startingPrice": 100, "_cashMultiplier": 1.5, "_garageMultiplier": 2, "_carsPerGarage": 11, "_numberOfGarages": 2, "_cars": ["Coupe"]})",
         "garages.json: _carsPerGarage: must be 1 to 10"},
        {"content/garages.json",
         R"({"_startingPrice": 100, "_cashMultiplier": 1.5, "_garageMultiplier": 2, "_carsPerGarage": 3, "_numberOfGarages": 2, "_cars": []})",
         "garages.json: _cars: needs at least one car"},
        {"content/garages.json",
         R"({"_startingPrice": 100, "_cashMultiplier": 1.5, "_garageMultiplier": 2, "_carsPerGarage": 10, "_numberOfGarages": 214748365, "_cars": ["Coupe"]})",
         "garages.json: _numberOfGarages: must be 1 to 1000"},
        {"config/game.json", R"({"currentLevel": 1.5, "timeScale": 1})",
         "game.json: currentLevel: expected a whole number"},
        {"config/game.json", R"({"currentLevel": 1, "timeScale": 1, "currentLevel": 2})",
         "game.json: currentLevel: is given twice"},
        {"config/game.json", R"({"currentLevel": 18446744073709551615, "timeScale": 1})",
         "game.json: currentLevel: is out of range (-2147483648 to 2147483647)"},
        {"config/game.json", R"({"currentLevel": 2147483648, "timeScale": 1})",
         "game.json: currentLevel: is out of range"},
        {"config/game.json", R"({"currentLevel": -2147483649, "timeScale": 1})",
         "game.json: currentLevel: is out of range"},
        {"config/game.json", R"({"currentLevel": 123456789012345678901234, "timeScale": 1})",
         "game.json: currentLevel: is out of range"},
        {"config/ads.json", R"({"units": {"x2": {"id": "a", "id": "b"}}})",
         "ads.json: units.x2.id: is given twice"},
        {"config/ads.json", R"({"units": [)", "ads.json: line 1, column 12: is not valid JSON"},
        {"config/ads.json", R"({"units": {}})", "ads.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        Write(c.file, c.text);
        EXPECT_THAT(LoadError(), HasSubstr(c.complaint));
    }
}

TEST_F(BrokenContent, WholeNumbersAtTheEdgesOfTheRangeAreTaken) {
    for (const char* level : {"2147483647", "-2147483648", "0"}) {
        SCOPED_TRACE(level);
        Write("config/game.json",
              std::string(R"({"currentLevel": )") + level + R"(, "timeScale": 1})");
        MemorySettingsStore settings;
        ContentRegistry content(settings);
        ContentLoader(folder.path()).Load(content);
        EXPECT_EQ(std::to_string(content.game.currentLevel), level);
    }
}

TEST_F(BrokenContent, NastyNamesAreQuotedInOneShortSafeLine) {
    for (const NastyText& nasty : NastyTexts()) {
        SCOPED_TRACE(nasty.name);
        const std::string escaped =
            nlohmann::json(nasty.text)
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // As a JSON string the name is read and quoted; as raw bytes the text is not JSON.
        for (const std::string& name : {escaped, "\"" + nasty.text + "\""}) {
            Write("content/shop.json", R"({"_carColorsIndices": [)" + name + "]}");
            const std::string error = LoadError();
            EXPECT_THAT(error, HasSubstr("shop.json: "));
            EXPECT_TRUE(IsOneSafeLine(error, 600)) << error.substr(0, 300);
        }
    }
}

std::string Shipped(const std::string& file) {
    std::ifstream in(std::filesystem::path(TARNWICK_ASSETS_DIR) / file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ContentFromText, OneFileLoadsAloneAndNamesOnlyItemsLoadedBefore) {
    TempDirectory empty;
    MemorySettingsStore settings;
    ContentRegistry content(settings);
    const ContentLoader loader(empty.path());
    loader.LoadFile("content/colors.json", Shipped("content/colors.json"), content);
    loader.LoadFile("content/player.json", R"({"playerBalance": 5, "carColorPallete": ["Crimson"],
                    "stickerColorPallete": [], "stickers": []})",
                    content);
    EXPECT_EQ(content.player._database.carColorPallete,
              std::vector<ColorSO*>{content.FindColor("Crimson")});
    EXPECT_EQ(content.player._database.playerBalance, 5.0f);

    auto errorOf = [&](const char* file, const char* text) -> std::string {
        try {
            loader.LoadFile(file, text, content);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    };
    EXPECT_EQ(errorOf("content/shop.json", R"({"_carColorsIndices": ["Crimson"],
                      "_stickerColorsIndices": ["Nope"]})"),
              (empty / "content/shop.json").string() +
                  ": _stickerColorsIndices[0]: no colour named 'Nope'");
    EXPECT_EQ(errorOf("content/../secret.json", "{}"),
              "content/../secret.json: is not a content file");
}

TEST(ContentFromText, EveryFileInLoadOrderGivesWhatTheFolderGives) {
    MemorySettingsStore settings;
    ContentRegistry fromFolder(settings);
    ContentLoader(TARNWICK_ASSETS_DIR).Load(fromFolder);
    ContentRegistry fromText(settings);
    TempDirectory empty;
    for (const char* file : {"content/colors.json", "content/stickers.json", "content/cars.json",
                             "content/shop.json", "content/player.json", "content/garages.json",
                             "config/game.json", "config/audio.json", "config/ads.json"}) {
        ContentLoader(empty.path()).LoadFile(file, Shipped(file), fromText);
    }
    EXPECT_EQ(fromText.colorCount(), fromFolder.colorCount());
    EXPECT_EQ(fromText.shopLists._stickersIndices.size(),
              fromFolder.shopLists._stickersIndices.size());
    EXPECT_EQ(fromText.garageRow.numberOfGarages, fromFolder.garageRow.numberOfGarages);
    EXPECT_EQ(fromText.sounds.size(), fromFolder.sounds.size());
    EXPECT_EQ(fromText.ads.x2.id, fromFolder.ads.x2.id);
}

// The parser and the reader keep no stack of their own per level, so depth cannot crash them.
TEST_F(BrokenContent, DeepNestingIsAnErrorNotACrash) {
    const std::size_t depth = 1'000'000;
    Write("content/colors.json", std::string(depth, '[') + std::string(depth, ']'));
    EXPECT_THAT(LoadError(), HasSubstr("colors.json: top level: expected an object"));
    Write("content/colors.json", R"({"colors": )" + std::string(depth, '['));
    EXPECT_THAT(LoadError(), HasSubstr("colors.json: line 1, column 1000012: is not valid JSON"));
}

TEST_F(BrokenContent, MissingFileIsNamed) {
    std::filesystem::remove(folder / "content/cars.json");
    EXPECT_THAT(LoadError(), HasSubstr("cars.json: cannot be read"));
}

}  // namespace
}  // namespace tarnwick
