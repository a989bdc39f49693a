#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "economy/OfferIconUI.h"
#include "economy/OffersManager.h"
#include "support/GarageScreenTest.h"
#include "support/SceneFileTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The level-complete panel's offers area over the garage screen of GarageScreenTest: three
// cards side by side, each with its offer, the car's price, the profit, the car's picture and
// an accept button with its label.
class OffersTest : public GarageScreenTest {
protected:
    OffersTest() {
        GameObject& area = MakeCanvas("Offers", 5);
        offers = &area.AddComponent<OffersManager>();
        offers->_playerContainer = &store;
        for (int i = 0; i < 3; ++i)
            offers->_offerIconUIs.emplace_back(&MakeCard(area, i));
    }

    OfferIconUI& MakeCard(GameObject& area, int i) {
        GameObject& object = Create("Offer " + std::to_string(i + 1), &area.transform());
        Place(object, 40.0f + 340.0f * static_cast<float>(i), 200, 300, 600);
        object.AddComponent<Image>();
        OfferIconUI& card = object.AddComponent<OfferIconUI>();
        card._playerContainer = &store;
        card._offerUI = &TextIn(object, "Offer");
        card._originallyBoughtPrice = &TextIn(object, "Bought For");
        card._profit = &TextIn(object, "Profit");
        card._carPictureUI = &MakeImage("Picture", object, 0, 300, 300, 300);
        Image& accept = MakeImage("Accept", object, 0, 0, 300, 100);
        accept.gameObject().AddComponent<Button>().onClick.push_back({&card, "AcceptedOffer"});
        card.acceptButton = &accept;
        card.acceptText = &TextIn(accept.gameObject(), "Label");
        return card;
    }

    Text& TextIn(GameObject& parent, const std::string& name) {
        GameObject& object = Create(name, &parent.transform());
        Place(object, 0, 100, 300, 60);
        Text& text = object.AddComponent<Text>();
        text.raycastTarget = false;
        return text;
    }

    OfferIconUI& Card(std::size_t i) { return *offers->_offerIconUIs.at(i); }
    void Accept(std::size_t i) { Tap(*Card(i).acceptButton); }

    // A level painted and over: the car of slot `slot` of garage 1 is in progress.
    CarIconUI& PaintCar(std::size_t slot) {
        store.SetCurrentCar(garage(0).CarDataObject(static_cast<int>(slot)));
        return Icon(slot);
    }

    OffersManager* offers = nullptr;
};

struct CardText {
    std::string offer, bought, profit;
    Color profitColor, labelColor;
};

CardText Read(const OfferIconUI& card) {
    return {card._offerUI->text, card._originallyBoughtPrice->text, card._profit->text,
            card._profit->color, card.acceptText->color};
}

TEST_F(OffersTest, ACarOfferShowsItsProfitColouredByHowGoodADealItIs) {
    struct Case {
        float price, offer;
        CardText expected;
    };
    const Color yellow = OfferIconUI::kYellow, green = OfferIconUI::kGreen, red = OfferIconUI::kRed;
    const Case cases[] = {
        {1000, 900, {"900?", "1K", "-100", red, Color::black}},
        {1000, 1400, {"1.4K?", "1K", "+400", yellow, Color::white}},
        {1000, 2000, {"2K?", "1K", "+1K", green, Color::white}},
        // Exactly half the price in profit is already green.
        {1000, 1500, {"1.5K?", "1K", "+500", green, Color::white}},
        // 50.7 for 50 leaves a profit that truncates to 0.
        {50, 50.7f, {"50.7?", "50", "+0", yellow, Color::white}},
    };
    StartFirstGame();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        auto car = std::make_shared<CarData>(&carA, c.price, 0, false);
        Icon(0).InitializeIcon(car);
        Card(0).acceptButton->color = Color::white;
        Card(0)._offerUI->color = Color::black;
        Card(0).UpdateDisplay(Icon(0), c.offer);
        const CardText seen = Read(Card(0));
        EXPECT_EQ(seen.offer, c.expected.offer);
        EXPECT_EQ(seen.bought, c.expected.bought);
        EXPECT_EQ(seen.profit, c.expected.profit);
        EXPECT_EQ(seen.profitColor, c.expected.profitColor);
        EXPECT_EQ(seen.labelColor, c.expected.labelColor);
        // The button and the offer keep the colours they had.
        EXPECT_EQ(Card(0).acceptButton->color, Color::white);
        EXPECT_EQ(Card(0)._offerUI->color, Color::black);
        EXPECT_EQ(Card(0)._carPictureUI->sprite, &hatchback);
    }
}

