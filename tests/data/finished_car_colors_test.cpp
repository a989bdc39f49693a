/*
 * Checks that a car's painted colours survive a round trip through Save and Load, and that Parse
 * tells an incomplete record from a malformed one.
 */
#include <gmock/gmock.h>

#include "data/FinishedCarColors.h"
#include "testing/MemorySettingsStore.h"

namespace tarnwick {
namespace {

TEST(FinishedCarColorsRecordTest, ComesBackFromTheStoreAsItWasSaved) {
    // The name with quotation marks inside it checks that text is escaped on saving and restored
    // on loading.
    const FinishedCarColors painted{
        {"Ocean", "Racing Green"}, "Flame", {"Snow"}, {"Coal", "Gold \"Rush\""}};
    MemorySettingsStore settings;
    painted.Save(settings, 7);
    EXPECT_TRUE(settings.HasKey("CarColors7"));
    EXPECT_EQ(FinishedCarColors::Load(settings, 7), painted);
    // Beside the key that marks the car sold, which keeps its own meaning.
    EXPECT_FALSE(settings.HasKey("Car7"));
    // An index that was never saved gives no record at all, which differs from a record with empty
    // fields.
    EXPECT_EQ(FinishedCarColors::Load(settings, 8), std::nullopt);
}

TEST(FinishedCarColorsRecordTest, AFieldLeftOutIsEmptyAndOneOfAnotherTypeRefusesTheRecord) {
    EXPECT_EQ(FinishedCarColors::Parse("{}"), FinishedCarColors{});
    EXPECT_EQ(FinishedCarColors::Parse("{\"sticker\": \"Star\"}")->sticker, "Star");
    // One bad field refuses the whole record, as does a null inside a list. The last text lacks
    // its closing brace.
    for (const char* text : {"", "null", "[]", "{\"left\": {}}", "{\"right\": [null]}",
                             "{\"sticker\": [\"Star\"]}", "{\"body\": [\"Ocean\"]"})
        EXPECT_EQ(FinishedCarColors::Parse(text), std::nullopt) << text;
}

}  // namespace
}  // namespace tarnwick
