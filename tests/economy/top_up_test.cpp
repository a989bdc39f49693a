#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "economy/TopUpNotice.h"
#include "platform/ui/Image.h"
#include "support/GarageScreenTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The garage screen with its top-up notice beside the balance, and the level's notice on a
// canvas of its own, hidden until a level shows it. Garage 1 sells cars at 100, 150 and 225
// (saved as sold under "Car0" to "Car2"), garage 2 at 200, 300 and 450 ("Car10" to "Car12"),
// garage 3 at 400, 600 and 900; the next garages cost 337 and 675.
class TopUpTest : public GarageScreenTest {
protected:
    TopUpTest() {
        garageNotice = &BuildNotice(*screen, true);
        level = &MakeCanvas("Level Balance", 2);
        levelNotice = &BuildNotice(*level, false);
        level->SetActive(false);
    }

    TopUpNotice& BuildNotice(GameObject& parent, bool betweenCarsOnly) {
        GameObject& root = Create("Top Up Notice", &parent.transform());
        Place(root, 500, 1780, 540, 110);
        GameObject& panel = Create("Panel", &root.transform());
        Place(panel, 0, 0, 540, 110);
        panel.AddComponent<Image>();
        auto& notice = root.AddComponent<TopUpNotice>();
        notice._playerContainer = &store;
        notice._panel = &panel;
        notice._amountUI = &Line("Amount", panel, 55);
        notice._reasonUI = &Line("Reason", panel, 0);
        notice._seconds = 4;
        notice._betweenCarsOnly = betweenCarsOnly;
        notice._amountText = "+{coins} FREE COINS";
        notice._lowBalanceReason = "You were running low";
        notice._nextCarReason = "Enough for your next car";
        notice._nextGarageReason = "Enough for the next garage";
        return notice;
    }

    Text& Line(const std::string& name, GameObject& panel, float y) {
        GameObject& object = Create(name, &panel.transform());
        Place(object, 0, y, 540, 55);
        return object.AddComponent<Text>();
    }

    // What the notice says, its two lines; nothing while it is hidden.
    static std::string Said(const TopUpNotice& notice) {
        if (!notice._panel->activeInHierarchy()) return "";
        return notice._amountUI->text + " / " + notice._reasonUI->text;
    }

    // The screen flow brings the screen back after a sale, the shop or the treasure room.
    void ComeBack() {
        screen->SetActive(false);
        screen->SetActive(true);
        Step();
    }

    std::vector<std::string> BalanceWrites() const {
        std::vector<std::string> written;
        for (const SettingsWrite& write : world.settings.writes())
            if (write.key == "PlayerBalance") written.push_back(write.value);
        return written;
    }

    Color NextGarageColour() const { return nextGarage->gameObject().GetComponent<Image>()->color; }

    TopUpNotice* garageNotice = nullptr;
    GameObject* level = nullptr;
    TopUpNotice* levelNotice = nullptr;
};

TEST_F(TopUpTest, BackOnTheScreenABalanceThatBuysNoCarReachesTheCheapestOnceAndSaysSo) {
    world.settings.SetInt("Car0", 1);  // 100 sold: 150 is the cheapest left
    HaveCoins(120);
    StartFirstGame();
    world.settings.ClearWrites();

    ComeBack();
    EXPECT_EQ(store.PlayerBalance(), 150.0f);
    EXPECT_THAT(BalanceWrites(), ElementsAre("150"));
    EXPECT_EQ(TextOf(display->_playerCashBalanceUI), "150");
    EXPECT_EQ(Icon(1)._priceBackground->color, CarIconUI::kAffordable);
    EXPECT_EQ(Said(*garageNotice), "+30 FREE COINS / Enough for your next car");
    EXPECT_EQ(Said(*levelNotice), "");

    Step(230);  // 3.8 s
    EXPECT_NE(Said(*garageNotice), "");
    Step(20);
    EXPECT_EQ(Said(*garageNotice), "");
    // Shown again, or its garage shown again: the balance affords a car, and nothing is written.
    ComeBack();
    store.SetCurrentGarage(garages->_garages[0]);
    Step();
    EXPECT_THAT(BalanceWrites(), ElementsAre("150"));
    EXPECT_EQ(Said(*garageNotice), "");
}

