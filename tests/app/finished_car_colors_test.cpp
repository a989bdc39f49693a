/*
 * Lets the bot play the shipped game until the first car is sold, copies the settings store out,
 * and starts a second game on that copy to see the car's garage tile drawn in the saved colour.
 * The saved names are looked up in the content's colour lists, and the tile must match the spray
 * colour of the first body name. Hand-made stores then go through the same restart with absent,
 * broken or unusable colour records, where the tile has to stay white and the log empty.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "app/Bot.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/ColorSO.h"
#include "data/FinishedCarColors.h"
#include "economy/CarIconUI.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SettingsSnapshot.h"
#include "platform/ui/Image.h"
#include "support/LoadedContent.h"

namespace tarnwick {
namespace {

bool Names(const ShopListsSO::ColorList& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const ColorSO* color) {
        return color != nullptr && color->name == name;
    });
}

// The shipped game on a store saved before: it starts on the garage screen.
class Restarted {
public:
    // The saved values go in before Load(), so that loading starts from them; the 60 steps then
    // give the garage one second of game time.
    explicit Restarted(const SettingsSnapshot& saved) {
        saved.WriteInto(loaded.world.settings);
        loaded.runtime.Load();
        for (int i = 0; i < 60; ++i)
            loaded.runtime.Step(1.0f / 60.0f);
    }
    // The garage's tile of a car slot.
    CarIconUI* Tile(int carIndex) {
        for (CarIconUI* icon : loaded.runtime.scene().FindObjectsOfType<CarIconUI>()) {
            if (icon->Data() != nullptr && icon->Data()->Index() == carIndex) return icon;
        }
        ADD_FAILURE() << "no tile shows car " << carIndex;
        return nullptr;
    }
    // The colour its picture is drawn in.
    Color TileColor(int carIndex) {
        // Tile() has already reported a missing tile, so a default colour is enough to let the
        // test go on.
        CarIconUI* tile = Tile(carIndex);
        return tile != nullptr ? tile->_previewUI.Get()->color : Color{};
    }
    Color SprayColorOf(const std::string& name) {
        for (const ColorSO* color : loaded.content.shopLists._carColorsIndices) {
            if (color != nullptr && color->name == name) return color->SprayColor;
        }
        ADD_FAILURE() << "no car colour " << name;
        return Color{};
    }

    // Must stay above `scope`: members are built in this order and destroyed in reverse, and the
    // scope refers to this object's runtime.
    LoadedContent loaded{TARNWICK_ASSETS_DIR};
    Runtime::Scope scope{loaded.runtime};
};

TEST(FinishedCarColorsTest, ACarSoldByTheBotShowsInItsColoursAfterARestart) {
    SettingsSnapshot saved;
    {
        LoadedContent first{TARNWICK_ASSETS_DIR};
        Runtime::Scope scope{first.runtime};
        Bot bot{first.runtime, first.world.input, 5};
        first.runtime.Load();
        // Stops at the frame that saves the sale. The bound is about 333 seconds of game time, so
        // a bot that gets stuck fails the assertion below instead of hanging the test.
        for (int frame = 0; frame < 20000 && first.world.settings.GetInt("Car0") != 1; ++frame) {
            bot.Think();
            first.runtime.Step(1.0f / 60.0f);
        }
        ASSERT_EQ(first.world.settings.GetInt("Car0"), 1);
        // The body takes car colours, the sticker's halves sticker colours.
        const std::optional<FinishedCarColors> colors =
            FinishedCarColors::Load(first.world.settings, 0);
        ASSERT_TRUE(colors);
        const ShopListsSO& lists = first.content.shopLists;
        ASSERT_THAT(colors->body,
                    ::testing::SizeIs(::testing::AllOf(::testing::Ge(1u), ::testing::Le(3u))));
        for (const std::string& name : colors->body)
            EXPECT_TRUE(Names(lists._carColorsIndices, name)) << name;
        ASSERT_FALSE(colors->right.empty());
        ASSERT_FALSE(colors->left.empty());
        for (const auto* half : {&colors->right, &colors->left}) {
            for (const std::string& name : *half)
                EXPECT_TRUE(Names(lists._stickerColorsIndices, name)) << name;
        }
        EXPECT_NE(first.content.Table<StickerSO>().Find(colors->sticker), nullptr)
            << colors->sticker;
        // Copied out while the first game still exists; it is gone before the second one is built.
        saved = SettingsSnapshot::Of(first.world.settings);
    }
    Restarted again(saved);
    const FinishedCarColors colors = *FinishedCarColors::Load(again.loaded.world.settings, 0);
    EXPECT_EQ(again.TileColor(0), again.SprayColorOf(colors.body.front()));
    // Were the saved colour itself white, the check above would also pass on a plain picture.
    EXPECT_NE(again.TileColor(0), Color::white);
    // A car not sold yet keeps its plain picture.
    EXPECT_EQ(again.TileColor(1), Color::white);
}

// A store on which the first car was sold, with this under "CarColors0" (nothing: no key, as
// a game saved before the colours were kept).
SettingsSnapshot SoldFirstCar(std::optional<std::string> colors) {
    SettingsSnapshot saved;
    saved.values.push_back({"CurrentCar", SettingsKind::String, 0, 0.0f, "0,-1"});
    saved.values.push_back({"Garage0", SettingsKind::Int, 0, 0.0f, ""});
    saved.values.push_back({"Car0", SettingsKind::Int, 1, 0.0f, ""});
    // No value leaves the key out, while an empty string is stored under it; the two are separate
    // cases.
    if (colors) saved.values.push_back({"CarColors0", SettingsKind::String, 0, 0.0f, *colors});
    return saved;
}

TEST(FinishedCarColorsTest, AMissingOrMalformedSavedValueGivesThePlainPicture) {
    const std::optional<std::string> values[] = {
        std::nullopt,
        "",
        "not json",
        "[1, 2]",
        "{\"body\": \"Ocean\"}",
        "{\"body\": [3]}",
        "{\"body\": [\"Ocean\"], \"sticker\": 7}",
        "{\"body\": [\"No Such Colour\"]}",
        "{\"body\": []}",
        "{\"body\": [\"Ocean\"",
    };
    for (const std::optional<std::string>& value : values) {
        Restarted game(SoldFirstCar(value));
        const std::string shown = value.value_or("(no key)");
        EXPECT_EQ(game.TileColor(0), Color::white) << shown;
        EXPECT_TRUE(game.Tile(0)->_finishedUI.Get()->activeSelf()) << shown;
        EXPECT_TRUE(game.loaded.world.log.lines().empty()) << shown;
    }
    // The same record, well formed, is shown in its colour.
    Restarted game(SoldFirstCar("{\"body\": [\"Ocean\"]}"));
    // Shows that the record's key and shape are right, so the white pictures above come from the
    // faults in the values and not from a record that is never read.
    EXPECT_EQ(game.TileColor(0), game.SprayColorOf("Ocean"));
}

}  // namespace
}  // namespace tarnwick
