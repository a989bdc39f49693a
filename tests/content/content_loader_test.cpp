/*
 * Loads whole content folders and checks both the objects that come out and the one-line messages
 * that broken files give. The BrokenContent tests change files in a temporary copy of the shipped
 * folder, then either catch the ContentError's text or look into the loaded registry and runtime.
 * Tests that run a table of cases restore the copy before each one, so that one case's fault
 * cannot answer for the next. The ContentFromText tests hand texts to a ContentLoader by path
 * instead, and there the order of loading matters, because a name is found only among items
 * already loaded.
 */
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "core/GameManager.h"
#include "economy/GaragesManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "presentation/AnimationsManager.h"
#include "presentation/AudioManager.h"
#include "support/AdUnitOf.h"
#include "support/LoadedContent.h"
#include "support/NastyText.h"
#include "support/ScenePath.h"
#include "support/TempDirectory.h"
#include "testing/MemorySettingsStore.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Lists that may grow are held to a lower bound, while the garage row and the model table are held
// to exact counts. Adding a car to the row therefore means changing the numbers here as well.
TEST(ShippedContent, LoadsAndNumbersEveryItem) {
    LoadedContent loaded(TARNWICK_ASSETS_DIR);
    const ContentRegistry& content = loaded.content;
    Scene& scene = loaded.runtime.scene();

    EXPECT_GE(content.carCount(), 12u);  // eleven models and the paint shop's working record
    EXPECT_GE(content.shopLists._carColorsIndices.size(), 6u);
    EXPECT_GE(content.shopLists._stickerColorsIndices.size(), 4u);
    EXPECT_GE(content.shopLists._stickersIndices.size(), 3u);
    GaragesManager* garages = scene.FindObjectOfType<GaragesManager>();
    ASSERT_NE(garages, nullptr);
    EXPECT_EQ(garages->_carsPerGarage, 5);
    // A hundred cars to paint, the tutorial's aside.
    EXPECT_EQ(garages->_numberOfGarages, 20);
    // Compares addresses: the garages must work on the registry's own player record, not on a copy
    // whose changes the rest of the game would not see.
    EXPECT_EQ(garages->_playerContainer, &content.player);
    ASSERT_EQ(garages->_cars.size(), 11u);
    EXPECT_EQ(garages->_cars[0], content.FindCar("Hatchback"));
    // Each car of the row is a model of its own.
    std::set<const Mesh*> bodies;
    // The set holds mesh addresses, so two cars that shared a mesh would leave it with fewer than
    // 11 entries.
    for (const LevelReference* car : garages->_cars)
        bodies.insert(car->_carTemplate->GetComponent<MeshRenderer>()->mesh);
    EXPECT_EQ(bodies.size(), 11u);
    // The eleven cars, the treasure room, and the paint shop's own: the containers' can and the
    // laser's head.
    EXPECT_EQ(content.Table<GltfModel>().size(), 14u);
    EXPECT_NE(content.Find<GltfModel>("Paint Can"), nullptr);
    EXPECT_NE(content.Find<GltfModel>("Laser Head"), nullptr);
    // A colour's number is its place in the indexing list plus one: the first entry gets 1, the
    // fourth gets 4. Moving entries about changes their numbers, and with them the keys under
    // which purchases are saved.
    for (std::size_t i = 0; i < content.shopLists._carColorsIndices.size(); ++i) {
        const ColorSO& color = *content.shopLists._carColorsIndices[i];
        EXPECT_EQ(color.index, static_cast<int>(i) + 1) << color.name;
        EXPECT_TRUE(color.isCarColor) << color.name;
        EXPECT_EQ(color.type, ShopItemType::Color);
    }
    // This is the list of stickers on offer, not the indexing list, so a position here says
    // nothing about the number. It is enough that each one has been given a number, as they start
    // at 1.
    for (const StickerSO* sticker : content.shopLists._stickers)
        EXPECT_GT(sticker->index, 0) << sticker->name;
    EXPECT_EQ(AdUnitOf(content.ads, "x2").rewardType, "Got X2");
    EXPECT_EQ(AdUnitOf(content.ads, "treasureRoom").rewardType, "Open Treasure Room");
    const AudioManager* audio = scene.FindObjectOfType<AudioManager>();
    ASSERT_NE(audio, nullptr);
    std::set<std::string> names;
    for (const Sound& sound : audio->sounds)
        names.insert(sound.name);
    for (const char* played : {"Right Chest", "Wrong Chest", "Taking Coins"})
        EXPECT_EQ(names.count(played), 1u) << played;
    auto* director = scene.FindObjectOfType<AnimationsManager>();
    ASSERT_NE(director, nullptr);
    // The scene file names the animator by text. Equal addresses show that the text was resolved
    // to the very component that sits on "Car Base" in the loaded scene.
    EXPECT_EQ(director->carBaseAnimator.Get(), scene.Find("Car Base")->GetComponent<Animator>());
}

