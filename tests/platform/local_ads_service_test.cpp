#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>

#include "platform/local/LocalAdsService.h"
#include "platform/services/AdsSettings.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

AdsSettings TwoUnits() {
    AdsSettings settings;
    settings.x2 = {"unit-x2", "Got X2", 1, 2.0f};
    settings.treasureRoom = {"unit-treasure", "Open Treasure Room", 3, 3.0f};
    settings.testDeviceIds = {"device-1"};
    settings.loadDelaySeconds = 0.5f;
    return settings;
}

// Drives the service frame by frame and notes every callback it delivers.
class LocalAdsServiceTest : public ::testing::Test {
protected:
    LocalAdsServiceTest() { Subscribe(); }

    void Subscribe() {
        ads.SetCallbacks({
            [this] { journal.push_back("opened"); },
            [this](const RewardItem& reward) {
                journal.push_back("rewarded " + reward.type + " " +
                                  std::to_string(int(reward.amount)));
            },
            [this] { journal.push_back("closed"); },
            [this](const std::string& error) { journal.push_back("failed " + error); },
        });
    }

    // Loads the unit and polls through the load delay.
    void LoadNow(const std::string& unit) {
        ads.Load(unit);
        ads.Poll(0.5f);
        ASSERT_TRUE(ads.IsLoaded());
    }

    std::vector<std::string> journal;
    LocalAdsService ads{TwoUnits()};
};

