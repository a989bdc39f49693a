#include <fstream>

#include <gmock/gmock.h>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "platform/local/MemorySettingsStore.h"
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
        {"content/colors.json", "{not json", "colors.json: is not valid JSON"},
        {"content/stickers.json",
         R"({"stickers": [{"name": "S", "stickerCameraZoomPos": [1, 2]}]})",
         "stickers[0].stickerCameraZoomPos: expected a list of 3 numbers"},
        {"content/shop.json", R"({"_carColorsIndices": ["Nope"]})",
         "shop.json: _carColorsIndices[0]: no colour named 'Nope'"},
        {"content/garages.json",
         R"({"_startingPrice": 100, "_cashMultiplier": 1.5, "_garageMultiplier": 2, "_carsPerGarage": 11, "_numberOfGarages": 2, "_cars": ["Coupe"]})",
         "garages.json: _carsPerGarage: must be 1 to 10"},
        {"content/garages.json",
         R"({"_startingPrice": 100, "_cashMultiplier": 1.5, "_garageMultiplier": 2, "_carsPerGarage": 3, "_numberOfGarages": 2, "_cars": []})",
         "garages.json: _cars: needs at least one car"},
        {"config/game.json", R"({"currentLevel": 1.5, "timeScale": 1})",
         "game.json: currentLevel: expected a whole number"},
        {"config/ads.json", R"({"units": {}})", "ads.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        Write(c.file, c.text);
        EXPECT_THAT(LoadError(), HasSubstr(c.complaint));
    }
}

TEST_F(BrokenContent, MissingFileIsNamed) {
    std::filesystem::remove(folder / "content/cars.json");
    EXPECT_THAT(LoadError(), HasSubstr("cars.json: cannot be read"));
}

}  // namespace
}  // namespace tarnwick