// Each case breaks one file of a copy of the shipped content. The copy is made once per test;
// setting up again for the next case puts back only what the last case wrote.
class BrokenContent : public ::testing::Test {
protected:
    // The test framework calls this once before a test, when written_ is still empty and only the
    // full copy is made. Tests with several cases call it again by hand before each case. It puts
    // shipped files back but deletes nothing, and fs::copy throws when the shipped folder has no
    // such path, so a test that calls it again must have written only to paths that are shipped.
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path shipped = TARNWICK_ASSETS_DIR;
        if (!copied_) {
            fs::copy(shipped, folder.path(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            copied_ = true;
        }
        // An entry may be a folder, such as scenes/game, which is why the copy is recursive. The
        // broken file is still in place, so without overwrite_existing the copy would fail.
        for (const std::string& file : written_) {
            fs::copy(shipped / file, folder / file,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        written_.clear();
    }
    // Writing scenes/game.json deletes the folder scenes/game, so a test that wants parts of its
    // own must write them after it. Folders are not made here, and a stream that cannot open its
    // file stays silent, so the parent folder has to exist beforehand.
    void Write(const std::string& file, const std::string& text) {
        // A test's own game scene stands for the whole of it, without the shipped parts.
        if (file == "scenes/game.json") {
            std::filesystem::remove_all(folder / "scenes/game");
            written_.push_back("scenes/game");
        }
        written_.push_back(file);
        std::ofstream(folder / file) << text;
    }
    // Noting the path lets the next SetUp bring the file back. A file deleted directly through
    // std::filesystem stays away for the rest of the test.
    void Remove(const std::string& file) {
        written_.push_back(file);
        std::filesystem::remove(folder / file);
    }
    // Loads the copy and gives the message of the ContentError, or an empty text when loading
    // succeeds. An empty text contains no complaint, so a fault that goes unnoticed fails the
    // caller's HasSubstr check. Exceptions of other types pass through and fail the test.
    std::string LoadError() {
        try {
            LoadedContent loaded(folder.path());
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }
    // Adds these materials to the shipped ones, which the prefabs use.
    void AddMaterials(const std::string& entries) {
        // Reads the copy's present file, so a second call in one test adds to the first. The
        // entries must be a JSON list. Saving through Write lets SetUp restore the shipped
        // materials.
        nlohmann::json materials =
            nlohmann::json::parse(std::ifstream(folder / "content/materials.json"));
        for (const nlohmann::json& entry : nlohmann::json::parse(entries))
            materials["materials"].push_back(entry);
        Write("content/materials.json", materials.dump());
    }
    // A game scene of one object with one component.
    void WriteScene(const std::string& object, const std::string& component) {
        // Both arguments are pasted in as they are: the object's name must need no JSON escapes,
        // and the component must be a complete JSON object.
        Write("scenes/game.json",
              R"({"objects": [{"name": ")" + object + R"(", "components": [)" + component + "]}]}");
    }
    TempDirectory folder;

private:
    bool copied_ = false;
    // What the last case wrote over the copy.
    std::vector<std::string> written_;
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
        {"content/colors.json", R"({"colors": [{"name": "A", "h\nue": 1}]})",
         "colors.json: colors[0].h\\x0Aue: is not a field here"},
        {"content/stickers.json",
         R"({"stickers": [{"name": "S", "stickerCameraZoomPos": [1, 2]}]})",
         "stickers[0].stickerCameraZoomPos: expected a list of 3 numbers"},
        {"content/shop.json", R"({"_carColorsIndices": ["Nope"]})",
         "shop.json: _carColorsIndices[0]: no colour named 'Nope'"},
        {"content/shop.json", R"({"_carColorsIndices": ["No\npe"]})",
         "shop.json: _carColorsIndices[0]: no colour named 'No\\x0Ape'"},
        {"scenes/game.json",
         R"({"objects": [{"name": "Garages", "components": [{"type": "GaragesManager", "_carsPerGarage": 11}]}]})",
         "game.json: Garages#GaragesManager._carsPerGarage: must be 1 to 10"},
        {"scenes/game.json",
         R"({"objects": [{"name": "Garages", "components": [{"type": "GaragesManager", "_cars": []}]}]})",
         "game.json: Garages#GaragesManager._cars: needs at least one entry"},
        {"scenes/game.json",
         R"({"objects": [{"name": "G", "components": [{"type": "GameManager", "currentLevel": 1.5}]}]})",
         "game.json: G#GameManager.currentLevel: expected a whole number"},
        {"scenes/game.json",
         R"({"objects": [{"name": "G", "components": [{"type": "GameManager", "currentLevel": 18446744073709551615}]}]})",
         "game.json: G#GameManager.currentLevel: is out of range (-2147483648 to 2147483647)"},
        {"scenes/game.json",
         R"({"objects": [{"name": "G", "components": [{"type": "GameManager", "currentLevel": 2147483648}]}]})",
         "G#GameManager.currentLevel: is out of range"},
        {"scenes/game.json",
         R"({"objects": [{"name": "G", "components": [{"type": "GameManager", "currentLevel": -2147483649}]}]})",
         "G#GameManager.currentLevel: is out of range"},
        {"scenes/game.json",
         R"({"objects": [{"name": "G", "components": [{"type": "GameManager", "currentLevel": 123456789012345678901234}]}]})",
         "G#GameManager.currentLevel: is out of range"},
        {"scenes/game.json",
         R"({"objects": [{"name": "G", "components": [{"type": "GameManager", "timeScale": 1, "timeScale": 2}]}]})",
         "game.json: objects[0].components[0].timeScale: is given twice"},
        {"scenes/game.json",
         R"({"objects": [{"name": "Garages", "components": [{"type": "GaragesManager", "_numberOfGarages": 214748365, "_carsPerGarage": 10}]}]})",
         "game.json: Garages#GaragesManager._numberOfGarages: must be 1 to 1000"},
        {"config/ads.json", R"({"x2": {"id": "a", "id": "b"}})", "ads.json: x2.id: is given twice"},
        {"config/ads.json", R"({"units": {}})", "ads.json"},
    };
    // The complaint is only a part of the message, because the message begins with the temporary
    // folder's path, which differs from run to run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Puts back the file the last case broke. Otherwise its fault could be met first and
        // reported in place of this case's.
        SetUp();
        Write(c.file, c.text);
        EXPECT_THAT(LoadError(), HasSubstr(c.complaint));
    }
}

// Prices are whole coins from 0 up: anything a float cannot hold, or a negative price, is
// refused before the game starts. The shop offers only items its indexing lists number, since
// the number is part of the key that saves the purchase.
TEST_F(BrokenContent, PricesAndShopListsTheCatalogueCannotNumberAreRefused) {
    // The list cases rest on how numbers are given out. An empty entry in an indexing list stops
    // the numbering: with "Crimson", null, "Ocean", Crimson gets a number and Ocean none. The stop
    // reaches into the next list too, so a null among the car colours leaves the sticker colour
    // Snow without a number. Such an item may stand in an indexing list, but offering it in the
    // shop is refused.
    struct Case {
        const char* file;
        const char* text;
        const char* complaint;
    };
    // A price can fail at three stages. 1e10 fits a float but lies above the limit of 1e9, so it
    // "must be 0 to 1e+09". 1e39 fits a double but not a float, which ends near 3.4e38, so it "is
    // out of range". 1e400 is too large for a double and already stops the JSON parser. The price
    // starts at column 38, so 1e400 ends at column 42 and -1e400 at 43, while NaN and Infinity
    // fail on their first letter.
    const Case cases[] = {
        {"content/colors.json", R"({"colors": [{"name": "Red", "price": -1}]})",
         "colors.json: colors[0].price: must be 0 to 1e+09"},
        {"content/colors.json", R"({"colors": [{"name": "Red", "price": 1e10}]})",
         "colors.json: colors[0].price: must be 0 to 1e+09"},
        {"content/colors.json", R"({"colors": [{"name": "Red", "price": 1e39}]})",
         "colors.json: colors[0].price: is out of range"},
        // Beyond a double, and not numbers at all in JSON: the reader names line and column.
        {"content/colors.json", R"({"colors": [{"name": "Red", "price": 1e400}]})",
         "colors.json: line 1, column 42: is not valid JSON: number overflow parsing '1e400'"},
        {"content/colors.json", R"({"colors": [{"name": "Red", "price": -1e400}]})",
         "colors.json: line 1, column 43: is not valid JSON: number overflow"},
        {"content/colors.json", R"({"colors": [{"name": "Red", "price": "NaN"}]})",
         "colors.json: colors[0].price: expected a number"},
        {"content/colors.json", R"({"colors": [{"name": "Red", "price": NaN}]})",
         "colors.json: line 1, column 38: is not valid JSON"},
        {"content/colors.json", R"({"colors": [{"name": "Red", "price": Infinity}]})",
         "colors.json: line 1, column 38: is not valid JSON"},
        {"content/stickers.json",
         R"({"stickers": [{"name": "S", "stickerCameraZoomPos": [0, 0, 0], "price": -0.5}]})",
         "stickers.json: stickers[0].price: must be 0 to 1e+09"},
        {"content/stickers.json",
         R"({"stickers": [{"name": "S", "stickerCameraZoomPos": [0, 0, 0], "price": 3.5e38}]})",
         "stickers.json: stickers[0].price: is out of range"},
        {"content/shop.json", R"({"_carColors": ["Crimson", "Nope"]})",
         "shop.json: _carColors[1]: no colour named 'Nope'"},
        {"content/shop.json", R"({"_stickers": ["Nope"]})",
         "shop.json: _stickers[0]: no sticker named 'Nope'"},
        {"content/shop.json", R"({"_stickerColors": ["Flame"]})",
         "shop.json: _stickerColors[0]: no colour named 'Flame'"},
        {"content/shop.json",
         R"({"_carColorsIndices": ["Crimson"], "_stickerColorsIndices": ["Snow"],
             "_stickersIndices": ["Flame"], "_carColors": ["Crimson", "Snow"]})",
         "shop.json: _carColors[1]: 'Snow' is not in _carColorsIndices"},
        {"content/shop.json",
         R"({"_carColorsIndices": ["Crimson"], "_stickerColorsIndices": ["Snow"],
             "_stickersIndices": ["Flame"], "_stickers": ["Star"]})",
         "shop.json: _stickers[0]: 'Star' is not in _stickersIndices"},
        {"content/shop.json",
         R"({"_carColorsIndices": ["Crimson", null, "Ocean"], "_stickerColorsIndices": [],
             "_stickersIndices": [], "_carColors": ["Crimson", "Ocean"]})",
         "shop.json: _carColors[1]: 'Ocean' gets no number: an empty entry of the indexing "
         "lists comes before it"},
        {"content/shop.json",
         R"({"_carColorsIndices": ["Crimson", null], "_stickerColorsIndices": ["Snow"],
             "_stickersIndices": [], "_carColors": ["Crimson"], "_stickerColors": ["Snow"]})",
         "shop.json: _stickerColors[0]: 'Snow' gets no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        Write(c.file, c.text);
        const std::string error = LoadError();
        EXPECT_THAT(error, HasSubstr(c.complaint));
        // Some of these texts span several lines, yet the message must stay on one.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// An empty entry is allowed in the lists of what the shop offers and keeps its place as a null