TEST_F(OffersTest, TheFirstGameShowsTheFixedOffersAndPaysTheOneAccepted) {
    StartFirstGame();
    offers->StaticOffers();
    Step();
    const char* texts[][2] = {{"150?", "+150"}, {"100?", "+100"}, {"120?", "+120"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CardText seen = Read(Card(i));
        EXPECT_EQ(seen.offer, texts[i][0]);
        EXPECT_EQ(seen.bought, " -");
        EXPECT_EQ(seen.profit, texts[i][1]);
        EXPECT_EQ(seen.profitColor, OfferIconUI::kGreen);
        EXPECT_EQ(Card(i)._offerUI->color, OfferIconUI::kGreen);
        EXPECT_EQ(Card(i).acceptButton->color, OfferIconUI::kGreen);
        EXPECT_EQ(seen.labelColor, Color::white);
        EXPECT_TRUE(Card(i).gameObject().activeSelf());
        EXPECT_FALSE(Card(i)._carPictureUI->gameObject().activeSelf());
    }
    world.settings.ClearWrites();
    recorder.events.clear();
    Accept(1);
    EXPECT_EQ(store.PlayerBalance(), 100.0f);
    EXPECT_THAT(recorder.events, ElementsAre("Accepted This Offer"));
    // No car was on offer: none is marked finished.
    for (const SettingsWrite& write : world.settings.writes())
        EXPECT_FALSE(write.key.starts_with("Car") && write.key != "CurrentCar") << write.key;
}

TEST_F(OffersTest, ThreeOffersForThePaintedCarFallInTheFactorBands) {
    StartFirstGame();
    CarIconUI& icon = PaintCar(2);  // 225 coins
    offers->Initialize(&icon);
    EXPECT_EQ(offers->_currentCar.Get(), &icon);
    EXPECT_TRUE(offers->_offers.empty());
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float offer = Card(i)._offerPrice;
        EXPECT_GE(offer, 0.8f * 225.0f);
        EXPECT_LE(offer, 2.1f * 225.0f);
        EXPECT_EQ(Card(i)._currentCar.Get(), &icon);
        EXPECT_EQ(Card(i)._originallyBoughtPrice->text, "225");
        EXPECT_TRUE(Card(i).gameObject().activeSelf());
    }
}

// The roll picks the band (31, 60 and 10 chances in 101), the band the factor: three bands of
// one factor each show how often each is drawn.
TEST_F(OffersTest, TheRollChoosesTheBandsAsOftenAsTheirShareOfTheRolls) {
    offers->_offerBands = {{30, 1, 1}, {90, 2, 2}, {100, 3, 3}};
    Load();
    std::array<int, 3> drawn{};
    constexpr int kDraws = 10100;
    for (int i = 0; i < kDraws; ++i) {
        const float offer = offers->GetOffer(100);
        ASSERT_TRUE(offer == 100 || offer == 200 || offer == 300) << offer;
        ++drawn[static_cast<std::size_t>(offer / 100) - 1];
    }
    EXPECT_NEAR(drawn[0], 3100, 250);
    EXPECT_NEAR(drawn[1], 6000, 250);
    EXPECT_NEAR(drawn[2], 1000, 250);
}

TEST_F(OffersTest, AcceptingPaysClearsTheCarMarksItFinishedAndRaisesTheEvent) {
    StartFirstGame();
    HaveCoins(150);
    CarIconUI& icon = PaintCar(1);
    offers->Initialize(&icon);
    Card(0).UpdateDisplay(icon, 12.5f);
    Step();

    struct Seen {
        std::shared_ptr<CarData> car;
        float balance;
    };
    std::vector<Seen> seen;
    const auto token = store.PlayerBalanceChanged.Add([&](PlayerDatabaseVariable& s) {
        seen.push_back({s.CurrentCar(), s.PlayerBalance()});
    });
    recorder.events.clear();
    Accept(0);
    EXPECT_EQ(store.PlayerBalance(), 162.5f);
    EXPECT_EQ(store.CurrentCar(), nullptr);
    EXPECT_EQ(world.settings.GetString("CurrentCar"), "0,-1");
    // The car in progress is cleared before the payout goes through the balance setter.
    store.PlayerBalanceChanged.Remove(token);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].car, nullptr);
    EXPECT_EQ(world.settings.GetInt("Car1", 0), 1);
    EXPECT_TRUE(icon.Data()->Finished());
    EXPECT_TRUE(Shown(icon._finishedUI.Get()));
    EXPECT_FALSE(icon._button->interactable);
    EXPECT_THAT(recorder.events, ElementsAre("Accepted This Offer"));

    // The set of offers is spent: neither this card nor another pays again.
    Accept(0);
    Accept(2);
    EXPECT_EQ(store.PlayerBalance(), 162.5f);
    EXPECT_THAT(recorder.events, ElementsAre("Accepted This Offer"));
    // Offers shown again can be accepted again.
    offers->StaticOffers();
    Step();
    EXPECT_TRUE(Card(2).open());
}

