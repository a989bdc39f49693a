/*
 * Checks how the player's record, the settings store and the change notifications stay in step
 * when balance, car, garage or lists change. Each test builds a small row of garages straight in
 * the record, calls the player's methods, and then compares the record, the keys written to an
 * in-memory store and the notifications heard. Two kinds of coin gift are covered: one for a low
 * balance, applied as the balance is set, and one that lifts a stuck player to the cheapest way
 * on. Both need no car in progress and add to one unsaid total, which is held until it is taken.
 * Where a value is stored, it must be in the store before its notification is raised.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "data/CarData.h"
#include "data/ColorSO.h"
#include "data/Garage.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/StickerSO.h"
#include "testing/MemorySettingsStore.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A row of three garages of three cars, priced 100.., 200.., 400..; the third is unlocked.
class PlayerDatabaseVariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int g = 0; g < 3; ++g) {
            // The shift gives 1, 2 and 4, so the garages start at 100, 200 and 400, and 1.5 is the
            // growth from car to car: the second garage holds 200, 300 and 450.
            auto garage = std::make_shared<Garage>(3, std::vector<LevelReference*>{&a, &b, &c},
                                                   100.0f * static_cast<float>(1 << g), 1.5f, g);
            garage->SetLocked(g != 2);
            // The garage goes directly into the record, so the setup itself writes no key and
            // raises no notification, and tests can compare the whole list of writes.
            player._database.garages.push_back(garage);
        }
    }

    Garage& garage(int position) { return *player._database.garages[position]; }
    std::shared_ptr<Garage> sharedGarage(int position) {
        return player._database.garages[position];
    }

    // Notes every notification by name, with what the settings store held at that moment.
    void Watch(
        PlayerDatabaseVariable::Notification& notification, std::string name,
        std::function<std::string()> settingsNow = [] { return std::string(); }) {
        // The name and the settings reader are captured by value because the handler runs long
        // after Watch has returned. The default reader adds nothing to the name.
        notification.Add([this, name, settingsNow](PlayerDatabaseVariable& changed) {
            EXPECT_EQ(&changed, &player);
            heard.push_back(name + settingsNow());
        });
    }

    void WatchAll() {
        Watch(player.PlayerBalanceChanged, "balance");
        Watch(player.CurrentCarChanged, "car");
        Watch(player.CurrentGarageChanged, "garage");
        Watch(player.GaragesListChanged, "garages");
        Watch(player.PlayerCarColorsChanged, "carColors");
        Watch(player.PlayerStickerColorsChanged, "stickerColors");
        Watch(player.PlayerStickersChanged, "stickers");
    }

    LevelReference a, b, c;
    // The player is constructed on this store, and members are built in the order they are
    // declared, so the store must stay above the player.
    MemorySettingsStore settings;
    PlayerDatabaseVariable player{settings};
    std::vector<std::string> heard;
};

struct TopUpCase {
    const char* name;
    float start;
    bool carInProgress;
    float change;  // added with AddBalance, or set when `set` is true
    bool set;
    float expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure rather than the
// raw bytes of the struct.
void PrintTo(const TopUpCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LowBalanceTopUpTest : public PlayerDatabaseVariableTest,
                            public ::testing::WithParamInterface<TopUpCase> {};

// Without a car in progress, a balance below 100 gets 200 added, and a negative one counts as zero
// first. With a car in progress the balance stays as it is, even below zero. The stored value must
// match the balance after the gift, not the amount passed in.
TEST_P(LowBalanceTopUpTest, BalanceAndStoredValue) {
    const TopUpCase& test = GetParam();
    player._database.playerBalance = test.start;
    // The car in progress is set in the record directly, so no current-car key is written. It
    // decides whether the low-balance gift applies.
    player._database.unfinishedBusiness = test.carInProgress ? garage(0).Data()[0] : nullptr;

    if (test.set) {
        player.SetPlayerBalance(test.change);
    } else {
        player.AddBalance(test.change);
    }

    EXPECT_EQ(player.PlayerBalance(), test.expected);
    EXPECT_EQ(settings.GetFloat("PlayerBalance", -1.0f), test.expected);
}

// Spending 100 of 150 leaves 50: kept during a car, raised to 250 between cars. A balance of 60
// becomes 260, exactly 100 stays, and -30 becomes 200, not 170. The case names become part of the
// test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LowBalanceTopUpTest,
    ::testing::Values(TopUpCase{"SpendDuringACar", 150, true, -100, false, 50},
                      TopUpCase{"SpendBetweenCars", 150, false, -100, false, 250},
                      TopUpCase{"NegativeBetweenCars", 0, false, -30, true, 200},
                      TopUpCase{"ZeroBetweenCars", 40, false, 0, true, 200},
                      TopUpCase{"JustBelowTheMark", 0, false, 60, true, 260},
                      TopUpCase{"ExactlyTheMarkStays", 0, false, 100, true, 100},
                      TopUpCase{"NegativeDuringACar", 0, true, -30, true, -30},
                      TopUpCase{"EarningBetweenCars", 0, false, 500, true, 500}),
    [](const auto& info) { return std::string(info.param.name); });

// Comparisons with NaN are false, so it does not count as below the mark. The car is cleared
// first, so that it cannot be the reason the gift stays away. The fallback of 0 makes a missing
// key fail the last check.
TEST_F(PlayerDatabaseVariableTest, NotANumberBalanceGetsNoTopUp) {
    player._database.unfinishedBusiness = nullptr;
    player.SetPlayerBalance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(player.PlayerBalance()));
    EXPECT_TRUE(std::isnan(settings.GetFloat("PlayerBalance", 0.0f)));
}

// A new record already has a car object, which counts as a car in progress, so 50 stays 50. Once
// the car is cleared, adding 0 is enough to run the check again and gives 250.
TEST_F(PlayerDatabaseVariableTest, FreshRecordHoldsAnEmptyCarSoLowBalanceIsNotToppedUp) {
    ASSERT_NE(player.CurrentCar(), nullptr);
    player.SetPlayerBalance(50);
    EXPECT_EQ(player.PlayerBalance(), 50.0f);

    player.SetCurrentGarage(sharedGarage(0));
    player.SetCurrentCar(nullptr);
    player.AddBalance(0);
    EXPECT_EQ(player.PlayerBalance(), 250.0f);
}

// From 200, spending 10 leaves 190, above the mark, so no gift mixes in. The handler reads the
// store itself, which proves that the write comes before the notification and that it is raised
// once.
TEST_F(PlayerDatabaseVariableTest, BalanceNotificationSeesTheStoredBalance) {
    player._database.unfinishedBusiness = nullptr;
    player._database.playerBalance = 200;
    Watch(player.PlayerBalanceChanged, "balance=", [this] {
        return std::to_string(static_cast<int>(settings.GetFloat("PlayerBalance", -1.0f)));
    });
    player.AddBalance(-10);
    EXPECT_THAT(heard, ElementsAre("balance=190"));
}

// The row of the fixture, opened from its first garage on, with the coming-soon garage after
// it: cars at 100, 150, 225 (next garage 337), 200, 300, 450 (next 675), 400, 600, 900.
struct StuckCase {
    const char* name;
    int unlocked;           // the first garages of the row that are open
    std::vector<int> sold;  // car indexes saved as sold
    float balance;
    bool carInProgress;
    // A value equal to the starting balance means that nothing may move; the test then expects no
    // write and no unsaid coins, and does not look at the reason.
    float expected;
    PlayerDatabaseVariable::TopUpReason reason;  // when the balance moves
};

void PrintTo(const StuckCase& c, std::ostream* os) {
    *os << c.name;
}

class StuckTopUpTest : public PlayerDatabaseVariableTest,
                       public ::testing::WithParamInterface<StuckCase> {
protected:
    void Open(const StuckCase& test) {
        auto comingSoon = std::make_shared<Garage>(true);
        comingSoon->SetLocked(true);
        player._database.garages.push_back(comingSoon);
        // The lock states from the fixture's setup are replaced: with one garage unlocked,
        // position 0 is open and positions 1 and 2 are locked.
        for (int g = 0; g < 3; ++g)
            garage(g).SetLocked(g >= test.unlocked);
        // A value of 1 under the car's key marks it as sold, which takes it out of the search for
        // the cheapest car.
        for (int car : test.sold)
            settings.SetInt("Car" + std::to_string(car), 1);
        player._database.playerBalance = test.balance;
        // The car in progress, 150, would be the cheapest unsold car between cars.
        player._database.unfinishedBusiness = test.carInProgress ? garage(0).Data()[1] : nullptr;
        // The sold marks above were recorded as writes too. Clearing the log leaves only what the
        // top-up writes, while the marks themselves must stay in the store.
        settings.ClearWrites();
    }
};

TEST_P(StuckTopUpTest, TheBalanceReachesTheCheapestWayOnOnce) {
    const StuckCase& test = GetParam();
    Open(test);

    // The second call must change nothing: after 120 has become 150 the player is no longer short,
    // so a single write and a gift of 30 are expected.
    player.TopUpWhenStuck();
    player.TopUpWhenStuck();

    EXPECT_EQ(player.PlayerBalance(), test.expected);
    if (test.expected == test.balance) {
        EXPECT_THAT(settings.writes(), IsEmpty());
        EXPECT_EQ(player.UnsaidTopUp().coins, 0.0f);
        return;
    }
    EXPECT_THAT(settings.writes(), ElementsAre(SettingsWrite{"PlayerBalance", SettingsKind::Float,
                                                             std::to_string(int(test.expected))}));
    EXPECT_EQ(player.UnsaidTopUp().coins, test.expected - test.balance);
    EXPECT_EQ(player.UnsaidTopUp().reason, test.reason);
}

using Reason = PlayerDatabaseVariable::TopUpReason;
// A car's index is its garage number times ten plus its slot, so 12 is the third car of the second
// garage, priced 450.
const std::vector<int> kEveryPlayableCar = {0, 1, 2, 10, 11, 12, 20, 21, 22};
// The next garage's price continues the growth of the cars: 225 times 1.5 is 337.5, taken as 337.
// A gift comes only if the balance is below the cheapest way on, so 120 stays while the 100 car is
// unsold, and a balance equal to the price is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, StuckTopUpTest,
    ::testing::Values(
        // The next garage (337) is dearer than the car the balance falls short of.
        StuckCase{"ShortOfTheCheapestCar", 1, {0}, 120, false, 150, Reason::NextCar},
        StuckCase{"ExactlyTheCheapestPrice", 1, {0}, 150, false, 150, Reason::NextCar},
        StuckCase{"ACarStillWithinReach", 1, {}, 120, false, 120, Reason::NextCar},
        StuckCase{"DuringACar", 1, {0}, 120, true, 120, Reason::NextCar},
        // The first garage is all sold; the second's 300 is the way on, before its next garage.
        StuckCase{"TheCheapestOfAllOpen", 2, {0, 1, 2, 10}, 250, false, 300, Reason::NextCar},
        // The locked second garage's 200 car cannot be bought: that garage is the way on.
        StuckCase{"AllSoldTheNextGarage", 1, {0, 1, 2}, 250, false, 337, Reason::NextGarage},
        StuckCase{"AllSoldGarageInReach", 1, {0, 1, 2}, 337, false, 337, Reason::NextGarage},
        // Only the coming-soon garage is left: nothing to reach, nothing given.
        StuckCase{"EveryPlayableCarSold", 3, kEveryPlayableCar, 120, false, 120, Reason::NextCar}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the second garage is open here. Setting 50 gives 200 coins and a balance of 250, then being
// stuck below 300 gives 50 more. The total of 250 carries the reason of the later gift, and taking
// it resets the total to zero.
TEST_F(PlayerDatabaseVariableTest, BothTopUpsAddUpUntilTheyAreSaid) {
    garage(2).SetLocked(true);
    garage(1).SetLocked(false);
    settings.SetInt("Car10", 1);  // the second garage's 200 sold: 300 is the way on
    player._database.unfinishedBusiness = nullptr;

    player.SetPlayerBalance(50);
    EXPECT_EQ(player.PlayerBalance(), 250.0f);
    EXPECT_EQ(player.UnsaidTopUp().coins, 200.0f);
    EXPECT_EQ(player.UnsaidTopUp().reason, Reason::LowBalance);
    player.TopUpWhenStuck();
    EXPECT_EQ(player.PlayerBalance(), 300.0f);

    const PlayerDatabaseVariable::TopUp said = player.TakeUnsaidTopUp();
    EXPECT_EQ(said.coins, 250.0f);
    EXPECT_EQ(said.reason, Reason::NextCar);
    EXPECT_EQ(player.UnsaidTopUp().coins, 0.0f);
    // Money earned is no top-up.
    player.AddBalance(400);
    EXPECT_EQ(player.UnsaidTopUp().coins, 0.0f);
}

// NaN is not below any price, so the stuck check gives nothing either and leaves the store
// unwritten.
TEST_F(PlayerDatabaseVariableTest, NotANumberBalanceIsNotToppedUpWhenStuck) {
    player._database.unfinishedBusiness = nullptr;
    player._database.playerBalance = std::numeric_limits<float>::quiet_NaN();
    player.TopUpWhenStuck();
    EXPECT_TRUE(std::isnan(player.PlayerBalance()));
    EXPECT_THAT(settings.writes(), IsEmpty());
}

struct CurrentCarCase {
    const char* name;
    int focus;      // position of the focused garage, -1 for a garage outside the row
    int carGarage;  // garage the new car comes from, -1 for none
    int carSlot;
    const char* expected;
};

void PrintTo(const CurrentCarCase& c, std::ostream* os) {
    *os << c.name;
}

class CurrentCarKeyTest : public PlayerDatabaseVariableTest,
                          public ::testing::WithParamInterface<CurrentCarCase> {};

// The key holds the focused garage's position and the car's slot, parted by a comma, with -1 for
// whichever is not found.
TEST_P(CurrentCarKeyTest, KeyNamesFocusAndSlot) {
    const CurrentCarCase& test = GetParam();
    // Its price of 5 matches no garage of the row, which matters because the position is looked up
    // by price.
    auto outside =
        std::make_shared<Garage>(3, std::vector<LevelReference*>{&a, &b, &c}, 5.0f, 2.0f, 7);
    player._database.lastFocusedGarage = test.focus < 0 ? outside : sharedGarage(test.focus);
    std::shared_ptr<CarData> car =
        test.carGarage < 0 ? nullptr : garage(test.carGarage).CarDataObject(test.carSlot);

    player.SetCurrentCar(car);

    EXPECT_EQ(player.CurrentCar(), car);
    EXPECT_EQ(settings.GetString("CurrentCar"), test.expected);
}

// The garages share the same three definitions, so a car from the first garage is still found at
// slot 1 while the third is focused, giving 2,1. A focused garage outside the row loses only its
// position: its slot is still found, giving -1,0.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentCarKeyTest,
                         ::testing::Values(CurrentCarCase{"NoCarInTheFirstGarage", 0, -1, 0,
                                                          "0,-1"},
                                           CurrentCarCase{"CarOfTheFocusedGarage", 1, 1, 2, "1,2"},
                                           CurrentCarCase{"SlotFoundByDefinition", 2, 0, 1, "2,1"},
                                           CurrentCarCase{"FocusOutsideTheRow", -1, 0, 0, "-1,0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each part is read on its own, so a bad one becomes 0 without spoiling the other. Spaces around a
// number are accepted, but tabs, line breaks, a plus sign, hexadecimal and trailing letters are
// not. A missing part is 0 and anything after a second comma is ignored.
TEST(ParseCurrentCarTest, ReadsBothPartsAndCountsWhatDoesNotParseAsZero) {
    struct Case {
        const char* stored;
        std::pair<int, int> read;
    };
    const Case cases[] = {
        {"1,2", {1, 2}},
        {"0,-1", {0, -1}},
        {" 3 , 4 ", {3, 4}},
        {"5", {5, 0}},
        {"", {0, 0}},
        {",", {0, 0}},
        {"x,y,z", {0, 0}},
        {"1,2,3", {1, 2}},
        {"1,2x", {1, 0}},
        {"-2147483648,2147483647", {-2147483648, 2147483647}},
        {"2147483648,-2147483649", {0, 0}},  // outside an int: 0, never wrapped
        {"99999999999999999999999,1", {0, 1}},
        {"+1,0x2", {0, 0}},
        {"\t1,\n2", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(PlayerDatabaseVariable::ParseCurrentCar(c.stored), c.read);
    }
}

TEST_F(PlayerDatabaseVariableTest, FocusIsFoundByPriceSoTheEarlierEqualGarageIsWritten) {
    auto lookalike =
        std::make_shared<Garage>(3, std::vector<LevelReference*>{&a, &b, &c}, 400.0f, 1.5f, 9);
    // Inserting at position 1 moves the third garage from 2 to 3. Both cost 400, so the search by
    // price stops at the lookalike and writes 1 although position 3 is focused.
    player._database.garages.insert(player._database.garages.begin() + 1, lookalike);
    player._database.lastFocusedGarage = sharedGarage(3);
    player.SetCurrentCar(nullptr);
    EXPECT_EQ(settings.GetString("CurrentCar"), "1,-1");
}

// The slot is looked up in the focused garage, so without one even a car that belongs to the row
// is written as -1.
TEST_F(PlayerDatabaseVariableTest, CarWithoutAnyFocusedGarageWritesNoPositions) {
    player._database.lastFocusedGarage = nullptr;
    player.SetCurrentCar(garage(0).CarDataObject(0));
    EXPECT_EQ(settings.GetString("CurrentCar"), "-1,-1");
}

TEST_F(PlayerDatabaseVariableTest, CurrentCarNotificationSeesTheStoredKey) {
    player._database.lastFocusedGarage = sharedGarage(0);
    Watch(player.CurrentCarChanged, "car=", [this] { return settings.GetString("CurrentCar"); });
    player.SetCurrentCar(garage(0).CarDataObject(2));
    EXPECT_THAT(heard, ElementsAre("car=0,2"));
}

// The garage's position is part of the key's name and its lock state is the value: 0 for open, -1
// for locked. The fallback of 99 is neither, so a missing key cannot pass for a state.
TEST_F(PlayerDatabaseVariableTest, GarageKeyRecordsTheLockStateAtItsPosition) {
    Watch(player.CurrentGarageChanged,
          "garage=", [this] { return std::to_string(settings.GetInt("Garage2", 99)); });

    player.SetCurrentGarage(sharedGarage(2));

    EXPECT_EQ(player.CurrentGarage(), sharedGarage(2));
    EXPECT_EQ(settings.GetInt("Garage2", 99), 0);
    EXPECT_THAT(heard, ElementsAre("garage=0"));
    player.SetCurrentGarage(sharedGarage(1));
    EXPECT_EQ(settings.GetInt("Garage1", 99), -1);
}

// The position that was not found still goes into the key's name, giving Garage-1, and the value 0
// says that this garage is not locked.
TEST_F(PlayerDatabaseVariableTest, GarageOutsideTheRowIsWrittenUnderMinusOne) {
    player.SetCurrentGarage(std::make_shared<Garage>(true));
    EXPECT_EQ(settings.GetInt("Garage-1", 99), 0);
}

TEST_F(PlayerDatabaseVariableTest, NoGarageWritesNoKeyButStillNotifies) {
    WatchAll();
    player.SetCurrentGarage(nullptr);
    EXPECT_THAT(settings.writes(), IsEmpty());
    EXPECT_THAT(heard, ElementsAre("garage"));
}

// The balance of 500 is above the low mark, so no gift disturbs the list. The garage is set before
// the car because the car's key names the focused garage, hence 0,-1. The list setters raise
// notifications but write no key.
TEST_F(PlayerDatabaseVariableTest, EachSetterWritesOnlyItsKeyAndRaisesOnlyItsNotification) {
    WatchAll();
    ColorSO red;
    StickerSO flame;
    player.SetPlayerBalance(500);
    player.SetCurrentGarage(sharedGarage(0));
    player.SetCurrentCar(nullptr);
    player.SetGaragesList(player._database.garages);
    player.SetCarColors({&red});
    player.SetStickerColors({&red});
    player.SetStickers({&flame});

    EXPECT_THAT(heard, ElementsAre("balance", "garage", "car", "garages", "carColors",
                                   "stickerColors", "stickers"));
    EXPECT_THAT(settings.writes(),
                ElementsAre(SettingsWrite{"PlayerBalance", SettingsKind::Float, "500"},
                            SettingsWrite{"Garage0", SettingsKind::Int, "-1"},
                            SettingsWrite{"CurrentCar", SettingsKind::String, "0,-1"}));
    EXPECT_THAT(player.CarColors(), ElementsAre(&red));
    EXPECT_THAT(player.StickerColors(), ElementsAre(&red));
    EXPECT_THAT(player.Stickers(), ElementsAre(&flame));
}

// The accessors hand out the record's own lists, so a change made through them is kept but not
// announced; code that needs listeners told must use the setters.
TEST_F(PlayerDatabaseVariableTest, ChangingTheListsInPlaceRaisesNothing) {
    WatchAll();
    ColorSO red;
    StickerSO flame;
    player.CarColors().push_back(&red);
    player.StickerColors().push_back(&red);
    player.Stickers().push_back(&flame);
    player.GaragesList().push_back(std::make_shared<Garage>());

    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(player._database.carColorPallete, ElementsAre(&red));
    EXPECT_EQ(player._database.garages.size(), 4u);
}

TEST_F(PlayerDatabaseVariableTest, ClearDataForgetsProgressAndEveryKeyQuietly) {
    ColorSO red;
    StickerSO flame;
    player.SetPlayerBalance(700);
    player.SetCurrentGarage(sharedGarage(2));
    player.SetCurrentCar(garage(2).CarDataObject(0));
    player.CarColors().push_back(&red);
    player.StickerColors().push_back(&red);
    player.Stickers().push_back(&flame);
    settings.SetInt("Tutorial Done", 1);
    // The handlers are attached only after the preparation, so anything heard would come from
    // ClearData itself.
    WatchAll();

    player.ClearData();

    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(player.PlayerBalance(), 0.0f);
    EXPECT_EQ(player.CurrentCar(), nullptr);
    EXPECT_EQ(player.CurrentGarage(), nullptr);
    EXPECT_THAT(player.CarColors(), IsEmpty());
    EXPECT_THAT(player.StickerColors(), IsEmpty());
    EXPECT_THAT(player.Stickers(), IsEmpty());
    // The row of garages survives the clearing, unlike the balance, the current car and garage,
    // and the colour and sticker lists.
    EXPECT_EQ(player.GaragesList().size(), 3u);
    // The tutorial key was put in the store by the test and not through the player, so its absence
    // shows that more than the player's own keys are removed.
    for (const char* key : {"PlayerBalance", "Garage2", "CurrentCar", "Tutorial Done"}) {
        EXPECT_FALSE(settings.HasKey(key)) << key;
    }
}

}  // namespace
}  // namespace tarnwick