// pointer, so the entries after it do not move up. Code that walks these lists has to expect null.
TEST_F(BrokenContent, AnEmptyEntryOfAShopListIsNoError) {
    Write("content/shop.json",
          R"({"_carColorsIndices": ["Crimson", "Ocean"], "_stickerColorsIndices": ["Snow"],
              "_stickersIndices": ["Flame"], "_carColors": ["Crimson", null, "Ocean"],
              "_stickerColors": [null], "_stickers": ["Flame"]})");
    LoadedContent loaded(folder.path());
    EXPECT_EQ(loaded.content.shopLists._carColors.size(), 3u);
    EXPECT_EQ(loaded.content.shopLists._carColors[1], nullptr);
}

TEST_F(BrokenContent, AdsSettingsAreReadFieldByField) {
    // The two units differ in each field, so a value read into the wrong unit would show.
    Write("config/ads.json", R"({
        "x2": {"id": "a", "rewardType": "Got X2", "rewardAmount": 1, "videoSeconds": 5},
        "treasureRoom": {"id": "b", "rewardType": "Open Treasure Room", "rewardAmount": 2,
                         "videoSeconds": 4},
        "testDeviceIds": ["d1", "d2"], "loadDelaySeconds": 0.25, "failLoads": true})");
    LoadedContent loaded(folder.path());
    const ContentRegistry& content = loaded.content;
    EXPECT_EQ(AdUnitOf(content.ads, "treasureRoom").id, "b");
    EXPECT_DOUBLE_EQ(AdUnitOf(content.ads, "treasureRoom").rewardAmount, 2.0);
    EXPECT_FLOAT_EQ(AdUnitOf(content.ads, "treasureRoom").videoSeconds, 4.0f);
    EXPECT_THAT(content.ads.testDeviceIds, ::testing::ElementsAre("d1", "d2"));
    EXPECT_FLOAT_EQ(content.ads.loadDelaySeconds, 0.25f);
    EXPECT_TRUE(content.ads.failLoads);
    // FindUnit looks a unit up by its id and UnitNamed by its key in the file. Both lead to the
    // same object, and an id that no unit has gives null.
    EXPECT_EQ(content.ads.FindUnit("b"), content.ads.UnitNamed("treasureRoom"));
    EXPECT_EQ(content.ads.FindUnit("elsewhere"), nullptr);
}

