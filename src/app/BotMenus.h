#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/BotSight.h"
#include "platform/math/Random.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Button;
class CarIconUI;
class GaragesDisplay;
class InstantCashManager;
class Runtime;
class ScriptedInput;
class ShopDisplay;
class Text;

// The bot's hands on the screens between cars: it answers the purchase popup, takes one of
// the level-complete offers, and on the garage screen sometimes plays the treasure room or
// visits the shop for a colour or a sticker, unlocks the next garage when its balance reads
// enough, and picks the next car to paint. Like the painting bot it only reads what the screen
// shows and touches it; its choices come from the seeded stream it is given.
class BotMenus {
public:
    // Frames the bot waits after a tap on a screen, as a player waits to see what it did.
    static constexpr int kRestFrames = 30;
    // Frames the bot waits before it looks for coins again.
    static constexpr int kShortOfCoinsRestFrames = 300;

    BotMenus(Runtime& runtime, ScriptedInput& input, BotSight& sight, Random& choices);

    // One tap on a screen when one is due; false when no screen wants one.
    bool Act();

    // A number as the interface writes coins ("759", "1.23K", "4.5M"); 0 when it is none.
    static double ReadCoins(std::string_view label);
    // The car tile of a garage button whose car is not yet painted (its finished mark hides),
    // or null.
    static const CarIconUI* Unfinished(const Button& button);
    // The offer card whose amount reads highest, or null for none.
    static const Button* BestOffer(const std::vector<const Button*>& cards);
    // The first car button of the garage whose car is not yet painted and whose price shows
    // affordable, or null.
    static const Button* AffordableCar(const BotSight& sight);

private:
    // What the bot means to do between this car and the next, drawn once per sale.
    struct Plans {
        bool treasureRoom = false;
        bool shop = false;
        bool askedForVideo = false;
        bool tabChosen = false;
        bool itemChosen = false;
        bool shopDone = false;
    };

    void Look();
    void NewPlans();
    bool TapButton(std::string_view method);
    bool Tap(std::optional<Vector2> at);

    bool AnswerPopup();
    bool TakeAnOffer();
    bool PlayTreasureRoom();
    bool VisitShop();
    bool UseGarage();
    bool PickACar();
    bool EarnCoins();
    bool GarageAffordable() const;
    bool CanSpare(const Text* price, const Text* balance) const;
    double Reserve() const;
    double NextGarageCost() const;
    double CheapestCarLeft() const;

    Runtime* runtime_;
    ScriptedInput* input_;
    BotSight* sight_;
    Random* choices_;
    Plans plans_;
    int resting_ = 0;
    // The cheapest car left to paint in the garage last seen: what the shop must not spend.
    double nextCarPrice_ = 0.0;
    uint64_t seenVersion_ = UINT64_MAX;
    Ref<GaragesDisplay> garage_;
    Ref<ShopDisplay> shop_;
    Ref<InstantCashManager> instantCash_;
};

}  // namespace tarnwick
