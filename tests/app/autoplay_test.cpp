#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/ProgramTest.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The bot plays the real game from a first run, by touches only, until it has sold so many
// cars; what it did is read from the event log, the progress lines and the saved store.
class AutoplayTest : public ProgramTest {
protected:
    std::vector<std::string> Events(const Outcome& outcome) {
        std::vector<std::string> names;
        for (const std::string& line : outcome.lines)
            names.push_back(line.substr(line.find('\t') + 1));
        return names;
    }
    static long Count(const std::vector<std::string>& events, const std::string& name) {
        return std::count(events.begin(), events.end(), name);
    }
    // Whether `road` appears in `events` in its order, other events between.
    static bool InOrder(const std::vector<std::string>& events,
                        const std::vector<std::string>& road) {
        auto at = events.begin();
        for (const std::string& step : road) {
            at = std::find(at, events.end(), step);
            if (at == events.end()) return false;
            ++at;
        }
        return true;
    }
};

const std::vector<std::string> kRoadOfALevel = {"Update Reference Event",
                                                "Reference Updated",
                                                "Gameplay Starting Routine",
                                                "Gameplay Started",
                                                "Finished Spraying Car",
                                                "Picked a Sticker",
                                                "Points Updated",
                                                "Finished Laser Cutting",
                                                "Finished Spraying Right",
                                                "Sticker Right Removed",
                                                "Finished Spraying Left",
                                                "Sticker Left Removed",
                                                "Game Over Routine Is Done",
                                                "Accepted This Offer"};

TEST_F(AutoplayTest, PlaysLevelsFromTheFirstRunAndSellsEachCar) {
    Outcome outcome = Run("--headless --autoplay 3 --log-events --seed 7 --settings s.db");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    const std::vector<std::string> events = Events(outcome);
    EXPECT_EQ(Count(events, "Accepted This Offer"), 3);
    EXPECT_EQ(Count(events, "Game Over Routine Is Done"), 3);
    // The first run's car is the tutorial's, on the house; the bot buys the next two from the
    // garage, the first two of its first garage.
    EXPECT_EQ(Count(events, "Begin Level"), 2);
    std::vector<std::string> threeLevels;
    for (int level = 0; level < 3; ++level)
        threeLevels.insert(threeLevels.end(), kRoadOfALevel.begin(), kRoadOfALevel.end());
    EXPECT_TRUE(InOrder(events, threeLevels));
    EXPECT_TRUE(InOrder(events, {"Accepted This Offer", "Try This Level", "Begin Level",
                                 "Level Is Starting", "Update Reference Event"}));
    EXPECT_THAT(outcome.errors, HasSubstr("level 1: "));
    EXPECT_THAT(outcome.errors, HasSubstr("autoplay: 3 levels, balance "));
    EXPECT_THAT(outcome.errors, Not(HasSubstr("warning")));

    auto store = OpenStore(folder / "s.db");
    EXPECT_EQ(store->GetInt("Car0"), 1);
    EXPECT_EQ(store->GetInt("Car1"), 1);
    EXPECT_FALSE(store->HasKey("Car2"));
    EXPECT_EQ(store->GetString("CurrentCar"), "0,-1");
    EXPECT_GT(store->GetFloat("PlayerBalance"), 0.0f);
}

// Over every car of every garage the bot plays the whole loop: it unlocks each garage, buys from
// the shop (this seed's bot spares coins for it) and plays the treasure room, and all of it is
// saved.
TEST_F(AutoplayTest, EveryCarOfEveryGarageTakesTheBotThroughEveryScreen) {
    Outcome outcome = Run("--headless --autoplay 26 --seed 5 --log-events --settings s.db");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    const std::vector<std::string> events = Events(outcome);
    EXPECT_EQ(Count(events, "Accepted This Offer"), 26);
    EXPECT_EQ(Count(events, "Unlock Garage Successfully"), 4);
    EXPECT_GE(Count(events, "Bought This Color") + Count(events, "Bought This Sticker"), 1);
    EXPECT_TRUE(InOrder(events, {"Open Shop", "Take Me Back To The Garage"}));
    EXPECT_TRUE(InOrder(events, {"Open Treasure Room", "Open Instant Cash",
                                 "Take Me Back To The Garage From Instant Cash"}));
    auto store = OpenStore(folder / "s.db");
    for (int car : {0, 4, 10, 24, 30, 40, 44})
        EXPECT_EQ(store->GetInt("Car" + std::to_string(car)), 1) << "car " << car;
    EXPECT_EQ(store->GetInt("Garage4", -1), 0);
    EXPECT_TRUE(store->HasKey("InstantCashTimer"));
}