TEST_F(BrokenContent, BrokenAdsSettingsGiveOneLineNamingTheFileAndField) {
    // Two sound units for the cases about the other settings, so that the only fault in those
    // texts is the one under test.
    const std::string units =
        R"("x2": {"id": "a", "rewardType": "Got X2", "rewardAmount": 1, "videoSeconds": 5},
           "treasureRoom": {"id": "b", "rewardType": "Open Treasure Room", "rewardAmount": 1,
                            "videoSeconds": 5})";
    // The rest is pasted in before the closing brace, so it has to begin with a comma.
    auto withUnits = [&](const std::string& rest) { return "{" + units + rest + "}"; };
    struct Case {
        std::string text;
        std::string complaint;
    };
    // Of a unit's fields only id and rewardType must be given: a unit with just these two passes,
    // and the complaint moves on to the absent treasureRoom. As with prices, 1e300 is too large
    // for a float and "is out of range", while 4000 is merely above the limit of 3600. The text
    // that breaks off after x2 is seven characters long, so the fault lies at column 8, where the
    // text ends.
    const Case cases[] = {
        {R"({"x2": {}})", "ads.json: x2.id: is missing"},
        {R"({"x2": {"id": "a", "rewardType": 7}})", "x2.rewardType: expected a text"},
        {R"({"x2": {"id": "", "rewardType": "t"}})", "x2.id: needs at least one entry"},
        {R"({"x2": []})", "x2: expected an object"},
        {withUnits(R"(, "testDeviceIds": ["d", 3])"), "testDeviceIds[1]: expected a text"},
        {withUnits(R"(, "testDeviceIds": "d")"), "testDeviceIds: expected a list"},
        {withUnits(R"(, "loadDelaySeconds": "0.5")"), "loadDelaySeconds: expected a number"},
        {withUnits(R"(, "loadDelaySeconds": 1e300)"), "loadDelaySeconds: is out of range"},
        {withUnits(R"(, "loadDelaySeconds": 4000)"), "loadDelaySeconds: must be 0 to 3600"},
        {withUnits(R"(, "failLoads": 1)"), "failLoads: expected true or false"},
        {withUnits(R"(, "units": {})"), "units: is not a field here"},
        {withUnits(R"(, "x3": {"id": "c", "rewardType": "t"})"), "x3: is not a field here"},
        {R"({"x2": {"id": "a", "rewardType": "t", "videoSeconds": -1}})",
         "x2.videoSeconds: must be 0 to 3600"},
        {R"({"x2": {"id": "a", "rewardType": "t", "rewardAmount": -2}})",
         "x2.rewardAmount: must be 0 to 1e+09"},
        {R"({"x2": {"id": "a", "rewardType": "t"}})", "treasureRoom: is missing"},
        {R"({"x2": {"id": "a", "rewardType": "t"}, "treasureRoom": {"id": "a", "rewardType": "u"}})",
         "treasureRoom.id: must differ from x2.id"},
        {R"({"x2": )", "ads.json: line 1, column 8: is not valid JSON"},
        {R"([1, 2])", "ads.json: top level: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        Write("config/ads.json", c.text);
        std::string error = LoadError();
        EXPECT_THAT(error, HasSubstr(c.complaint));
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(BrokenContent, SceneFilesNameTheObjectComponentAndField) {
    struct Case {
        std::string object;
        std::string component;
        std::string complaint;
    };
    // A component of unknown type can be named only by its position; the faults of a known one are
    // named as object#type.field. In a reference, the part before # is the object's path and the
    // part after it the component, so "A#Animator" finds A but no Animator on it. A slash
    // separates the steps of a path, which is why "A/B" is refused as a name.
    const Case cases[] = {
        {"A", R"({"type": "Rocket"})",
         "game.json: objects[0].components[0].type: no component type named 'Rocket'"},
        {"A", R"({"type": "AnimationsManager", "spotLightAnimator": "Nowhere/Lamp"})",
         "A#AnimationsManager.spotLightAnimator: no object 'Nowhere/Lamp' in this file"},
        {"A", R"({"type": "AnimationsManager", "spotLightAnimator": "A#Animator"})",
         "A#AnimationsManager.spotLightAnimator: 'A' has no Animator"},
        {"A", R"({"type": "AnimationsManager", "spotLightAnimator": 3})",
         "A#AnimationsManager.spotLightAnimator: expected a text"},
        {"A", R"({"type": "GameManager", "timeScale": "fast"})",
         "A#GameManager.timeScale: expected a number"},
        {"A", R"({"type": "GameManager", "timescale": 1})",
         "A#GameManager.timescale: is not a field here"},
        {"A", R"({"type": "GaragesManager", "_cars": ["@cars/Limousine"]})",
         "A#GaragesManager._cars[0]: no car named 'Limousine'"},
        {"A", R"({"type": "GaragesManager", "_cars": ["@colors/Crimson"]})",
         "A#GaragesManager._cars[0]: expected car (@cars/name)"},
        {"A", R"({"type": "GaragesManager", "_playerContainer": "@shopLists"})",
         "A#GaragesManager._playerContainer: expected @player"},
        {"A/B", R"({"type": "EventManager"})", "objects[0].name: must be a non-empty name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        SetUp();
        WriteScene(c.object, c.component);
        std::string error = LoadError();
        EXPECT_THAT(error, HasSubstr(c.complaint));
        // A log or a console can show the message as a single line only if it holds no line break.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The director names a lamp that stands in another file, so references can be resolved only once
// the objects of the scene's files exist.
TEST_F(BrokenContent, TheSceneMayBeSplitIntoFilesThatNameEachOthersObjects) {
    Write("scenes/game.json", R"({"objects": [
        {"name": "Director", "components": [{"type": "AnimationsManager", "spotLightAnimator": "Lamp"}]}]})");
    // This has to come after game.json is written, because that Write deletes the folder.
    std::filesystem::create_directories(folder / "scenes/game");
    Write("scenes/game/lights.json",
          R"({"objects": [{"name": "Lamp", "components": [{"type": "Animator"}]}]})");
    LoadedContent loaded(folder.path());
    Scene& scene = loaded.runtime.scene();
    auto* director = scene.FindObjectOfType<AnimationsManager>();
    ASSERT_NE(director, nullptr);
    // The reference is the bare path "Lamp", without #Animator: the type of the field decides
    // which component of the object is meant.
    EXPECT_EQ(director->spotLightAnimator.Get(), scene.Find("Lamp")->GetComponent<Animator>());
}

// Only the first Lamp has an Animator, yet the reference is refused all the same. The path alone
// must settle which object is meant, and the components do not break the tie.
TEST_F(BrokenContent, APathSharedBySiblingsNamesNeither) {
    Write("scenes/game.json", R"({"objects": [
        {"name": "Lamp", "components": [{"type": "Animator"}]},
        {"name": "Lamp"},
        {"name": "D", "components": [{"type": "AnimationsManager", "spotLightAnimator": "Lamp"}]}]})");
    EXPECT_THAT(LoadError(), HasSubstr("'Lamp' names more than one object"));
}

// A prefab is referred to by its file's name, "Hatchback Body", while the object at its root keeps
// its own name, "Body". The three files lead from one to the next: the garage names the car, and
// the car names the prefab.
TEST_F(BrokenContent, PrefabsAreReadIntoTheLibraryAndReferencedByCars) {
    std::filesystem::create_directories(folder / "prefabs");
    Write("prefabs/Hatchback Body.json", R"({"name": "Body", "children": [
        {"name": "Door", "active": false, "components": [{"type": "Animator"}]}]})");
    Write("content/cars.json", R"({"cars": [{"name": "Hatchback", "sprayCameraZoomPos": [0, 1, 2],
        "_carTemplate": "@prefabs/Hatchback Body"}]})");
    WriteScene("Garages", R"({"type": "GaragesManager", "_cars": ["@cars/Hatchback"]})");
    LoadedContent loaded(folder.path());
    const LevelReference* car = loaded.content.FindCar("Hatchback");
    ASSERT_NE(car, nullptr);
    GameObject* body = car->_carTemplate.Get();
    ASSERT_NE(body, nullptr);
    // Prefabs live in a scene of their own beside the game's scene. That is why the door's
    // Animator can be reached through the car's template, while the search of the game scene at
    // the end finds none.
    EXPECT_EQ(&body->scene(), &loaded.runtime.prefabs());
    EXPECT_EQ(body->transform().GetChild(0).gameObject().name(), "Door");
    EXPECT_FALSE(body->transform().GetChild(0).gameObject().activeSelf());
    EXPECT_EQ(loaded.runtime.scene().FindObjectOfType<Animator>(true), nullptr);
}

