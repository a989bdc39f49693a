/*
 * Walks the game through a list of stops by scripted input, handing each pictured one to a
 * callback. Play takes the stops in order, and Reach makes a stop's move, steps the runtime until
 * the stop's sign shows, then lets the screen settle. Moves only queue input on the script; it is
 * the following frames that let the game react. A move that cannot be made yet is tried again on
 * the next frame, until a time limit ends the tour with an error.
 */
#include "app/Tour.h"

#include "app/BotMenus.h"
#include "economy/InstantCashManager.h"
#include "economy/ShopItemUI.h"
#include "economy/TreasureChest.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"

namespace tarnwick {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The wait is counted in frames, so the limit is game time and does not depend on how fast the
// machine runs.
constexpr int64_t kLongestWaitFrames = static_cast<int64_t>(Tour::kLongestWaitSeconds * 60.0);

// How a stop is named in a message: its picture, or its move. Appended piece by piece: GCC 12
// warns of an impossible overlap when a literal is prepended to a temporary string.
std::string Describe(const TourStop& stop) {
    std::string named;
    if (!stop.picture.empty()) return named.append("\"").append(stop.picture).append("\"");
    if (stop.move == TourMove::Tap) return named.append("the tap on ").append(stop.method);
    return "a step on the way";
}

}  // namespace

Tour::Tour(Runtime& runtime, ScriptedInput& input, uint64_t seed)
    : runtime_(&runtime),
      input_(&input),
      bot_(runtime, input, seed),
      sight_(runtime),
      signs_(runtime, sight_, bot_) {}

// Stops without a picture are reached but not visited or counted: of three stops where the second
// has none, the visits are numbered 1 and 2. A visit that answers false ends the tour.
bool Tour::Play(std::span<const TourStop> stops, const Visit& visit, std::string& error) {
    int pictured = 0;
    for (const TourStop& stop : stops) {
        if (!Reach(stop, error)) return false;
        if (stop.picture.empty()) continue;
        if (!visit(++pictured, stop)) {
            error = "the tour stopped at " + Describe(stop);
            return false;
        }
    }
    return true;
}

// Makes the stop's move once the hands are free, waits until its sign shows (painting on, for
// a painting move), then lets the screen settle.
bool Tour::Reach(const TourStop& stop, std::string& error) {
    bool moved = false;
    for (int64_t waited = 0;; ++waited) {
        // One limit covers both making the move and waiting for its sign. For a limit of 600
        // frames, counts 0 to 600 each take a step and 601 fails.
        if (waited > kLongestWaitFrames) {
            error = Describe(stop) + (moved ? " did not show" : ": its move could not be made") +
                    " within " + std::to_string(static_cast<int>(kLongestWaitSeconds)) + " seconds";
            return false;
        }
        const bool painting = stop.move == TourMove::Paint;
        if (!moved) {
            // The sign is looked for no earlier than the next pass, so at least one frame runs
            // after the move.
            moved = HandsFree() && Move(stop);
        } else if ((painting || HandsFree()) && signs_.Shows(stop.sign)) {
            break;
        } else if (painting && HandsFree()) {
            // A new stroke starts only when the last is finished, while the sign above is checked
            // even in the middle of one.
            bot_.Paint();
        }
        Step();
    }
    for (int i = 0; i < stop.settleFrames; ++i)
        Step();
    return true;
}

// True means the move was made or none was needed, not that the screen has changed; false makes
// Reach try again.
bool Tour::Move(const TourStop& stop) {
    switch (stop.move) {
        case TourMove::Paint:
        case TourMove::Wait:
            return true;
        case TourMove::Tap:
            return Tap(sight_.ButtonFor(stop.method));
        case TourMove::TakeOffer:
            return Tap(BotMenus::BestOffer(sight_.ButtonsFor("AcceptedOffer")));
        case TourMove::ChooseItem:
            return ChooseItem();
        case TourMove::PickCar:
            return Tap(BotMenus::AffordableCar(sight_));
        case TourMove::FollowCoins:
            return FollowCoins();
        case TourMove::Escape:
            input_->PressKey(Key::Escape);
            return true;
    }
    return false;
}

bool Tour::Tap(const Button* button) {
    std::optional<Vector2> at =
        button != nullptr ? sight_.CentreOf(button->gameObject()) : std::nullopt;
    // A missing button, or one with no centre to press, is not an error here: it may appear in a
    // later frame.
    if (!at) return false;
    input_->Press(*at).Lift();
    return true;
}

// The last tile of the shown tab whose item is not owned: the lists run from the cheapest.
bool Tour::ChooseItem() {
    const Button* last = nullptr;
    for (const Button* button : sight_.ButtonsFor("ShowThisItem")) {
        const ShopItemUI* item = button->gameObject().GetComponent<ShopItemUI>();
        if (item != nullptr && !item->Bought()) last = button;
    }
    // With every item owned, last stays null and the tap fails. For tiles owned, unowned, unowned,
    // the third is tapped.
    return Tap(last);
}

// Taps the first chest marked as chosen. If that chest has no place on the screen yet, no other is
// tried and the move waits.
bool Tour::FollowCoins() {
    const InstantCashManager* game = runtime_->scene().FindObjectOfType<InstantCashManager>(true);
    if (game == nullptr) return false;
    for (const Ref<TreasureChest>& chest : game->_chests) {
        if (chest.Get() == nullptr || !chest->chosen) continue;
        std::optional<Vector2> at = sight_.OnScreen(chest->transform().position());
        if (!at) return false;
        input_->Press(*at).Lift();
        return true;
    }
    return false;
}

void Tour::Step() {
    runtime_->Step(kFrameSeconds);
}

// Keeps a new move from being queued while earlier presses are still being played.
bool Tour::HandsFree() const {
    return input_->finished();
}

}  // namespace tarnwick