TEST_F(TopUpTest, ABalanceExactlyAtTheCheapestPriceIsLeftAlone) {
    world.settings.SetInt("Car0", 1);
    HaveCoins(150);
    StartFirstGame();
    world.settings.ClearWrites();
    ComeBack();
    EXPECT_EQ(store.PlayerBalance(), 150.0f);
    EXPECT_THAT(BalanceWrites(), IsEmpty());
    EXPECT_EQ(Icon(1)._priceBackground->color, CarIconUI::kAffordable);
    EXPECT_EQ(Said(*garageNotice), "");
}

// The next garage bought with every coin: the low-balance rule gives 200 at the payment, and
// once garage 3 is open, the rest of its first car's 400.
TEST_F(TopUpTest, AGarageBoughtWithTooLittleLeftForItsCarsReachesItsFirstCar) {
    for (const char* sold : {"Car0", "Car1", "Car2", "Car10", "Car11", "Car12"})
        world.settings.SetInt(sold, 1);
    HaveCoins(500);
    StartFirstGame();
    garage(1).SetLocked(false);
    world.settings.ClearWrites();
    store.SetCurrentGarage(garages->_garages[1]);
    Step();
    EXPECT_EQ(store.PlayerBalance(), 675.0f);
    EXPECT_EQ(Said(*garageNotice), "+175 FREE COINS / Enough for the next garage");

    Tap(*nextGarage);
    EXPECT_EQ(TextOf(display->_garageTitleUI), "GARAGE 3");
    EXPECT_EQ(store.PlayerBalance(), 400.0f);
    EXPECT_THAT(BalanceWrites(), ElementsAre("675", "200", "400"));
    EXPECT_EQ(Icon(0)._priceBackground->color, CarIconUI::kAffordable);
    EXPECT_EQ(Said(*garageNotice), "+400 FREE COINS / Enough for your next car");
}

// The car bought with 150 leaves 50, topped up to 250 as it starts: the garage screen shrinks
// away without a word, and the level's notice says it once the level shows it.
TEST_F(TopUpTest, ATopUpPaidWithACarIsSaidInTheLevelAndNothingIsGivenDuringIt) {
    HaveCoins(150);
    StartFirstGame();
    Tap(Icon(0));
    EXPECT_EQ(store.PlayerBalance(), 250.0f);
    EXPECT_EQ(Said(*garageNotice), "");
    level->SetActive(true);
    Step();
    EXPECT_EQ(Said(*levelNotice), "+200 FREE COINS / You were running low");
    Step(30);
    EXPECT_FALSE(screen->activeSelf());

    HaveCoins(20);  // short of every car, but one is in progress
    world.settings.ClearWrites();
    display->Initialize();
    EXPECT_EQ(store.PlayerBalance(), 20.0f);
    EXPECT_THAT(BalanceWrites(), IsEmpty());
}

// Coloured as a car's price is, and again the moment the balance moves.
TEST_F(TopUpTest, TheNextGarageButtonShowsWhetherTheBalanceReachesItsPrice) {
    HaveCoins(1000);
    StartFirstGame();
    struct Case {
        float balance;
        Color expected;
    };
    for (const Case& c : {Case{120, CarIconUI::kFar}, Case{300, CarIconUI::kClose},
                          Case{337, CarIconUI::kAffordable}, Case{150, CarIconUI::kFar}}) {
        SCOPED_TRACE(c.balance);
        HaveCoins(c.balance);
        EXPECT_EQ(NextGarageColour(), c.expected);
    }
    // Short of it, a tap asks and the wallet refuses.
    recorder.events.clear();
    Tap(*nextGarage);
    EXPECT_THAT(recorder.events, ElementsAre("Try This Garage"));
    EXPECT_EQ(store.CurrentGarage().get(), &garage(0));
}

TEST_F(TopUpTest, ANoticeWithoutAStoreSaysSoOnceAndShowsNothing) {
    garageNotice->_playerContainer = nullptr;
    HaveCoins(60);
    StartFirstGame();
    ComeBack();
    ComeBack();
    EXPECT_EQ(Said(*garageNotice), "");
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("TopUpNotice Top Up Notice: no player data store"));
}

}  // namespace
}  // namespace tarnwick