TEST_F(LocalAdsServiceTest, LoadEndsOnlyAfterTheLoadDelayHasPassedInPolls) {
    ads.Load("unit-x2");
    EXPECT_FALSE(ads.IsLoaded());
    for (int i = 0; i < 3; ++i) {
        ads.Poll(0.125f);
        EXPECT_FALSE(ads.IsLoaded()) << "after poll " << i + 1;
    }
    ads.Poll(0.125f);
    EXPECT_TRUE(ads.IsLoaded());
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LocalAdsServiceTest, InitializeCompletesInsidePollAndKeepsTheConfiguration) {
    int completions = 0;
    ads.Initialize([&] { ++completions; });
    ads.SetRequestConfiguration({{"device-1", "device-2"}});
    EXPECT_EQ(completions, 0);
    ads.Poll(0.0f);
    ads.Poll(0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(ads.initialized());
    EXPECT_THAT(ads.requestConfiguration().testDeviceIds, ElementsAre("device-1", "device-2"));
}

TEST_F(LocalAdsServiceTest, ShownVideoOpensAtTheNextPollThenRewardsAndClosesAfterItsLength) {
    LoadNow("unit-x2");
    ads.Show();
    EXPECT_TRUE(ads.IsPlaying());
    EXPECT_FALSE(ads.IsLoaded());
    EXPECT_THAT(journal, IsEmpty());

    ads.Poll(0.5f);
    EXPECT_THAT(journal, ElementsAre("opened"));
    EXPECT_EQ(ads.PlayingUnit(), "unit-x2");
    EXPECT_FLOAT_EQ(ads.SecondsLeft(), 1.5f);

    ads.Poll(1.0f);
    EXPECT_THAT(journal, ElementsAre("opened"));
    EXPECT_FLOAT_EQ(ads.SecondsLeft(), 0.5f);

    ads.Poll(0.5f);
    EXPECT_THAT(journal, ElementsAre("opened", "rewarded Got X2 1", "closed"));
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_EQ(ads.PlayingUnit(), "");

    ads.Poll(10.0f);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(LocalAdsServiceTest, ClosingEarlyGivesClosedWithoutTheReward) {
    LoadNow("unit-treasure");
    ads.Show();
    ads.Poll(1.0f);
    ads.CloseEarly();
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_THAT(journal, ElementsAre("opened"));

    ads.Poll(0.0f);
    ads.Poll(5.0f);
    EXPECT_THAT(journal, ElementsAre("opened", "closed"));
}

TEST_F(LocalAdsServiceTest, TheOneVideoObjectHoldsOnlyTheLatestLoad) {
    EXPECT_EQ(&ads.Rewarded(), &ads.Rewarded());
    LoadNow("unit-x2");
    ads.Load("unit-treasure");
    EXPECT_FALSE(ads.IsLoaded());
    ads.Show();
    EXPECT_FALSE(ads.IsPlaying());

    ads.Poll(0.5f);
    ads.Show();
    EXPECT_EQ(ads.PlayingUnit(), "unit-treasure");
    ads.Poll(3.0f);
    EXPECT_THAT(journal, ElementsAre("opened", "rewarded Open Treasure Room 3", "closed"));
}

TEST_F(LocalAdsServiceTest, ShowWithNothingLoadedOrWhilePlayingDoesNothing) {
    ads.Show();
    ads.Poll(5.0f);
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_THAT(journal, IsEmpty());

    LoadNow("unit-x2");
    ads.Show();
    ads.Load("unit-treasure");
    ads.Poll(0.5f);
    ads.Show();  // a second video cannot start over the playing one
    EXPECT_EQ(ads.PlayingUnit(), "unit-x2");
    EXPECT_TRUE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, LoadsToldToFailEndWithFailedAfterTheDelay) {
    ads.SetFailLoads(true);
    ads.Load("unit-x2");
    ads.Poll(0.25f);
    EXPECT_THAT(journal, IsEmpty());
    ads.Poll(0.25f);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_THAT(journal[0], StartsWith("failed "));
    EXPECT_THAT(journal[0], HasSubstr("fail loads"));
    EXPECT_FALSE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, UnknownUnitFailsToLoadNamingTheUnit) {
    ads.Load("no-such-unit");
    ads.Poll(0.5f);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_THAT(journal[0], HasSubstr("\"no-such-unit\""));
    EXPECT_FALSE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, WorkStartedByAHandlerWaitsForTheNextPoll) {
    LoadNow("unit-x2");
    ads.SetCallbacks({{},
                      {},
                      [this] {
                          journal.push_back("closed");
                          ads.Load("unit-treasure");
                      },
                      {}});
    ads.Show();
    ads.Poll(2.0f);
    EXPECT_THAT(journal, ElementsAre("closed"));
    EXPECT_FALSE(ads.IsLoaded());
    ads.Poll(0.5f);
    EXPECT_TRUE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, AHandlerMayReplaceTheCallbacksWhileOneIsRunning) {
    LoadNow("unit-x2");
    ads.SetCallbacks({[this] {
                          ads.SetCallbacks({});
                          journal.push_back("opened");
                      },
                      {},
                      {},
                      {}});
    ads.Show();
    ads.Poll(2.0f);
    EXPECT_THAT(journal, ElementsAre("opened"));
}

// Settings files: the shipped one, and broken ones that must give one clear line.
class AdsSettingsFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(file) << text;
        return file;
    }
    void TearDown() override { std::filesystem::remove(file); }

    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("tarnwick-ads-" + std::to_string(::getpid()) + ".json");
};

TEST_F(AdsSettingsFileTest, ShippedSettingsGiveTheTwoRewardTypesTheGameListensTo) {
    const auto loaded =
        LoadAdsSettings(std::filesystem::path(TARNWICK_ASSETS_DIR) / "config/ads.json");
    ASSERT_TRUE(loaded) << loaded.error;
    const AdsSettings& settings = *loaded.settings;
    EXPECT_EQ(settings.x2.rewardType, "Got X2");
    EXPECT_EQ(settings.treasureRoom.rewardType, "Open Treasure Room");
    EXPECT_NE(settings.x2.id, settings.treasureRoom.id);
    EXPECT_EQ(settings.testDeviceIds.size(), 1u);
    EXPECT_FLOAT_EQ(settings.x2.videoSeconds, 5.0f);
    EXPECT_FLOAT_EQ(settings.loadDelaySeconds, 0.5f);
    EXPECT_FALSE(settings.failLoads);
    EXPECT_EQ(settings.FindUnit(settings.treasureRoom.id), &settings.treasureRoom);
    EXPECT_EQ(settings.FindUnit("elsewhere"), nullptr);
}

const char* const kGoodUnits = R"("units": {
    "x2": {"id": "a", "rewardType": "Got X2", "rewardAmount": 1, "videoSeconds": 5},
    "treasureRoom": {"id": "b", "rewardType": "Open Treasure Room", "rewardAmount": 2, "videoSeconds": 4}})";

