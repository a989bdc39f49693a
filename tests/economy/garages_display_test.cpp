/*
 * Drives the garage screen in a simulated game: taps, coins and frames go in, and the tests read
 * back texts, panels, icon colours, saved settings and recorded events. What the icons should show
 * is set up before StartFirstGame, because they take their colours when they are shown, not when
 * the balance changes. A tap on a car or on the next garage first announces the attempt; if the
 * balance covers the price, the store's balance and its current car or garage change and the
 * screen follows. Where events are compared, the recorder is cleared after the start, so startup
 * events do not count.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/services/AdsSettings.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "services/AdManager.h"
#include "support/GarageScreenTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GaragesDisplayTest : public GarageScreenTest {
protected:
    // Hidden icons are skipped, so comparing the list checks the number of visible cars and their
    // slot order as well as the prices.
    std::vector<std::string> Prices() {
        std::vector<std::string> prices;
        for (const Ref<CarIconUI>& icon : display->_carsTemplatesUI) {
            if (Shown(icon.Get())) prices.push_back(TextOf(icon->_priceUI));
        }
        return prices;
    }

    // Which of the title, arrows and panels show.
    struct Screen {
        std::string title;
        bool left, right, cars, locked, comingSoon, nextGarage;
        std::string nextGaragePrice;
    };
    // The values follow the field order of Screen. Six bools stand side by side, so two in the
    // wrong order would still compile.
    Screen Seen() {
        return {TextOf(display->_garageTitleUI),
                Shown(leftArrow),
                Shown(rightArrow),
                Shown(display->_carsParent.Get()),
                Shown(display->_lockedParent.Get()),
                Shown(display->_comingsoonParent.Get()),
                Shown(nextGarage),
                TextOf(display->_nextGaragePriceUI)};
    }
    // Compares field by field, so a failure names the part of the screen that differs.
    static void ExpectScreen(const Screen& seen, const Screen& expected) {
        EXPECT_EQ(seen.title, expected.title);
        EXPECT_EQ(seen.left, expected.left) << "left arrow";
        EXPECT_EQ(seen.right, expected.right) << "right arrow";
        EXPECT_EQ(seen.cars, expected.cars) << "car panel";
        EXPECT_EQ(seen.locked, expected.locked) << "locked panel";
        EXPECT_EQ(seen.comingSoon, expected.comingSoon) << "coming-soon panel";
        EXPECT_EQ(seen.nextGarage, expected.nextGarage) << "next-garage button";
        EXPECT_EQ(seen.nextGaragePrice, expected.nextGaragePrice);
    }

    // Not the opposite of RaycastersOff: with one raycaster on and the other off, both helpers
    // return false. Expecting either one to be true therefore demands that the two agree.
    bool RaycastersOn() const { return garageRaycaster->enabled() && shopRaycaster->enabled(); }
    bool RaycastersOff() const { return !garageRaycaster->enabled() && !shopRaycaster->enabled(); }
};

TEST_F(GaragesDisplayTest, TheFirstGarageShowsItsCarsAndSellsTheNextGarage) {
    HaveCoins(1000);
    StartFirstGame();
    // Prices grow by half from car to car: 100, 150, 225. The next garage continues the row, 225 *
    // 1.5 = 337.5, shown as 337.
    ExpectScreen(Seen(), {"GARAGE 1", false, true, true, false, false, true, "337"});
    EXPECT_THAT(Prices(), ElementsAre("100", "150", "225"));
    EXPECT_EQ(Icon(0)._previewUI->sprite, &hatchback);
    EXPECT_EQ(Icon(1)._previewUI->sprite, &coupe);
    EXPECT_EQ(Icon(2)._previewUI->sprite, &hatchback);
    EXPECT_EQ(TextOf(display->_playerCashBalanceUI), "1K");
}

TEST_F(GaragesDisplayTest, TheArrowsWalkTheRowToTheComingSoonGarageAndBack) {
    StartFirstGame();
    // Garage 2 is locked: it shows its locked panel and saves its lock state.
    Tap(*rightArrow);
    ExpectScreen(Seen(), {"GARAGE 2", true, true, false, true, false, false, ""});
    // The key counts from 0, so Garage1 is the second garage. The fallback 0 differs from the
    // expected -1, which proves that the lock state was really written.
    EXPECT_EQ(world.settings.GetInt("Garage1", 0), -1);
    // One tap has already been made, so four more reach index 5, the sixth garage.
    for (int i = 0; i < 4; ++i)
        Tap(*rightArrow);
    ExpectScreen(Seen(), {"GARAGE 6", true, false, false, false, true, false, ""});
    EXPECT_EQ(store.CurrentGarage().get(), &garage(5));
    // No garage past the last one: the hidden arrow's call changes nothing.
    display->NextGarage();
    EXPECT_EQ(store.CurrentGarage().get(), &garage(5));

    for (int i = 0; i < 5; ++i)
        Tap(*leftArrow);
    ExpectScreen(Seen(), {"GARAGE 1", false, true, true, false, false, true, "337"});
    // The same check at the other end: the left arrow is hidden at the first garage, so the method
    // is called directly.
    display->PreviousGarage();
    EXPECT_EQ(store.CurrentGarage().get(), &garage(0));
}

// The shortfall is the difference truncated towards zero; "close" means three quarters of the
// balance would cover it.
TEST_F(GaragesDisplayTest, PricesAreColouredByWhatTheBalanceAffords) {
    struct Case {
        float balance, price;
        Color expected;
    };
    // With 1000 coins the limit for close is a shortfall of 750, not included: 1749 lacks 749 and
    // is close, 1750 lacks 750 and is far. 99.5 for 100 lacks 0.5, which truncates to 0 and counts
    // as affordable.
    const Case cases[] = {
        {1000, 900, CarIconUI::kAffordable},  {1000, 1000, CarIconUI::kAffordable},
        {1000, 1500, CarIconUI::kClose},      {1000, 1749, CarIconUI::kClose},
        {1000, 1750, CarIconUI::kFar},        {1000, 2500, CarIconUI::kFar},
        {99.5f, 100, CarIconUI::kAffordable}, {0, 100, CarIconUI::kFar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " for " << c.price);
        EXPECT_EQ(CarIconUI::AffordabilityColor(c.balance, c.price), c.expected);
    }

    // On the screen, against 100 coins: 100 affordable, 150 close, 225 far.
    HaveCoins(100);
    // The shortfalls against 100 coins are 0, 50 and 125, and the limit is 75, so the three icons
    // show one colour each.
    StartFirstGame();
    EXPECT_EQ(Icon(0)._priceBackground->color, CarIconUI::kAffordable);
    EXPECT_EQ(Icon(1)._priceBackground->color, CarIconUI::kClose);
    EXPECT_EQ(Icon(2)._priceBackground->color, CarIconUI::kFar);
    // A new balance is written at once, but the icons are recoloured only when next shown.
    HaveCoins(1000);
    EXPECT_EQ(TextOf(display->_playerCashBalanceUI), "1K");
    EXPECT_EQ(Icon(2)._priceBackground->color, CarIconUI::kFar);
    display->Initialize();
    EXPECT_EQ(Icon(2)._priceBackground->color, CarIconUI::kAffordable);
}

TEST_F(GaragesDisplayTest, AFinishedCarShowsItsMarkAndCannotBeStarted) {
    // Car1 is index 1 of the first garage, the second slot.
    world.settings.SetInt("Car1", 1);
    world.settings.SetInt("Car2", 2);  // only 1 means finished
    HaveCoins(1000);
    StartFirstGame();
    CarIconUI& finished = Icon(1);
    EXPECT_TRUE(Shown(finished._finishedUI.Get()));
    EXPECT_FALSE(Shown(finished._priceBackground.Get()));
    EXPECT_FALSE(finished._button->interactable);
    EXPECT_TRUE(finished.Data()->Finished());
    EXPECT_FALSE(Shown(Icon(2)._finishedUI.Get()));
    EXPECT_TRUE(Icon(2)._button->interactable);

    recorder.events.clear();
    Tap(finished);
    // Not even the attempt is announced, unlike a tap on a car that is merely too expensive.
    EXPECT_THAT(recorder.events, IsEmpty());
}

TEST_F(GaragesDisplayTest, TappingAnAffordableCarPaysStartsTheLevelAndShrinksTheScreenAway) {
    HaveCoins(300);
    StartFirstGame();
    recorder.events.clear();
    Tap(Icon(0));
    EXPECT_THAT(recorder.events,
                ElementsAre("CarData:Try This Level", "CarData:Begin Level",
                            "LevelReference:Current LevelReference", "CarData:Level Is Starting"));
    // 300 coins less the price of 100.
    EXPECT_EQ(store.PlayerBalance(), 200.0f);
    EXPECT_EQ(TextOf(display->_playerCashBalanceUI), "200");
    EXPECT_EQ(store.CurrentCar(), garage(0).CarDataObject(0));
    EXPECT_EQ(world.settings.GetString("CurrentCar"), "0,0");
    EXPECT_EQ(display->_currentcarIcon.Get(), &Icon(0));
    // Touches are off as soon as the tap has been handled, before the screen has finished
    // shrinking, and come back once it is gone.
    EXPECT_TRUE(RaycastersOff());
    Step(30);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(RaycastersOn());
}

TEST_F(GaragesDisplayTest, TappingACarThatCostsMoreThanTheBalanceChangesNothing) {
    HaveCoins(120);
    StartFirstGame();
    recorder.events.clear();
    Tap(Icon(1));
    // The attempt is announced, but 120 coins do not cover 150, so none of the events that follow
    // a payment appear.
    EXPECT_THAT(recorder.events, ElementsAre("CarData:Try This Level"));
    EXPECT_EQ(store.PlayerBalance(), 120.0f);
    EXPECT_EQ(store.CurrentCar(), nullptr);
    // Longer than the 22 frames a shrink takes, so a screen that had wrongly begun to hide would
    // be gone by now.
    Step(30);
    EXPECT_TRUE(screen->activeSelf());
}

// The step is per frame: from full size at 0.08 a frame the screen needs 22 frames (the
// distance of the three axes, root 3, over 0.08), whatever the frame time.
TEST_F(GaragesDisplayTest, TheScreenVanishesIn22FramesAndGrowsBackIn22) {
    StartFirstGame();
    display->HideGarage();
    EXPECT_TRUE(RaycastersOff());
    // 21 frames of 0.08 cover 1.68 of the distance of about 1.73, so a scale of zero here means
    // that one step was already taken in the HideGarage call. The long frame time of 0.5 must make
    // no difference.
    Step(21, 0.5f);
    EXPECT_EQ(screen->transform().localScale(), Vector3::zero);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(RaycastersOff());
    // The animation ends one frame after the scale arrives: this frame deactivates the screen and
    // gives touches back.
    Step();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(RaycastersOn());

    // The screen flow brings it back: activated, then shown.
    screen->SetActive(true);
    display->ShowGarage();
    EXPECT_TRUE(RaycastersOff());
    Step(21);
    EXPECT_EQ(screen->transform().localScale(), Vector3::one);
    EXPECT_TRUE(RaycastersOff());
    Step();
    EXPECT_TRUE(RaycastersOn());
    EXPECT_EQ(TextOf(display->_garageTitleUI), "GARAGE 1");
}

TEST_F(GaragesDisplayTest, ADeactivationInTheMiddleOfTheAnimationLeavesTouchesOn) {
    StartFirstGame();
    display->HideGarage();
    // Five frames in, the end of the animation, which would turn the raycasters back on, is still
    // ahead. The deactivation has to do it instead, or touches would stay off.
    Step(5);
    screen->SetActive(false);
    EXPECT_TRUE(RaycastersOn());
}

TEST_F(GaragesDisplayTest, TheNextGarageButtonBuysTheNextGarageWhenTheBalanceAllows) {
    HaveCoins(300);
    StartFirstGame();
    recorder.events.clear();
    Tap(*nextGarage);
    // 300 coins are less than 337: the attempt is announced and the first garage stays in focus.
    EXPECT_THAT(recorder.events, ElementsAre("Try This Garage"));
    EXPECT_EQ(store.CurrentGarage().get(), &garage(0));

    HaveCoins(400);
    recorder.events.clear();
    Tap(*nextGarage);
    EXPECT_THAT(recorder.events, ElementsAre("Try This Garage", "Unlock Garage Successfully"));
    // 400 - 337 leaves 63: below 100 between cars, so topped up by 200.
    EXPECT_EQ(store.PlayerBalance(), 263.0f);
    // 0 stands for unlocked, where a locked garage saves -1. The fallback is -1, so a missing key
    // would fail.
    EXPECT_EQ(world.settings.GetInt("Garage1", -1), 0);
    // The bought garage comes into focus with its cars, and offers the one after it for 675, half
    // as much again as its last car at 450.
    ExpectScreen(Seen(), {"GARAGE 2", true, true, true, false, false, true, "675"});
    EXPECT_THAT(Prices(), ElementsAre("200", "300", "450"));
}

TEST_F(GaragesDisplayTest, TheShopButtonOpensTheShop) {
    StartFirstGame();
    recorder.events.clear();
    Tap(*shop);
    EXPECT_THAT(recorder.events, ElementsAre("Open Shop"));
}

// The treasure-room button asks for the rewarded video; only its reward opens the instant-cash
// game, and the screen shrinks away for it.
class TreasureRoomTest : public GaragesDisplayTest {
protected:
    // The units and the reward are set before the AdManager is created, and the load is completed
    // before the tap, so each test begins with the video playing.
    TreasureRoomTest() {
        // Two units are configured, so the check of playingUnit shows that the button picks the
        // right one.
        settings.units = {{"x2", "x2-unit", "Got X2"},
                          {"treasureRoom", "treasure-unit", "Open Treasure Room"}};
        world.ads.SetReward("treasure-unit", {"Open Treasure Room", 1});
        Create("AdManager").AddComponent<AdManager>(settings);
        StartFirstGame();
        world.ads.CompleteLoad();
        recorder.events.clear();
        Tap(*treasureRoom);
    }
    AdsSettings settings;
};

TEST_F(TreasureRoomTest, AWatchedVideoOpensTheInstantCashGame) {
    EXPECT_EQ(world.ads.playingUnit(), "treasure-unit");
    world.ads.FinishVideo(true);
    Step();
    // The reward's own event comes first and the game is opened in answer to it.
    EXPECT_THAT(recorder.events, ElementsAre("Open Treasure Room", "Open Instant Cash"));
    Step(30);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(TreasureRoomTest, AVideoClosedEarlyOpensNothing) {
    world.ads.FinishVideo(false);
    // Enough frames for a full shrink, so the screen being active afterwards shows that none was
    // started.
    Step(30);
    EXPECT_THAT(recorder.events, IsEmpty());
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(GaragesDisplayTest, TheCurrentIconIsTheSlotShowingTheCarInProgress) {
    StartFirstGame();
    EXPECT_EQ(display->CurrentIcon(), nullptr);  // between cars
    store.SetCurrentCar(garage(0).CarDataObject(1));
    EXPECT_EQ(display->_currentcarIcon.Get(), &Icon(1));
    EXPECT_EQ(display->CurrentIcon(), &Icon(1));

    // Another garage in focus shows other cars: no slot shows the car in progress.
    garage(1).SetLocked(false);
    store.SetCurrentGarage(garages->_garages[1]);
    EXPECT_EQ(display->CurrentIcon(), nullptr);
    EXPECT_EQ(display->_currentcarIcon.Get(), nullptr);

    // A level that starts with a car no slot shows: the screen only hides.
    recorder.events.clear();
    // The event is sent directly, without a tap or a payment; the store still takes the car as the
    // current one.
    EventManager::TriggerEvent(EventNames::LevelIsStarting, *garage(0).CarDataObject(2));
    EXPECT_EQ(display->_currentcarIcon.Get(), nullptr);
    EXPECT_EQ(store.CurrentCar(), garage(0).CarDataObject(2));
    Step(30);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(GaragesDisplayTest, AGarageWithMoreCarsThanSlotsGetsIconsFromTheTemplate) {
    // The new count takes effect through GenerateGarages, and the template has to be in place
    // before the screen is first shown, when the extra icons are needed.
    garages->_carsPerGarage = 5;
    garages->GenerateGarages();
    display->_carIconTemplate = &BuildIconTemplate();
    HaveCoins(1000);
    StartFirstGame();
    Step();
    EXPECT_EQ(display->_carsTemplatesUI.size(), 5u);
    EXPECT_THAT(Prices(), ElementsAre("100", "150", "225", "337", "506"));

    recorder.events.clear();
    Tap(Icon(4));
    EXPECT_EQ(recorder.events.front(), "CarData:Try This Level");
    // An icon made from the template works like a built-in one: the tap buys the fifth car, 506
    // out of 1000 coins.
    EXPECT_EQ(store.CurrentCar(), garage(0).CarDataObject(4));
}

TEST_F(GaragesDisplayTest, WithoutATemplateTheCarsBeyondTheSlotsAreNotShownAndSaidOnce) {
    garages->_carsPerGarage = 5;
    garages->GenerateGarages();
    StartFirstGame();
    // Shows the garage a second time, which must not repeat the warning.
    display->Initialize();
    EXPECT_THAT(Prices(), ElementsAre("100", "150", "225"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("no CarIconUI template"));
}

TEST_F(GaragesDisplayTest, WithoutAStoreTheScreenStaysEmptyWithOneWarning) {
    // The store is taken from the screen, the wallet and the icons before the start, so every
    // later call has to cope with a null one.
    display->_playerContainer = nullptr;
    wallet->_playerContainer = nullptr;
    for (const Ref<CarIconUI>& icon : display->_carsTemplatesUI)
        icon->_playerContainer = nullptr;
    StartFirstGame();
    display->NextGarage();
    display->Initialize();
    Tap(*nextGarage);
    EXPECT_EQ(display->CurrentIcon(), nullptr);
    EXPECT_EQ(TextOf(display->_garageTitleUI), "");
    EXPECT_TRUE(world.log.Contains("GaragesDisplay Garage Screen: no player data store"));
    // The icons lack a store too but add no warning, and the repeated calls above add none either.
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 2);  // the screen's and the wallet's
}

}  // namespace
}  // namespace tarnwick
