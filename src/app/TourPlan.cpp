#include "app/TourPlan.h"

#include <array>
#include <cstdio>

namespace tarnwick {

namespace {

using Move = TourMove;
using Sign = TourSign;

// One line per state. Settling frames let panels finish growing and fading in; a state caught
// in the middle of a gesture (spraying, cutting, peeling) takes none.
constexpr std::array kStops{
    // The first level, with its tutorial.
    TourStop{"first start", Move::Wait, Sign::CanWaits, 30},
    TourStop{"colour menu", Move::Paint, Sign::ColourPreviewed, 60},
    TourStop{"spraying", Move::Paint, Sign::HalfSprayed},
    TourStop{"sticker chosen", Move::Paint, Sign::StickerPreviewed, 60},
    TourStop{"laser", Move::Paint, Sign::HalfCut},
    TourStop{"sticker colours", Move::Paint, Sign::StickerColourPreviewed, 60},
    TourStop{"peeling", Move::Paint, Sign::Peeling},
    TourStop{"level complete", Move::Paint, Sign::Offers, 90},
    TourStop{"garage", Move::TakeOffer, Sign::Garage, 30},
    // A car of the garage, painted and sold.
    TourStop{"", Move::PickCar, Sign::CanWaits},
    TourStop{"level complete for a car", Move::Paint, Sign::Offers, 90},
    TourStop{"garage after a sale", Move::TakeOffer, Sign::Garage, 30},
    TourStop{"locked garage", Move::Tap, Sign::LockedGarage, 30, "NextGarage"},
    TourStop{"", Move::Tap, Sign::Garage, 0, "PreviousGarage"},
    // The shop, tab by tab; the last sticker costs more than the bot has.
    TourStop{"", Move::Tap, Sign::Shop, 60, "OpenShop"},
    TourStop{"", Move::Tap, Sign::None, 20, "EnableCarColorsStore"},
    TourStop{"shop car colours", Move::ChooseItem, Sign::BuyButton, 30},
    TourStop{"", Move::Tap, Sign::None, 20, "EnableStickerColorsStore"},
    TourStop{"shop sticker colours", Move::ChooseItem, Sign::BuyButton, 30},
    TourStop{"", Move::Tap, Sign::None, 20, "EnableStickersStore"},
    TourStop{"shop stickers", Move::ChooseItem, Sign::BuyButton, 30},
    TourStop{"purchase popup", Move::Tap, Sign::PopupAsks, 20, "ImInterestedInThisItem"},
    TourStop{"no funds", Move::Tap, Sign::PopupTells, 20, "YesForTheOffer"},
    TourStop{"", Move::Wait, Sign::None, 150},
    TourStop{"", Move::Tap, Sign::Garage, 0, "BackToGarage"},
    // The treasure room, won and doubled; asked for again the same day.
    TourStop{"treasure room video", Move::Tap, Sign::Video, 60, "AcceptedShowRewardedAd"},
    TourStop{"treasure room coins", Move::Wait, Sign::CoinsShown, 40},
    TourStop{"treasure room", Move::Wait, Sign::ChestsWait},
    TourStop{"treasure room won", Move::FollowCoins, Sign::WinPanel, 40},
    TourStop{"X2 video", Move::Tap, Sign::Video, 60, "YesGetX2"},
    TourStop{"", Move::Wait, Sign::Garage},
    TourStop{"waiting panel", Move::Tap, Sign::WaitingPanel, 60, "AcceptedShowRewardedAd"},
    // The garage's back key asks before the game ends; a level's opens the pause menu.
    TourStop{"", Move::Wait, Sign::Garage},
    TourStop{"quit question", Move::Escape, Sign::Question, 20},
    TourStop{"", Move::Tap, Sign::Garage, 0, "StayInTheGame"},
    TourStop{"", Move::PickCar, Sign::CanWaits},
    TourStop{"pause menu", Move::Escape, Sign::PauseMenu, 30},
    TourStop{"reset question", Move::Tap, Sign::Question, 20, "AskToResetProgress"},
};

}  // namespace

std::span<const TourStop> TourPlan::Stops() {
    return kStops;
}

std::string TourPlan::FileName(int number, const TourStop& stop) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d ", number);
    return prefix + std::string(stop.picture) + ".png";
}

}  // namespace tarnwick
