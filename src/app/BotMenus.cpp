#include "app/BotMenus.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "economy/CarIconUI.h"
#include "economy/GaragesDisplay.h"
#include "economy/InstantCashManager.h"
#include "economy/OfferIconUI.h"
#include "economy/ShopDisplay.h"
#include "economy/ShopItemUI.h"
#include "economy/TreasureChest.h"
#include "platform/input/ScriptedInput.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tarnwick {

namespace {

// A bot that follows the shuffle loses the coin chest now and then.
constexpr int kFollowsTheCoinsInFour = 3;
constexpr int kTakesTheBestInFour = 3;
// A new garage's first car costs up to about half of the garage's own price.
constexpr double kGarageAndFirstCar = 1.6;

}  // namespace

BotMenus::BotMenus(Runtime& runtime, ScriptedInput& input, BotSight& sight, Random& choices)
    : runtime_(&runtime), input_(&input), sight_(&sight), choices_(&choices) {
    NewPlans();
}

void BotMenus::NewPlans() {
    plans_ = Plans{};
    plans_.treasureRoom = choices_->Range(0, 3) == 0;
    plans_.shop = choices_->Range(0, 4) == 0;
}

void BotMenus::Look() {
    Scene& scene = runtime_->scene();
    if (seenVersion_ == scene.hierarchyVersion()) return;
    seenVersion_ = scene.hierarchyVersion();
    garage_ = scene.FindObjectOfType<GaragesDisplay>(true);
    shop_ = scene.FindObjectOfType<ShopDisplay>(true);
    instantCash_ = scene.FindObjectOfType<InstantCashManager>(true);
}

bool BotMenus::Act() {
    if (resting_ > 0) {
        --resting_;
        return true;
    }
    // A video plays over the game, which stands still until it closes.
    if (runtime_->time().timeScale() == 0.0f) return true;
    Look();
    return AnswerPopup() || TakeAnOffer() || PlayTreasureRoom() || VisitShop() || UseGarage();
}

bool BotMenus::Tap(std::optional<Vector2> at) {
    if (!at) return false;
    input_->Press(*at).Lift();
    resting_ = kRestFrames;
    return true;
}

bool BotMenus::TapButton(std::string_view method) {
    const Button* button = sight_->ButtonFor(method);
    return button != nullptr && Tap(sight_->CentreOf(button->gameObject()));
}

double BotMenus::ReadCoins(std::string_view label) {
    const std::string text(label);
    char* end = nullptr;
    double amount = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return 0.0;
    switch (std::toupper(static_cast<unsigned char>(*end))) {
        case 'K':
            return amount * 1e3;
        case 'M':
            return amount * 1e6;
        case 'B':
            return amount * 1e9;
        case 'T':
            return amount * 1e12;
        default:
            return amount;
    }
}

// Every question the popup asks is a purchase the bot chose: it says yes.
bool BotMenus::AnswerPopup() {
    return TapButton("YesForTheOffer");
}

// Mostly the best offer as the cards write it, now and then any: cars cost half as much again
// each, so a bot that sells cheaply soon affords none.
bool BotMenus::TakeAnOffer() {
    std::vector<const Button*> cards = sight_->ButtonsFor("AcceptedOffer");
    if (cards.empty()) return false;
    const Button* chosen =
        cards[static_cast<std::size_t>(choices_->Range(0, static_cast<int>(cards.size())))];
    if (choices_->Range(0, 4) < kTakesTheBestInFour && BestOffer(cards) != nullptr) {
        chosen = BestOffer(cards);
    }
    if (!Tap(sight_->CentreOf(chosen->gameObject()))) return false;
    NewPlans();
    return true;
}