// The button's lower left corner is at (100, 200) and its size is 300 by 100, so it covers x from
// 100 to 400 and y from 200 to 300. The shield stretches over the whole canvas but takes no
// pointer hits. The chest's box is centred at z = 5 + 1 = 6 and is 2 deep, so its front face lies
// at z = 5. The ball stands nearer, but its collider is disabled.
TEST_F(BrokenContent, InterfaceAndTapVolumesAreReadFromSceneFiles) {
    Write("scenes/game.json", R"({"objects": [
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"},
            {"type": "Canvas", "sortingOrder": 3}, {"type": "GraphicRaycaster"}], "children": [
            {"name": "Button", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                 "pivot": [0, 0], "anchoredPosition": [100, 200], "sizeDelta": [300, 100]},
                {"type": "Image", "color": [1, 0, 0, 1], "alphaHitTestMinimumThreshold": 0.6}]},
            {"name": "Shield", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                 "sizeDelta": [0, 0]},
                {"type": "RaycastBlocker", "raycastTarget": false}]}]},
        {"name": "Chest", "position": [0, 0, 5], "components": [
            {"type": "BoxCollider", "center": [0, 0, 1], "size": [2, 2, 2]}]},
        {"name": "Ball", "position": [0, 0, 2], "components": [
            {"type": "SphereCollider", "radius": 0.5, "enabled": false}]}]})");
    // This scene alone: the game's other scene files would put their screens over it.
    std::filesystem::remove_all(folder / "scenes/game");
    LoadedContent loaded(folder.path());
    Runtime& runtime = loaded.runtime;
    runtime.Load();
    runtime.Step(1.0f / 60.0f);
    // Physics::Raycast below is given no runtime, so a scope has to be open that says which one is
    // meant.
    Runtime::Scope scope(runtime);

    auto* events = runtime.scene().FindObjectOfType<EventSystem>();
    ASSERT_NE(events, nullptr);
    std::vector<RaycastResult> results;
    // The point (150, 250) lies on both the button and the shield. A single result shows that the
    // shield was passed over because of its raycastTarget.
    ASSERT_EQ(events->Raycast({150, 250}, results), 1u);
    EXPECT_EQ(results[0].gameObject->name(), "Button");
    EXPECT_EQ(results[0].sortingOrder, 3);
    // The cast relies on the name check above: the button's only graphic is an Image.
    auto& image = static_cast<Image&>(*results[0].graphic);
    EXPECT_EQ(image.color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(image.alphaHitTestMinimumThreshold, 0.6f);
    // The point (150, 150) lies below the button, where only the shield is, so the pointer counts
    // as being over nothing.
    EXPECT_FALSE(events->IsPointerOverUI({150, 150}));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({Vector3::zero, Vector3::forward}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Chest");
    // The ray starts at the origin and meets the chest's front face at 5. Were the disabled ball
    // hit, the distance would be 2 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(hit.distance, 5.0f);
    EXPECT_FALSE(runtime.scene().Find("Ball")->GetComponent<SphereCollider>()->enabled());
}

TEST_F(BrokenContent, CamerasAndRenderersAreReadFromSceneFiles) {
    // Both materials are added to the shipped list because the scene below refers to them by name.
    // The Laser sets a renderQueue of its own, which is then followed through the material to the
    // draw item.
    AddMaterials(R"([{"name": "Paint", "shader": "Paint"},
                     {"name": "Laser", "shader": "Unlit", "renderQueue": 3000}])");
    Write("scenes/game.json", R"({"objects": [
        {"name": "Main Camera", "position": [0, 9.9, -34], "rotation": [12.6, 0, 0], "components": [
            {"type": "Camera", "fieldOfView": 31, "isMain": true}]},
        {"name": "Door", "components": [
            {"type": "MeshRenderer", "materials": ["@materials/Paint", "@materials/Laser"]}]},
        {"name": "Film", "components": [
            {"type": "SkinnedMeshRenderer", "bones": ["Film/Bone"]}], "children": [
            {"name": "Bone", "position": [1, 0, 0]}]},
        {"name": "Laser Gun", "position": [0, 0, 5], "components": [
            {"type": "LineRenderer", "materials": ["@materials/Laser"], "useWorldSpace": false,
             "positions": [[0, 0, 0], [0, 0, 2]], "startWidth": 0.02, "color": [1, 0, 0, 1]}]}]})");
    LoadedContent loaded(folder.path());
    Runtime& runtime = loaded.runtime;
    runtime.Load();
    Scene& scene = runtime.scene();

    Camera* camera = Camera::main(runtime);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 31.0f);
    EXPECT_EQ(camera->transform().eulerAngles(), Vector3(12.6f, 0, 0));
    auto* door = scene.Find("Door")->GetComponent<MeshRenderer>();
    ASSERT_EQ(door->sharedMaterials.size(), 2u);
    EXPECT_EQ(door->sharedMaterials[1]->renderQueue(), 3000);
    auto* film = scene.Find("Film")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(film->bones.size(), 1u);
    // A bone is given as a path from the root, "Film/Bone", and is resolved to that object's
    // Transform.
    EXPECT_EQ(film->bones[0].Get(), &scene.Find("Bone")->transform());

    // Without meshes the door and the film have nothing to draw; the laser's line does.
    RenderList list;
    list.Build(runtime);
    ASSERT_TRUE(list.hasCamera());
    // Asserted rather than expected, because the next line takes the first item and would read
    // past the end of an empty list.
    ASSERT_EQ(list.items().size(), 1u);
    const RenderItem& beam = list.items()[0];
    EXPECT_EQ(beam.kind, RenderItem::Kind::Line);
    EXPECT_EQ(beam.renderQueue, 3000);
    EXPECT_EQ(beam.color, Color(1, 0, 0, 1));
    EXPECT_EQ(beam.startWidth, 0.02f);
    EXPECT_EQ(list.PointsOf(beam)[1], Vector3(0, 0, 2));
    // With useWorldSpace off, the points stay relative to the laser gun, and the item's matrix
    // carries them into the world. The gun stands at z = 5, so the end point at z = 2 lands at z =
    // 7.
    EXPECT_EQ(beam.world.MultiplyPoint3x4(list.PointsOf(beam)[1]), Vector3(0, 0, 7));
}

