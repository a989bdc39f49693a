/*
 * Loads the real assets into a fresh content registry and runtime for each test, then checks what
 * the garage, popup and offer screens hold and show. The wiring test reads the scenes and prefabs
 * as loaded, without starting the game. The others call Start, after writing any saved settings
 * they need, and compare label texts, colours and active flags with expected values. Objects are
 * found by name and then by component type, and a missing one throws, so renaming a root in the
 * assets fails the tests that use it.
 */
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "data/CarData.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/CarIconUI.h"
#include "economy/GarageCarRotator.h"
#include "economy/GaragesDisplay.h"
#include "economy/OfferIconUI.h"
#include "economy/OffersManager.h"
#include "economy/PurchasingManager.h"
#include "economy/PurchasingPopup.h"
#include "economy/TopUpNotice.h"
#include "gameplay/LevelManager.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/UIHandler.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The names of a component's reference fields (entries of lists included) that point at
// nothing.
class UnresolvedRefs {
public:
    // Passes a visitor to the component's own Fields method, which calls it once per field it
    // lists. A reference that Fields leaves out is never checked.
    template <class T>
    static std::vector<std::string> Of(T& component) {
        UnresolvedRefs visitor;
        component.Fields(visitor);
        return visitor.names_;
    }

    template <class F, class... Options>
    void operator()(std::string_view name, F& field, const Options&...) {
        // Only references and vectors of references are examined, and other field types pass
        // silently. The second entry of a list named cars would be reported as "cars[1]". An empty
        // list reports nothing, so tests that need entries must check the size themselves.
        if constexpr (kIsRef<F>) {
            if (!field) names_.emplace_back(name);
        } else if constexpr (kIsVector<F>) {
            for (std::size_t i = 0; i < field.size(); ++i) {
                if constexpr (kIsRef<typename F::value_type>) {
                    if (!field[i])
                        names_.push_back(std::string(name) + "[" + std::to_string(i) + "]");
                }
            }
        }
    }

private:
    std::vector<std::string> names_;
};

// The shipped content, loaded as the game loads it, on doubles.
class GarageContentTest : public ::testing::Test {
protected:
    // Loading stops short of running the game, so a test can still write settings before it calls
    // Start.
    GarageContentTest() {
        ContentLoader loader(TARNWICK_ASSETS_DIR);
        loader.LoadData(content);
        loader.LoadScenes(content, runtime);
    }

    // A top-level object of the game scene, shown or not, or a template of the prefab library.
    GameObject& Root(std::string_view name, bool inPrefabs = false) {
        GameObject* found = nullptr;
        if (inPrefabs) {
            found = content.FindPrefab(name).Get();
        } else {
            // There is no early exit, so if two roots share a name the last one is returned.
            for (GameObject* root : runtime.scene().Roots()) {
                if (root->name() == name) found = root;
            }
        }
        if (found == nullptr) throw std::runtime_error("no " + std::string(name));
        return *found;
    }

    template <class T>
    T& Find(std::string_view name, bool inPrefabs = false) {
        T* found = Root(name, inPrefabs).GetComponentInChildren<T>(true);
        if (found == nullptr) throw std::runtime_error(std::string(name) + " holds none");
        return *found;
    }

    // Every button under the object calls a method its target lists.
    static void ExpectButtonsWired(const GameObject& root) {
        for (Button* button : root.GetComponentsInChildren<Button>(true)) {
            SCOPED_TRACE(button->gameObject().name());
            // Without this check a button with no listeners would pass, since the loop below would
            // have nothing to test.
            EXPECT_FALSE(button->onClick.empty());
            for (const ClickListener& listener : button->onClick)
                EXPECT_EQ(listener.Problem(), "");
        }
    }

    // Saved settings must be in place before this call. It runs a single frame, so a test that
    // needs a later state has to step the runtime again.
    void Start() {
        runtime.Load();
        runtime.Step(1.0f / 60.0f);
    }

