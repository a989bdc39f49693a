#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarnwick {

// What the bot's hands do to go from one state of the tour to the next.
enum class TourMove : uint8_t {
    // The painting bot plays on, gesture after gesture.
    Paint,
    // A tap on the showing button that calls the stop's method.
    Tap,
    // A tap on the level-complete offer that reads highest.
    TakeOffer,
    // A tap on the last tile of the shown shop tab whose item is not yet owned.
    ChooseItem,
    // A tap on the first car of the garage not yet painted whose price shows affordable.
    PickCar,
    // A tap on the treasure chest that holds the coins.
    FollowCoins,
    // The back key.
    Escape,
    // Nothing: the game moves on by itself.
    Wait,
};

// What shows once a state is reached; the tour waits for it before it takes the picture.
enum class TourSign : uint8_t {
    // A paint can stands in its place waiting for a tap.
    CanWaits,
    // The colour menu shows a colour previewed on the body's can.
    ColourPreviewed,
    // The car gun has sprayed half of the body.
    HalfSprayed,
    // The sticker list shows a sticker previewed on the car.
    StickerPreviewed,
    // The laser has cut half of the outline.
    HalfCut,
    // The colour menu shows a colour previewed for the sticker.
    StickerColourPreviewed,
    // A film is being swiped off.
    Peeling,
    // The level-complete panel's offers can be taken.
    Offers,
    // The garage screen stands at full size and takes touches.
    Garage,
    // The garage screen shows a locked garage.
    LockedGarage,
    // The shop screen takes touches.
    Shop,
    // The shop's buy button shows: the chosen item is not owned.
    BuyButton,
    // The purchase popup asks yes or no.
    PopupAsks,
    // The purchase popup shows its message without buttons.
    PopupTells,
    // A rewarded video covers the game.
    Video,
    // The pause menu holds the game and offers to resume.
    PauseMenu,
    // A question (reset the progress, quit the game) waits for its answer.
    Question,
    // The treasure room shows which chest holds the coins.
    CoinsShown,
    // The treasure chests wait for a tap.
    ChestsWait,
    // The treasure room's win panel asks about the X2 video.
    WinPanel,
    // The treasure room says when to come back.
    WaitingPanel,
    // Nothing to wait for but the stop's settling frames.
    None,
};

// One state of the tour: how the bot gets there, what shows when it is there, how many frames
// the screen is given to settle (the hands rest meanwhile), and the picture's name. A stop
// without a picture is a step on the way.
struct TourStop {
    std::string_view picture;
    TourMove move;
    TourSign sign;
    int settleFrames = 0;
    // The method of the button TourMove::Tap taps.
    std::string_view method = {};
};

// The tour of every screen and state of the game, in the order a player meets them: a fresh
// game's first level with its tutorial, the garage, a second car painted and sold, a locked
// garage, the shop's three tabs, a purchase refused for want of coins, the treasure room and
// its X2 video, the treasure room asked for again within a day, and a level's back key.
class TourPlan {
public:
    static std::span<const TourStop> Stops();
    // "NN <picture>.png", NN counting the pictured stops from 01.
    static std::string FileName(int number, const TourStop& stop);
};

}  // namespace tarnwick