TEST_F(BrokenContent, InterfaceFieldsOutOfRangeAreNamed) {
    WriteScene("Badge", R"({"type": "Image", "alphaHitTestMinimumThreshold": 2})");
    EXPECT_THAT(LoadError(), HasSubstr("Badge#Image.alphaHitTestMinimumThreshold: must be 0 to 1"));
    // No SetUp is needed between the two scenes, since WriteScene replaces the whole file and
    // nothing else was changed.
    WriteScene("Ball", R"({"type": "SphereCollider", "radius": -1})");
    EXPECT_THAT(LoadError(), HasSubstr("Ball#SphereCollider.radius: must be 0 to 1e+09"));
}

// The counterpart to the refused levels of the first table. A ContentError here is not caught and
// would fail the test, so loading without complaint is part of what is checked.
TEST_F(BrokenContent, WholeNumbersAtTheEdgesOfTheirRangeAreTaken) {
    for (const char* level : {"1000000000", "0"}) {
        SCOPED_TRACE(level);
        // The same text is written into the scene and compared with the number read back, so no
        // separate expected value is needed.
        WriteScene("G", std::string(R"({"type": "GameManager", "currentLevel": )") + level + "}");
        LoadedContent loaded(folder.path());
        EXPECT_EQ(
            std::to_string(loaded.runtime.scene().FindObjectOfType<GameManager>()->currentLevel),
            level);
    }
}

// The parser and the reader keep no stack of their own per level, so depth cannot crash them.
TEST_F(BrokenContent, DeepNestingIsAnErrorNotACrash) {
    const std::size_t depth = 1'000'000;
    // The brackets are balanced, so this is sound JSON and gets past the parser. The complaint
    // comes from the reader, which finds a list where it expects an object.
    Write("content/colors.json", std::string(depth, '[') + std::string(depth, ']'));
    EXPECT_THAT(LoadError(), HasSubstr("colors.json: top level: expected an object"));
    // Here the brackets are never closed. The opening part is 11 characters long and the brackets
    // add 1,000,000, so the text ends after column 1,000,011 and the fault lies at the column
    // after it.
    Write("content/colors.json", R"({"colors": )" + std::string(depth, '['));
    EXPECT_THAT(LoadError(), HasSubstr("colors.json: line 1, column 1000012: is not valid JSON"));
}

TEST_F(BrokenContent, NastyNamesAreQuotedInOneShortSafeLine) {
    for (const NastyText& nasty : NastyTexts()) {
        SCOPED_TRACE(nasty.name);
        // With the replace handler, bytes that are not valid UTF-8 become the replacement
        // character. The default handler would throw and end the test before the loader was tried.
        const std::string escaped =
            nlohmann::json(nasty.text)
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // As a JSON string the name is read and quoted; as raw bytes the text is not JSON.
        for (const std::string& name : {escaped, "\"" + nasty.text + "\""}) {
            Write("content/shop.json", R"({"_carColorsIndices": [)" + name + "]}");
            const std::string error = LoadError();
            // Which complaint comes depends on the text: an unknown colour when it reads as JSON,
            // a syntax error when it does not. So only the file's name is asked for.
            EXPECT_THAT(error, HasSubstr("shop.json: "));
            // A failure prints just the first 300 characters, as the message under test may be
            // very long.
            EXPECT_TRUE(IsOneSafeLine(error, 600)) << error.substr(0, 300);
        }
    }
}