    // The declaration order matters: content and runtime are built from world, and scope from
    // runtime. Destruction runs in reverse, so each one goes before what it was built from.
    TestPlatform world;
    ContentRegistry content{world.settings};
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};
};

TEST_F(GarageContentTest, EveryReferenceOfTheGarageScreenThePopupAndTheOffersResolves) {
    auto& display = Find<GaragesDisplay>("Garage Screen");
    EXPECT_THAT(UnresolvedRefs::Of(display), IsEmpty());
    // Comparing addresses proves that the display uses this fixture's player data, which a
    // non-null check alone would not show.
    EXPECT_EQ(display._playerContainer, &content.player);
    auto& wallet = Find<PurchasingManager>("Wallet");
    EXPECT_THAT(UnresolvedRefs::Of(wallet), IsEmpty());
    EXPECT_EQ(wallet.garagesDisplay.Get(), &display);
    EXPECT_THAT(UnresolvedRefs::Of(Find<PurchasingPopup>("Purchase Popup")), IsEmpty());
    EXPECT_THAT(UnresolvedRefs::Of(Find<GarageCarRotator>("Preview Turntable")), IsEmpty());
    auto& offers = Find<OffersManager>("Level Complete");
    EXPECT_THAT(UnresolvedRefs::Of(offers), IsEmpty());
    EXPECT_EQ(offers._fixedOffers, (std::vector<float>{150, 100, 120}));
    EXPECT_EQ(offers._offerBands.size(), 3u);

    auto& icon = Find<CarIconUI>("Car Icon", true);
    EXPECT_THAT(UnresolvedRefs::Of(icon), IsEmpty());
    // A card's car must be empty as authored: the first game's fixed offers mark no car.
    auto& card = Find<OfferIconUI>("Offer Card", true);
    // The match is exact, so the test fails if another reference is empty and also if the template
    // gains a car.
    EXPECT_THAT(UnresolvedRefs::Of(card), ElementsAre("_currentCar"));

    ExpectButtonsWired(Root("Garage Screen"));
    ExpectButtonsWired(Root("Purchase Popup"));
    ExpectButtonsWired(Root("Car Icon", true));
    ExpectButtonsWired(Root("Offer Card", true));
}

