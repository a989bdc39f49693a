#include <gtest/gtest.h>

#include "app/Bot.h"
#include "support/ShippedTreasureRoom.h"

namespace tarnwick {
namespace {

constexpr int kGames = 8;

// The bot in the shipped treasure room, a game a day: it picks by touching the screen where a
// chest is drawn, and follows the glow to the coins far more often than a blind pick would.
class BotTreasureRoomTest : public ShippedTreasureRoom {
protected:
    // The scripted ads service plays along: loads complete, videos are watched to the end.
    void ServeAds() {
        if (world.ads.IsLoading()) world.ads.CompleteLoad();
        if (world.ads.IsPlaying()) world.ads.FinishVideo(true);
    }

    Bot bot{runtime, world.input, 3};
};

TEST_F(BotTreasureRoomTest, PicksByTouchWhereAChestIsDrawnAndMostlyFindsTheCoins) {
    StartOnTheGarageScreen();
    int found = 0;
    for (int game = 0; game < kGames; ++game) {
        SCOPED_TRACE(game);
        OpenTheRoom();
        const TreasureChest* coins = &CoinChest();
        const TreasureChest* touched = nullptr;
        for (int frame = 0; frame < 600 && stage() == Stage::WaitingForTap; ++frame) {
            bot.Think();
            Step();
            if (runtime.input().pointerDown) touched = ChestUnder(runtime.input().pointerPosition);
        }
        ASSERT_EQ(stage(), Stage::Revealing);
        ASSERT_NE(touched, nullptr);
        EXPECT_EQ(Game()._currentChest.Get(), touched);
        found += touched == coins;
        for (int frame = 0; frame < 3000 && stage() != Stage::Hidden; ++frame) {
            ServeAds();
            bot.Think();
            Step();
        }
        ASSERT_EQ(stage(), Stage::Hidden);
        world.clock.AdvanceSeconds(24 * 3600);
        ServeAds();
        Step(60);
    }
    // Three picks in four follow the glow; a blind pick would find the coins one time in three.
    EXPECT_GE(found, kGames * 5 / 8);
}

}  // namespace
}  // namespace tarnwick