// Takes the file's characters one by one, blanks and line breaks included, which reading with >>
// would skip. A file that cannot be opened gives an empty text and no error.
std::string Shipped(const std::string& file) {
    std::ifstream in(std::filesystem::path(TARNWICK_ASSETS_DIR) / file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The loader's folder is empty, so whatever loads here came in through UseText. Each file is then
// loaded by itself, in the order its references need: pictures, then the colours that name them,
// then the player who names a colour.
TEST(ContentFromText, OneFileLoadsAloneAndNamesOnlyItemsLoadedBefore) {
    TempDirectory empty;
    MemorySettingsStore settings;
    ContentRegistry content(settings);
    ContentLoader loader(empty.path());
    // The colours name their mask and premium pictures.
    for (const auto& each : std::filesystem::directory_iterator(
             std::filesystem::path(TARNWICK_ASSETS_DIR) / "textures")) {
        const std::string file = "textures/" + each.path().filename().string();
        loader.UseText(file, Shipped(file));
    }
    // The pictures are loaded together under their folder's name, not file by file.
    loader.LoadDataFile("textures", content);
    loader.UseText("content/colors.json", Shipped("content/colors.json"));
    loader.UseText("content/player.json",
                   R"({"playerBalance": 5, "carColorPallete": ["Crimson"]})");
    loader.LoadDataFile("content/colors.json", content);
    loader.LoadDataFile("content/player.json", content);
    // The player's palette holds a pointer to the registry's own Crimson, which exists only
    // because the colours were loaded first.
    EXPECT_EQ(content.player._database.carColorPallete,
              std::vector<ColorSO*>{content.FindColor("Crimson")});
    EXPECT_EQ(content.player._database.playerBalance, 5.0f);

    // Gives the message of a failed load, or an empty text. It works on the same loader and
    // registry throughout, so the colours loaded above can still be found.
    auto errorOf = [&](const char* file) -> std::string {
        try {
            loader.LoadDataFile(file, content);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    };
    // Crimson is found and causes no complaint, so the message is about the sticker colour, the
    // one name that was not loaded.
    loader.UseText("content/shop.json", R"({"_carColorsIndices": ["Crimson"],
                      "_stickerColorsIndices": ["Nope"]})");
    EXPECT_EQ(errorOf("content/shop.json"),
              (empty / "content/shop.json").string() +
                  ": _stickerColorsIndices[0]: no colour named 'Nope'");
    // No text was given for the stickers, so the loader turns to its folder, and the message
    // carries the full path of the file it could not read there.
    EXPECT_EQ(errorOf("content/stickers.json"),
              (empty / "content/stickers.json").string() + ": cannot be read");
    // A scene is refused by LoadDataFile, which is given no runtime to build objects in. The
    // message holds just the name passed in, without the folder.
    EXPECT_EQ(errorOf("scenes/game.json"), "scenes/game.json: is not a data file");
}

// Loads the shipped content twice, once from its folder and once from texts with an otherwise
// empty folder, and compares the two. Apart from one ad id the comparison is by counts, so a newly
// shipped file that is not handed over here tends to show up as a read error or a smaller table.
TEST(ContentFromText, TextsGivenStandInForTheWholeFolder) {
    LoadedContent fromFolder(TARNWICK_ASSETS_DIR);
    TestPlatform world;
    ContentRegistry fromText(world.settings);
    TempDirectory empty;
    ContentLoader loader(empty.path());
    for (const char* file :
         {"content/meshes.json", "content/sprites.json", "content/materials.json",
          "content/animations.json", "content/colors.json", "content/stickers.json",
          "content/shop.json", "content/player.json", "config/ads.json", "content/cars.json",
          "scenes/game.json"}) {
        loader.UseText(file, Shipped(file));
    }
    // The cars are made of prefabs of models, the sprites of pictures, and the scene has parts.
    for (const char* folder : {"prefabs", "scenes/game", "models", "textures"}) {
        // A folder that is not shipped is skipped, because directory_iterator would throw on it.
        if (!std::filesystem::exists(std::filesystem::path(TARNWICK_ASSETS_DIR) / folder)) continue;
        for (const auto& each : std::filesystem::directory_iterator(
                 std::filesystem::path(TARNWICK_ASSETS_DIR) / folder)) {
            const std::string file = std::string(folder) + "/" + each.path().filename().string();
            loader.UseText(file, Shipped(file));
        }
    }
    // Sounds are no texts: the folder keeps its WAV files.
    std::filesystem::copy(std::filesystem::path(TARNWICK_ASSETS_DIR) / "sounds", empty / "sounds");
    // Data comes before scenes, since the objects in a scene refer to cars, materials and other
    // items by name.
    loader.LoadData(fromText);
    Runtime runtime(world.platform);
    loader.LoadScenes(fromText, runtime);
    EXPECT_EQ(fromText.colorCount(), fromFolder.content.colorCount());
    EXPECT_EQ(fromText.carCount(), fromFolder.content.carCount());
    EXPECT_EQ(fromText.shopLists._stickersIndices.size(),
              fromFolder.content.shopLists._stickersIndices.size());
    EXPECT_EQ(AdUnitOf(fromText.ads, "x2").id, AdUnitOf(fromFolder.content.ads, "x2").id);
    EXPECT_EQ(fromText.player._database.stickers.size(),
              fromFolder.content.player._database.stickers.size());
    EXPECT_EQ(fromText.Table<Mesh>().size(), fromFolder.content.Table<Mesh>().size());
    EXPECT_EQ(fromText.Table<Sprite>().size(), fromFolder.content.Table<Sprite>().size());
    EXPECT_EQ(fromText.Table<Material>().size(), fromFolder.content.Table<Material>().size());
    ASSERT_NE(fromText.FindCar("Hatchback"), nullptr);
    // LoadData is given no runtime, so it cannot build a car's template. That the template is
    // found in this runtime's prefab scene shows that LoadScenes filled it in.
    EXPECT_EQ(&fromText.FindCar("Hatchback")->_carTemplate->scene(), &runtime.prefabs());
    EXPECT_EQ(runtime.scene().objectCount(), fromFolder.runtime.scene().objectCount());
}

// A sound that cannot be read, or that the scene names without a file, is one line naming the
// file (and the field that names it); the game plays on with that sound silent.
TEST_F(BrokenContent, SoundsAreTheWavFilesOfTheirFolderAndABrokenOrMissingOneIsSaidAndSilent) {
    // Counted before files are added, so shipping another sound needs no change here. Each file in
    // the folder counts, so it must hold nothing but WAV files.
    const auto shipped = static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder / "sounds"),
                      std::filesystem::directory_iterator()));
    // A copy under a new name: the clip is named after its file without the extension, and its
    // samples must equal those of the original. Of the two added files only the WAV may raise the
    // count.
    std::filesystem::copy_file(folder / "sounds/Right Chest.wav", folder / "sounds/Spare.wav");
    std::ofstream(folder / "sounds/Spare.txt") << "not a sound, and not read";
    {
        LoadedContent loaded(folder.path());
        EXPECT_EQ(loaded.content.Table<AudioClip>().size(), shipped + 1);
        ASSERT_NE(loaded.content.Find<AudioClip>("Spare"), nullptr);
        EXPECT_EQ(loaded.content.Find<AudioClip>("Spare")->samples,
                  loaded.content.Find<AudioClip>("Right Chest")->samples);
        EXPECT_THAT(loaded.content.errors().warnings(), IsEmpty());
    }
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string line;
    };
    // The damage runs in the loop, not while the table is built. SetUp is not called between the
    // cases; they still do not mix, because the second deletes the very file the first one
    // spoiled.
    const Case cases[] = {
        {"a file that is no WAV",
         [&] { std::ofstream(folder / "sounds/Wrong Chest.wav") << "RIFF"; },
         (folder / "sounds/Wrong Chest.wav").string() +
             ": is not a WAV file (it does not start with a RIFF WAVE header); it plays as "
             "silence"},
        {"no file", [&] { std::filesystem::remove(folder / "sounds/Wrong Chest.wav"); },
         (folder / "scenes/game.json").string() +
             ": AudioManager#AudioManager.sounds[1].clip: no sound named 'Wrong Chest' "
             "(sounds/Wrong Chest.wav); it stays silent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        LoadedContent loaded(folder.path());
        // ElementsAre asks for exactly this one line, so a second warning about the same sound
        // would fail as well.
        EXPECT_THAT(loaded.content.errors().warnings(), ElementsAre(c.line));
        // AudioManager::Instance() is given no runtime, so the scope has to be open before it is
        // called.
        Runtime::Scope scope(loaded.runtime);
        loaded.runtime.Load();
        loaded.runtime.Step(1.0f / 60.0f);
        AudioManager* audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        // The sound stays in the list, with nothing to play (the mixer plays no clip without a
        // frame), and playing it is no fault.
        const Sound& wrong = audio->sounds[1];
        // The place in the list is fixed, here and in the expected message as sounds[1]. If the
        // shipped sounds are reordered, this stops the test with a clear reason.
        ASSERT_EQ(wrong.name, "Wrong Chest");
        EXPECT_TRUE(wrong.clip == nullptr || wrong.clip->samples.empty());
        // The silent sound is played first and a good one after it, so the last play recorded
        // shows that the first did no harm. The log must not say "not found", because the sound's
        // name is still in the list.
        audio->Play("Wrong Chest");
        audio->Play("Right Chest");
        EXPECT_EQ(loaded.world.audio.plays().back().clipName, "Right Chest");
        EXPECT_FALSE(loaded.world.log.Contains("not found"));
    }
}

