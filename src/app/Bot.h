#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/BotMenus.h"
#include "app/BotSight.h"
#include "platform/math/Random.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class CarSprayPainter;
class ColorContainer;
class LaserBeam;
class Runtime;
class ScriptedInput;
class SprayGun;
class SprayPainter;
class StickerRemover;
class UIColorItem;
class UIPicker;
class UIStickerItem;

// A player that plays the game by touches only. Before every frame it looks at what is on the
// screen (where the containers and the car are drawn, which menus and buttons show, the outline
// left to cut) and, when its hands are free, starts the next gesture on the input source: a tap,
// a press held to spray, a drag along the outline, a swipe across a film. It never calls the
// game. Its choices (which colour, which sticker) come from its own seeded stream, so they never
// shift the game's draws.
class Bot {
public:
    // Colours a bot sprays per car body or sticker half.
    static constexpr int kColoursPerSweep = 3;

    Bot(Runtime& runtime, ScriptedInput& input, uint64_t seed);

    // The bot's choices draw from a stream of their own, so they never shift the game's draws.
    static uint64_t SeedFor(uint64_t gameSeed) { return gameSeed ^ 0x9e3779b97f4a7c15ull; }

    // The next gesture, when the hands are free: painting, else a tap on a screen between cars.
    void Think();
    // The next painting gesture only (the hands must be free); false when the paint shop wants
    // none.
    bool Paint();
    // A paint can that stands in its place waiting for a tap, or null.
    const ColorContainer* ContainerToTap();

private:
    struct Seen {
        std::vector<Ref<ColorContainer>> containers;
        std::vector<Ref<SprayGun>> guns;
        std::vector<Ref<StickerRemover>> removers;
        Ref<UIPicker> picker;
        Ref<LaserBeam> laser;
    };

    void Look();
    bool HandsFree() const;

    bool PickColour();
    bool PickSticker();
    bool LoadAContainer();
    bool Spray();
    bool Cut();
    bool Peel();

    SprayGun* ReadyGun() const;
    bool NextColourDue(const SprayGun& gun) const;
    bool MenuCanShow(const GameObject& menu) const;
    ColorContainer* TappableContainer() const;
    template <class Item>
    const Item* ShowingItem(const std::vector<Ref<Item>>& items);

    void Tap(Vector2 at);
    bool HoldOnThePlayArea();
    void Lift();

    Runtime* runtime_;
    ScriptedInput* input_;
    BotSight sight_;
    Random choices_;
    BotMenus menus_;
    Seen seen_;
    uint64_t seenVersion_ = UINT64_MAX;
    // Where the finger rests while it holds a press or drags.
    Vector2 finger_;
    bool holding_ = false;
    bool previewed_ = false;
};

}  // namespace tarnwick