std::string WithUnits(const std::string& rest) {
    return std::string("{") + kGoodUnits + rest + "}";
}

TEST_F(AdsSettingsFileTest, CompleteFileIsReadFieldByField) {
    const auto loaded = LoadAdsSettings(Write(WithUnits(
        R"(, "testDeviceIds": ["d1", "d2"], "loadDelaySeconds": 0.25, "failLoads": true)")));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.settings->treasureRoom.id, "b");
    EXPECT_DOUBLE_EQ(loaded.settings->treasureRoom.rewardAmount, 2.0);
    EXPECT_FLOAT_EQ(loaded.settings->treasureRoom.videoSeconds, 4.0f);
    EXPECT_THAT(loaded.settings->testDeviceIds, ElementsAre("d1", "d2"));
    EXPECT_FLOAT_EQ(loaded.settings->loadDelaySeconds, 0.25f);
    EXPECT_TRUE(loaded.settings->failLoads);
}

struct BrokenFile {
    std::string text;
    std::string expected;
};

const BrokenFile kBrokenFiles[] = {
    {R"({"units": {"x2": {}}})", "units.x2.id: missing"},
    {R"({"units": {"x2": {"id": "a", "rewardType": 7}}})",
     "units.x2.rewardType: expected a non-empty string"},
    {R"({"units": []})", "units: expected an object"},
    {WithUnits(R"(, "testDeviceIds": ["d", 3])"), "testDeviceIds[1]: expected a string"},
    {WithUnits(R"(, "testDeviceIds": "d")"), "testDeviceIds: expected a list of strings"},
    {WithUnits(R"(, "testDeviceIds": [], "loadDelaySeconds": "0.5")"),
     "loadDelaySeconds: expected a number"},
    {WithUnits(R"(, "testDeviceIds": [], "loadDelaySeconds": 1e300)"),
     "loadDelaySeconds: expected a number"},
    {WithUnits(R"(, "testDeviceIds": [], "loadDelaySeconds": 0.5, "failLoads": 1)"),
     "failLoads: expected true or false"},
    {WithUnits(R"(, "testDeviceIds": [], "loadDelaySeconds": 0.5)"), "failLoads: missing"},
    {R"({"units": {"x2": {"id": "a", "rewardType": "t", "rewardAmount": 1, "videoSeconds": -1}}})",
     "units.x2.videoSeconds: expected a number of seconds"},
    {R"({"units": {"x2": {"id": "a", "rewardType": "t", "rewardAmount": -2, "videoSeconds": 1}}})",
     "units.x2.rewardAmount: expected a number of at least 0"},
    {R"({"units": {"x2": {"id": "a", "rewardType": "t", "rewardAmount": 1, "videoSeconds": 1},
                   "treasureRoom": {"id": "a", "rewardType": "u", "rewardAmount": 1, "videoSeconds": 1}}})",
     "units.treasureRoom.id: expected an id other than that of units.x2"},
    {R"({"units": {"x2": )", "not valid JSON: parse error at line 1"},
    {R"([1, 2])", "expected a JSON object at the top level"},
};

TEST_F(AdsSettingsFileTest, BrokenFileGivesOneLineNamingTheFileAndField) {
    for (const BrokenFile& broken : kBrokenFiles) {
        SCOPED_TRACE(broken.text);
        const auto loaded = LoadAdsSettings(Write(broken.text));
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(loaded.settings.has_value());
        EXPECT_THAT(loaded.error, StartsWith(file.string() + ": "));
        EXPECT_THAT(loaded.error, HasSubstr(broken.expected));
        EXPECT_EQ(loaded.error.find('\n'), std::string::npos);
    }
}

TEST_F(AdsSettingsFileTest, MissingFileOrFolderSaysItCannotBeOpened) {
    const std::filesystem::path unreadable[] = {file.string() + ".absent",
                                                std::filesystem::temp_directory_path()};
    for (const auto& path : unreadable) {
        const auto loaded = LoadAdsSettings(path);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(loaded.error, path.string() + ": cannot be opened");
    }
}

}  // namespace
}  // namespace tarnwick