// A hundred cars, past the 27th, where the row of five garages used to end: the bot unlocks
// all twenty garages and sells the first cars of the last.
TEST_F(AutoplayTest, AHundredLevelsPlayThrough) {
    Outcome outcome = Run("--headless --autoplay 100 --settings s.db");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_THAT(outcome.errors, HasSubstr("\nlevel 27: "));
    EXPECT_THAT(outcome.errors, HasSubstr("\nautoplay: 100 levels, balance "));
    auto store = OpenStore(folder / "s.db");
    EXPECT_EQ(store->GetInt("Garage19", -1), 0);
    EXPECT_EQ(store->GetInt("Car190"), 1);
    EXPECT_EQ(store->GetString("CurrentCar"), "19,-1");
}

// 171 coins after a 500 sticker: no car within reach. The saved game starts with the cheapest
// car's price, and the bot buys it as a player would.
TEST_F(AutoplayTest, ASavedGameThatStartsStuckPlaysOn) {
    {
        auto store = OpenStore(folder / "s.db");
        store->SetString("CurrentCar", "0,-1");
        store->SetInt("Garage0", 0);
        store->SetInt("Tutorial Done", 1);
        for (int car = 0; car < 4; ++car)
            store->SetInt("Car" + std::to_string(car), 1);
        store->SetFloat("PlayerBalance", 171);
    }
    ASSERT_EQ(Run("--headless --frames 2 --settings s.db").exitCode, 0);
    EXPECT_EQ(OpenStore(folder / "s.db")->GetFloat("PlayerBalance"), 207.0f);

    Outcome outcome = Run("--headless --autoplay 1 --log-events --settings s.db");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_TRUE(InOrder(Events(outcome), {"Load Data Coming", "Try This Level", "Begin Level",
                                          "Accepted This Offer"}));
    EXPECT_EQ(OpenStore(folder / "s.db")->GetInt("Car4"), 1);
}

// Same flags, same run: the bot's choices and the game's draws come from the seed alone.
TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGame) {
    Outcome first = Run("--headless --autoplay 2 --log-events --seed 11 --settings a.db");
    Outcome second = Run("--headless --autoplay 2 --log-events --seed 11 --settings b.db");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(first.lines, second.lines);
    auto a = OpenStore(folder / "a.db");
    auto b = OpenStore(folder / "b.db");
    EXPECT_EQ(a->GetFloat("PlayerBalance"), b->GetFloat("PlayerBalance"));
}

// A second session on the same store goes on where the first stopped: the saved road, and
// the next car rather than the first one again.
TEST_F(AutoplayTest, ASecondSessionGoesOnFromTheSavedGame) {
    ASSERT_EQ(Run("--headless --autoplay 2 --settings s.db").exitCode, 0);
    float balance = OpenStore(folder / "s.db")->GetFloat("PlayerBalance");
    Outcome outcome = Run("--headless --autoplay 1 --log-events --settings s.db");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    const std::vector<std::string> events = Events(outcome);
    EXPECT_EQ(Count(events, "First Game Ever"), 0);
    EXPECT_EQ(events.front(), "Color And Sticker Lists Updated");
    EXPECT_TRUE(InOrder(events, {"Load Data Coming", "Try This Level", "Begin Level"}));
    auto store = OpenStore(folder / "s.db");
    EXPECT_EQ(store->GetInt("Car1"), 1);
    EXPECT_NE(store->GetFloat("PlayerBalance"), balance);
}

}  // namespace
}  // namespace tarnwick