// A first run paints its car before the garage screen is shown, once that car is sold.
TEST_F(GarageContentTest, AFirstRunShowsTheFirstGarageWithItsFiveCarsOnceItsCarIsSold) {
    Start();
    EXPECT_FALSE(Root("Garage Screen").activeSelf());
    // No car is sold here; the test calls the screen flow directly to bring up the garage.
    Find<UIHandler>("Screen Flow").EnableGarageDisplay();
    auto& display = Find<GaragesDisplay>("Garage Screen");
    EXPECT_EQ(display._garageTitleUI->text, "GARAGE 1");
    EXPECT_FALSE(display._leftGarageArrowUI->gameObject().activeSelf());
    EXPECT_TRUE(display._rightGarageArrowUI->gameObject().activeSelf());
    EXPECT_TRUE(display._nextGarageButton->activeSelf());
    EXPECT_EQ(display._nextGaragePriceUI->text, "248");
    std::vector<std::string> prices;
    for (const Ref<CarIconUI>& slot : display._carsTemplatesUI) {
        EXPECT_EQ(slot->transform().parent(), &display._carsParent->transform());
        // The cars' pictures are car content; the icon shows whatever its car names.
        EXPECT_EQ(slot->_previewUI->sprite, slot->Data()->LevelReference()->garageView);
        prices.push_back(slot->_priceUI->text);
    }
    // The figures fit a ratio of 1.2 with the fraction dropped only at the end: 144 gives 172.8,
    // shown as 172, and 172.8 gives 207.36, shown as 207. Carrying on from the cut 172 would give
    // 206.
    EXPECT_THAT(prices, ElementsAre("100", "120", "144", "172", "207"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
}

TEST_F(GarageContentTest, ASavedGameBetweenCarsShowsTheFurthestGarageAndTheSavedBalance) {
    world.settings.SetString("CurrentCar", "0,-1");
    world.settings.SetInt("Garage0", 0);
    world.settings.SetInt("Garage1", 0);
    world.settings.SetFloat("PlayerBalance", 1234);
    Start();
    auto& display = Find<GaragesDisplay>("Garage Screen");
    // The saved keys count garages from 0 and the title from 1, so Garage1 appears as GARAGE 2.
    EXPECT_EQ(display._garageTitleUI->text, "GARAGE 2");
    EXPECT_EQ(display._playerCashBalanceUI->text, "1.23K");
    EXPECT_EQ(display._carsTemplatesUI.front()->_priceUI->text, "150");
}

// 671 coins, a 500 sticker bought: the first garage's last car costs 207, the next garage 248.
// The saved game starts with the balance raised to 207, said beside it, clear of the title.
TEST_F(GarageContentTest, ASavedGameThatStartsStuckGetsItsCheapestCarAndSaysSo) {
    world.settings.SetString("CurrentCar", "0,-1");
    world.settings.SetInt("Garage0", 0);
    // Marks cars 0 to 3, leaving index 4, the one priced 207, as the garage's last.
    for (int car = 0; car < 4; ++car)
        world.settings.SetInt("Car" + std::to_string(car), 1);
    world.settings.SetFloat("PlayerBalance", 171);
    Start();
    auto& display = Find<GaragesDisplay>("Garage Screen");
    EXPECT_EQ(display._playerCashBalanceUI->text, "207");
    // The raised balance must reach the settings too, not just the label.
    EXPECT_EQ(world.settings.GetFloat("PlayerBalance"), 207.0f);
    // A balance equal to the price counts as affordable, while 248 is still out of reach at 207.
    EXPECT_EQ(display._carsTemplatesUI[4]->_priceBackground->color, CarIconUI::kAffordable);
    EXPECT_EQ(display._nextGarageButton->GetComponent<Image>()->color, CarIconUI::kClose);

    runtime.Step(1.0f / 60.0f);
    auto& notice = Find<TopUpNotice>("Garage Screen");
    ASSERT_TRUE(notice._panel->activeInHierarchy());
    // The amount is the shortfall that was filled: 207 - 171 = 36.
    EXPECT_EQ(notice._amountUI->text, "+36 FREE COINS");
    EXPECT_EQ(notice._reasonUI->text, "Enough for your next car");
    const Rect said = notice._panel->GetComponent<RectTransform>()->screenRect();
    for (const Ref<Text>& other : {display._playerCashBalanceUI, display._garageTitleUI}) {
        const Rect taken = other->gameObject().GetComponent<RectTransform>()->screenRect();
        // Two rectangles are apart when one ends before the other begins on either axis. Touching
        // edges pass: one spanning x 0 to 100 is clear of one starting at x 100.
        const bool apart = said.max().x <= taken.x || taken.max().x <= said.x ||
                           said.max().y <= taken.y || taken.max().y <= said.y;
        EXPECT_TRUE(apart) << other->gameObject().name();
    }
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
}

TEST_F(GarageContentTest, TheOffersAreaDealsItsCardsFromTheTemplate) {
    Start();
    GameObject& panel = Root("Level Complete");
    panel.SetActive(true);
    auto* offers = &Find<OffersManager>("Level Complete");
    offers->StaticOffers();
    // This has to be an assertion that stops the test, because the last check indexes the first
    // card.
    ASSERT_EQ(offers->_offerIconUIs.size(), 3u);
    std::vector<std::string> texts;
    for (const Ref<OfferIconUI>& card : offers->_offerIconUIs)
        texts.push_back(card->_offerUI->text);
    // The cards keep the order of the fixed offers, 150, 100, 120, each shown with a question
    // mark.
    EXPECT_THAT(texts, ElementsAre("150?", "100?", "120?"));
    EXPECT_EQ(offers->_offerIconUIs[0]->transform().parent(), offers->_offerCardsParent.Get());
}

}  // namespace
}  // namespace tarnwick