// Once the chests stand still, taps where one is drawn: mostly the one the glow marks, now and
// then another. Takes the X2 video half of the time.
bool BotMenus::PlayTreasureRoom() {
    const InstantCashManager* game = instantCash_.Get();
    if (game == nullptr) return false;
    if (game->stage() == InstantCashManager::Stage::AwaitingAnswer) {
        return TapButton(choices_->Range(0, 2) == 0 ? "YesGetX2" : "NoDontGetX2");
    }
    if (game->stage() != InstantCashManager::Stage::WaitingForTap) return false;
    if (game->swapRunning()) return true;
    const ParticleSystem* glow = game->glowEffect.Get();
    std::optional<Vector2> marked =
        glow ? sight_->OnScreen(glow->transform().position()) : std::nullopt;
    std::vector<Vector2> chests;
    for (const Ref<TreasureChest>& chest : game->_chests) {
        if (std::optional<Vector2> drawn =
                chest ? sight_->DrawnCentre(chest->gameObject()) : std::nullopt)
            chests.push_back(*drawn);
    }
    if (!marked || chests.empty()) return false;
    // Nearest the glow first.
    std::sort(chests.begin(), chests.end(), [&](Vector2 a, Vector2 b) {
        return (a - *marked).SqrMagnitude() < (b - *marked).SqrMagnitude();
    });
    const bool follows = chests.size() == 1 || choices_->Range(0, 4) < kFollowsTheCoinsInFour;
    const int other = follows ? 0 : choices_->Range(1, static_cast<int>(chests.size()));
    return Tap(chests[static_cast<std::size_t>(other)]);
}

// A tab, an item not yet owned, the buy button; then back to the garage.
bool BotMenus::VisitShop() {
    const ShopDisplay* shop = shop_.Get();
    if (shop == nullptr || !sight_->Showing(shop->gameObject())) return false;
    if (!plans_.shopDone && !plans_.tabChosen) {
        plans_.tabChosen = true;
        constexpr std::string_view kTabs[] = {"EnableCarColorsStore", "EnableStickerColorsStore",
                                              "EnableStickersStore"};
        if (TapButton(kTabs[choices_->Range(0, 3)])) return true;
    }
    if (!plans_.shopDone && !plans_.itemChosen) {
        plans_.itemChosen = true;
        std::vector<const ShopItemUI*> unowned;
        for (const Button* button : sight_->ButtonsFor("ShowThisItem")) {
            const ShopItemUI* item = button->gameObject().GetComponent<ShopItemUI>();
            if (item != nullptr && !item->Bought()) unowned.push_back(item);
        }
        if (unowned.empty()) {
            plans_.shopDone = true;
        } else {
            const int pick = choices_->Range(0, static_cast<int>(unowned.size()));
            return Tap(sight_->CentreOf(unowned[static_cast<std::size_t>(pick)]->gameObject()));
        }
    }
    if (!plans_.shopDone) {
        plans_.shopDone = true;
        if (CanSpare(shop->_buyButtonText.Get(), shop->_playerCashBalanceUI.Get()) &&
            TapButton("ImInterestedInThisItem")) {
            return true;
        }
    }
    return TapButton("BackToGarage");
}

bool BotMenus::UseGarage() {
    const GaragesDisplay* garage = garage_.Get();
    if (garage == nullptr || !sight_->Showing(garage->gameObject())) return false;
    // Still growing or shrinking, or not yet taking touches.
    const GraphicRaycaster* touches = garage->raycasterForUI.Get();
    if (garage->transform().localScale().x != 1.0f || (touches && !touches->enabled())) return true;
    nextCarPrice_ = CheapestCarLeft();
    if (plans_.treasureRoom && !plans_.askedForVideo) {
        plans_.askedForVideo = true;
        if (TapButton("AcceptedShowRewardedAd")) return true;
    }
    if (plans_.shop && !plans_.shopDone) {
        if (TapButton("OpenShop")) return true;
        plans_.shopDone = true;
    }
    if (GarageAffordable() && TapButton("UnlockNextGarage")) return true;
    return PickACar() || TapButton("NextGarage") || EarnCoins();
}

// Nothing left it can afford: the treasure room is the way to coins, asked for again every few
// seconds, as a player short of coins would come back to it.
bool BotMenus::EarnCoins() {
    if (!TapButton("AcceptedShowRewardedAd")) resting_ = kShortOfCoinsRestFrames;
    return true;
}