// A car resumed after a restart whose garage is not the one in focus has no icon: its offers
// are made from the car in progress, on cards without a picture, and accepting one clears the
// car and marks it finished all the same.
// The car resumed after a restart while another garage is in focus: the offers are made for
// the store's car in progress, and its cards show that car.
TEST_F(OffersTest, ACarWithoutAnIconGetsOffersWithItsPictureThatCanBeAccepted) {
    StartFirstGame();
    HaveCoins(500);
    std::shared_ptr<CarData> car = garage(0).CarDataObject(2);
    store.SetCurrentCar(car);
    offers->Initialize(nullptr);
    Step();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Card(i).gameObject().activeSelf());
        EXPECT_EQ(Card(i)._originallyBoughtPrice->text, "225");
        EXPECT_EQ(Card(i)._currentCar.Get(), nullptr);
        EXPECT_EQ(Card(i).car(), car);
        EXPECT_TRUE(Card(i)._carPictureUI->gameObject().activeSelf());
        EXPECT_EQ(Card(i)._carPictureUI->sprite, &hatchback);
    }
    const float offer = Card(1)._offerPrice;
    recorder.events.clear();
    Accept(1);
    EXPECT_EQ(store.PlayerBalance(), 500.0f + offer);
    EXPECT_EQ(store.CurrentCar(), nullptr);
    EXPECT_EQ(world.settings.GetInt("Car2", 0), 1);
    EXPECT_TRUE(car->Finished());
    EXPECT_THAT(recorder.events, ElementsAre("Accepted This Offer"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
}

TEST_F(OffersTest, OffersForNoCarAtAllFallBackToTheFixedOffersWithOneWarning) {
    StartFirstGame();
    offers->Initialize(nullptr);
    offers->Initialize(nullptr);
    Step();
    EXPECT_EQ(Card(0)._offerUI->text, "150?");
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("offers for no car in progress"));
    Accept(0);
    EXPECT_EQ(store.PlayerBalance(), 150.0f);
}

TEST_F(OffersTest, MoreOffersThanCardsGetCardsFromTheTemplateAndACardWithoutAnOfferHides) {
    StartFirstGame();
    offers->_fixedOffers = {10, 20};
    offers->StaticOffers();
    EXPECT_TRUE(Card(1).gameObject().activeSelf());
    EXPECT_FALSE(Card(2).gameObject().activeSelf());

    // A template of a card in the prefab library, cloned beside the others.
    GameObject& prefab = runtime.prefabs().CreateObject("Offer Card");
    Place(prefab, 0, 0, 300, 600);
    prefab.AddComponent<OfferIconUI>()._playerContainer = &store;
    offers->_offerCardTemplate = &prefab;
    offers->_offerCardsParent = &offers->transform();
    offers->_fixedOffers = {1, 2, 3, 4};
    offers->StaticOffers();
    ASSERT_EQ(offers->_offerIconUIs.size(), 4u);
    EXPECT_EQ(Card(3)._offerPrice, 4.0f);
    EXPECT_EQ(Card(3).transform().parent(), &offers->transform());
    EXPECT_TRUE(offers->_offers.empty());
}

// Offer settings are content: a value that is no amount of coins is one line naming the file
// and the field.
class OfferContentTest : public SceneFileTest {};

TEST_F(OfferContentTest, AnOfferSettingOutOfRangeIsOneLineNamingTheField) {
    struct Case {
        const char* fields;
        const char* complaint;
    };
    const Case cases[] = {
        {R"("_fixedOffers": [150, -100, 120])",
         "Offers#OffersManager._fixedOffers[1]: must be 0 to 1e+09"},
        {R"("_fixedOffers": [150, 1e39])", "Offers#OffersManager._fixedOffers[1]: is out of range"},
        {R"("_fixedOffers": [2e9])", "Offers#OffersManager._fixedOffers[0]: must be 0 to 1e+09"},
        {R"("_offerBands": [{"lastRoll": 100, "min": 2, "max": 1}])",
         "Offers#OffersManager._offerBands[0]: min must not exceed max"},
        {R"("_offerBands": [{"lastRoll": 100, "min": -1, "max": 1}])",
         "Offers#OffersManager._offerBands[0].min: must be 0 to 1000"},
        {R"("_offerBands": [{"lastRoll": 101, "min": 1, "max": 1}])",
         "Offers#OffersManager._offerBands[0].lastRoll: must be 0 to 100"},
        {R"("_offerBands": [])", "Offers#OffersManager._offerBands: needs at least one entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string error = ReadError(
            std::string(R"({"name": "Offers", "components": [{"type": "OffersManager", )") +
            c.fields + "}]}");
        EXPECT_THAT(error, HasSubstr(c.complaint));
        EXPECT_THAT(error, HasSubstr("game.json"));
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tarnwick
