/*
 * Pins the exact text of the settings keys that SaveManager builds or names, because a value saved
 * under one spelling cannot be found under another.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/SaveManager.h"

namespace tarnwick {
namespace {

struct KeyCase {
    std::string built;
    std::string expected;
};

TEST(SaveManagerTest, CompositeKeysJoinPrefixAndPartsWithNothingBetween) {
    // Numbers and names are appended unchanged: a negative position keeps its minus sign, and the
    // space in Deep Blue stays.
    const KeyCase cases[] = {
        {SaveManager::GarageKey(0), "Garage0"},
        {SaveManager::GarageKey(2), "Garage2"},
        {SaveManager::GarageKey(-1), "Garage-1"},
        {SaveManager::CarKey(12), "Car12"},
        {SaveManager::ColorKey("Red", 3), "ColorRed3"},
        {SaveManager::ColorKey("Deep Blue", 10), "ColorDeep Blue10"},
        {SaveManager::StickerKey("Flame", 1), "StickerFlame1"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

// The spelling in CurretReferenceIndex and the space in Tutorial Done are part of the stored keys.
// Tidying either would lose the values already saved under it.
TEST(SaveManagerTest, SharedKeysKeepTheirStoredNames) {
    EXPECT_EQ(SaveManager::CURRENT_CAR, "CurrentCar");
    EXPECT_EQ(SaveManager::PLAYER_BALANCE, "PlayerBalance");
    EXPECT_EQ(SaveManager::INSTANT_CASH_TIMER, "InstantCashTimer");
    EXPECT_EQ(SaveManager::CURRET_REFERENCE_INDEX, "CurretReferenceIndex");
    EXPECT_EQ(SaveManager::TUTORIAL_DONE, "Tutorial Done");
}

}  // namespace
}  // namespace tarnwick