// Once every car of the garage is painted, as soon as the button shows the next garage within
// reach: the game tops up a balance that then buys none of the new garage's cars.
bool BotMenus::GarageAffordable() const {
    if (nextCarPrice_ > 0.0) return false;
    const GameObject* button = garage_->_nextGarageButton.Get();
    const Image* look = button != nullptr ? button->GetComponent<Image>() : nullptr;
    return look != nullptr && sight_->Showing(*button) && look->color == CarIconUI::kAffordable;
}

// Whether the price leaves enough for the cheapest car still to paint and for the next garage
// with its first car: the shop gets only what the bot can spare from its saving.
bool BotMenus::CanSpare(const Text* price, const Text* balance) const {
    if (price == nullptr || balance == nullptr) return false;
    return ReadCoins(balance->text) - ReadCoins(price->text) >= Reserve();
}

double BotMenus::Reserve() const {
    return nextCarPrice_ + NextGarageCost();
}

// The next garage's price as the screen writes it, with its first car; 0 when none shows.
double BotMenus::NextGarageCost() const {
    const GaragesDisplay* garage = garage_.Get();
    const Text* price = garage != nullptr ? garage->_nextGaragePriceUI.Get() : nullptr;
    return price != nullptr ? ReadCoins(price->text) * kGarageAndFirstCar : 0.0;
}

// The finished mark hides for a car not yet painted.
const CarIconUI* BotMenus::Unfinished(const Button& button) {
    const CarIconUI* icon = button.gameObject().GetComponent<CarIconUI>();
    if (icon == nullptr) return nullptr;
    const GameObject* finished = icon->_finishedUI.Get();
    return finished != nullptr && finished->activeInHierarchy() ? nullptr : icon;
}

double BotMenus::CheapestCarLeft() const {
    double cheapest = 0.0;
    bool any = false;
    for (const Button* button : sight_->ButtonsFor("StartLevel")) {
        const CarIconUI* icon = Unfinished(*button);
        const Text* price = icon != nullptr ? icon->_priceUI.Get() : nullptr;
        if (price == nullptr) continue;
        const double coins = ReadCoins(price->text);
        if (!any || coins < cheapest) cheapest = coins;
        any = true;
    }
    return cheapest;
}

const Button* BotMenus::BestOffer(const std::vector<const Button*>& cards) {
    const Button* best = nullptr;
    double highest = -1.0;
    for (const Button* card : cards) {
        const Transform* cardRoot = card->transform().parent();
        const OfferIconUI* offer =
            cardRoot != nullptr ? cardRoot->gameObject().GetComponent<OfferIconUI>() : nullptr;
        const Text* amount = offer != nullptr ? offer->_offerUI.Get() : nullptr;
        if (amount != nullptr && ReadCoins(amount->text) > highest) {
            highest = ReadCoins(amount->text);
            best = card;
        }
    }
    return best;
}

const Button* BotMenus::AffordableCar(const BotSight& sight) {
    for (const Button* button : sight.ButtonsFor("StartLevel")) {
        const CarIconUI* icon = Unfinished(*button);
        const Image* background = icon != nullptr ? icon->_priceBackground.Get() : nullptr;
        if (background != nullptr && background->color == CarIconUI::kAffordable) return button;
    }
    return nullptr;
}

// A car not yet painted, one whose price shows green first. Without one the bot tries the
// treasure room for coins, if it has not yet this time.
bool BotMenus::PickACar() {
    if (const Button* affordable = AffordableCar(*sight_)) {
        return Tap(sight_->CentreOf(affordable->gameObject()));
    }
    const Button* unfinished = nullptr;
    for (const Button* button : sight_->ButtonsFor("StartLevel")) {
        if (Unfinished(*button) != nullptr) {
            unfinished = button;
            break;
        }
    }
    if (!plans_.askedForVideo) {
        plans_.askedForVideo = true;
        if (TapButton("AcceptedShowRewardedAd")) return true;
    }
    return unfinished != nullptr && Tap(sight_->CentreOf(unfinished->gameObject()));
}

}  // namespace tarnwick