// A picture that cannot be read, or that content names without a file, is one line naming the
// file it was looked for in; a magenta and black checkerboard shows in its place, so the game
// plays on and the fault shows where it is.
TEST_F(BrokenContent, ABrokenOrMissingPictureIsSaidAndAStandInShows) {
    // Two pixels are enough to know the checkerboard: magenta in the corner and black four pixels
    // to the right of it. A picture of a single colour would fail one of the two.
    const auto isTheStandIn = [](const Texture* texture) {
        return texture != nullptr && texture->Pixel(0, 0) == Color(1, 0, 1, 1) &&
               texture->Pixel(4, 0) == Color::black;
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string line;
        std::function<const Texture*(LoadedContent&)> shown;
    };
    // The texture belongs to the loaded content, so the pointer must be used while that content is
    // still alive, as the loop below does.
    const auto lightPool = [](LoadedContent& loaded) {
        return loaded.content.Find<Material>("Spot Light")->GetTexture("_BaseMap");
    };
    const nlohmann::json materials =
        nlohmann::json::parse(std::ifstream(folder / "content/materials.json"))["materials"];
    // The expected message names the material by its position, so the position is looked up and
    // the shipped list may be reordered freely. The search ends only at "Spot Light", so a
    // material of that name has to exist.
    std::size_t lightPoolEntry = 0;
    while (materials[lightPoolEntry]["name"] != "Spot Light")
        ++lightPoolEntry;
    // The first case spoils the picture itself, and the line names the picture's file. In the
    // other two there is no picture to name, so the line gives the file and field that asked for
    // it. The last case also shows that a sprite may be named without an entry of its own: it is
    // looked for as a picture of the same name.
    const Case cases[] = {
        {"a file that is no picture", [&] { Write("textures/Light Pool.png", "not a picture"); },
         (folder / "textures/Light Pool.png").string() +
             ": is not an image (no PNG signature); a stand-in shows in its place",
         lightPool},
        {"no file for a material's picture", [&] { Remove("textures/Light Pool.png"); },
         (folder / "content/materials.json").string() + ": materials[" +
             std::to_string(lightPoolEntry) +
             "].textures._BaseMap: no picture named 'Light Pool' (textures/Light Pool.png); a "
             "stand-in shows in its place",
         lightPool},
        {"no file for an image's sprite",
         [&] { WriteScene("Badge", R"({"type": "Image", "sprite": "@sprites/Badge"})"); },
         (folder / "scenes/game.json").string() +
             ": Badge#Image.sprite: no picture named 'Badge' (textures/Badge.png); a stand-in "
             "shows in its place",
         [](LoadedContent& loaded) {
             return AtPath(loaded.runtime.scene(), "Badge")
                 ->GetComponent<Image>()
                 ->sprite->texture();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings back the picture or the scene that the last case changed. Otherwise its warning
        // would be added to this case's, and the check for a single line would fail.
        SetUp();
        c.damage();
        LoadedContent loaded(folder.path());
        EXPECT_THAT(loaded.content.errors().warnings(), ElementsAre(c.line));
        EXPECT_TRUE(isTheStandIn(c.shown(loaded)));
    }
}

TEST_F(BrokenContent, MissingFileIsNamed) {
    // Deleted directly and not through Remove, as no further case needs the file back.
    std::filesystem::remove(folder / "content/cars.json");
    EXPECT_THAT(LoadError(), HasSubstr("cars.json: cannot be read"));
}

}  // namespace
}  // namespace tarnwick
