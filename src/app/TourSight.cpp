/*
 * Answers whether a sign of the tour stands on the screen at this moment. Shows first lets Look
 * refresh the kept references to the scene's components, then tests the one sign asked for, from
 * those references, the buttons BotSight finds, the bot or the runtime. The private tests read the
 * references as they are, so they rely on Shows having called Look before them. A component that
 * is not there makes its sign false; it is not an error.
 */
#include "app/TourSight.h"

#include "app/Bot.h"
#include "app/BotSight.h"
#include "economy/GaragesDisplay.h"
#include "economy/InstantCashManager.h"
#include "economy/ShopDisplay.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/SprayPainter.h"
#include "gameplay/StickerRemover.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "presentation/UIPicker.h"

namespace tarnwick {

namespace {

// A swipe takes a film off after a quarter of a second: this far in, it is coming off.
constexpr float kPeeledSeconds = 0.1f;

using Stage = InstantCashManager::Stage;

// A reference with no object behind it matches no stage, so the treasure room's signs stay false
// without a manager.
bool At(const Ref<InstantCashManager>& game, Stage stage) {
    return game.Get() != nullptr && game->stage() == stage;
}

}  // namespace

// Searches the scene again only when its hierarchy version differs from the one last seen.
// seenVersion_ starts at UINT64_MAX so that the first call searches.
void TourSight::Look() {
    Scene& scene = runtime_->scene();
    if (seenVersion_ == scene.hierarchyVersion()) return;
    seenVersion_ = scene.hierarchyVersion();
    // Finding a component says nothing about whether it shows; the tests below ask that anew on
    // each call, since it can change between two searches.
    picker_ = scene.FindObjectOfType<UIPicker>(true);
    carGun_ = scene.FindObjectOfType<CarSprayPainter>(true);
    stickerGun_ = scene.FindObjectOfType<SprayPainter>(true);
    laser_ = scene.FindObjectOfType<LaserBeam>(true);
    // Emptied first, or each new search would add the same removers a second time.
    removers_.clear();
    for (StickerRemover* remover : scene.FindObjectsOfType<StickerRemover>(true))
        removers_.emplace_back(remover);
    garage_ = scene.FindObjectOfType<GaragesDisplay>(true);
    shop_ = scene.FindObjectOfType<ShopDisplay>(true);
    instantCash_ = scene.FindObjectOfType<InstantCashManager>(true);
}

bool TourSight::Shows(TourSign sign) {
    Look();
    switch (sign) {
        case TourSign::CanWaits:
            return bot_->ContainerToTap() != nullptr;
        case TourSign::ColourPreviewed:
            return ColourPreviewedFor(true);
        case TourSign::HalfSprayed:
            return HalfSprayed();
        case TourSign::StickerPreviewed:
            return StickerPreviewed();
        case TourSign::HalfCut:
            return HalfCut();
        case TourSign::StickerColourPreviewed:
            return ColourPreviewedFor(false);
        case TourSign::Peeling:
            return Peeling();
        case TourSign::Offers:
            return !sight_->ButtonsFor("AcceptedOffer").empty();
        case TourSign::Garage:
            return GarageStill();
        case TourSign::LockedGarage:
            return LockedGarage();
        case TourSign::Shop:
            return ShopTakesTouches();
        case TourSign::BuyButton:
            return BuyButtonShows();
        // The same button parts the two popup signs: with it the popup asks, without it an open
        // popup tells.
        case TourSign::PopupAsks:
            return sight_->ButtonFor("YesForTheOffer") != nullptr;
        case TourSign::PopupTells:
            return PopupTells();
        case TourSign::Video:
            // The game stands still while a video covers it.
            return runtime_->time().timeScale() == 0.0f;
        case TourSign::PauseMenu:
            return runtime_->held() && sight_->ButtonFor("Resume") != nullptr;
        // The plan waits for this sign both after the back key in the garage and after
        // AskToResetProgress, so a button of either question will do.
        case TourSign::Question:
            return sight_->ButtonFor("KeepProgress") != nullptr ||
                   sight_->ButtonFor("StayInTheGame") != nullptr;
        case TourSign::CoinsShown:
            return At(instantCash_, Stage::ShowingCoinChest);
        case TourSign::ChestsWait:
            return At(instantCash_, Stage::WaitingForTap);
        case TourSign::WinPanel:
            return At(instantCash_, Stage::AwaitingAnswer);
        case TourSign::WaitingPanel:
            return At(instantCash_, Stage::Waiting);
        case TourSign::None:
            return true;
    }
    // The switch has no default, so a compiler can warn when a new sign has no case; only a value
    // outside the enumeration gets here.
    return false;
}

// The colour menu is open with a colour on the can, while the body's gun (or the sticker's)
// is out.
bool TourSight::ColourPreviewedFor(bool body) const {
    const UIPicker* picker = picker_.Get();
    const GameObject* menu = picker != nullptr ? picker->colorScrollPicker.Get() : nullptr;
    // A null picker leaves menu null, so the first test ends the line before picker is read.
    if (menu == nullptr || !sight_->Showing(*menu) || picker->currentSelectedColor == nullptr) {
        return false;
    }
    // Both colour signs look at the same menu, so the gun that is out tells whose colour is
    // previewed. The cast gives the two gun classes a common type for the conditional.
    const SprayGun* gun = body ? static_cast<const SprayGun*>(carGun_.Get()) : stickerGun_.Get();
    return gun != nullptr && gun->isActiveAndEnabled();
}

// True from half upwards, so a frame that goes from 0.45 to 0.55 is not missed; once the gun is
// switched off it is false, whatever the fraction.
bool TourSight::HalfSprayed() const {
    const CarSprayPainter* gun = carGun_.Get();
    return gun != nullptr && gun->isActiveAndEnabled() && gun->SprayedFraction() >= 0.5f;
}

bool TourSight::StickerPreviewed() const {
    const UIPicker* picker = picker_.Get();
    const GameObject* list = picker != nullptr ? picker->stickerScrollPicker.Get() : nullptr;
    return list != nullptr && sight_->Showing(*list) && picker->currentSelectedSticker != nullptr;
}

// Compares the points left in myPoints with the count at the start. Of 101 points, 51 left is too
// many (102 > 101) and 50 is enough (100 <= 101). A count of zero is ruled out first, since an
// empty outline would otherwise pass as half cut.
bool TourSight::HalfCut() const {
    const LaserBeam* laser = laser_.Get();
    return laser != nullptr && laser->isActiveAndEnabled() && laser->canCut &&
           laser->originalPointsCount > 0 &&
           static_cast<int>(laser->myPoints->size()) * 2 <= laser->originalPointsCount;
}

// One film on its way is enough, to either side. With a direction set, a t of 0.05 does not count
// yet and 0.1 does.
bool TourSight::Peeling() const {
    for (const Ref<StickerRemover>& each : removers_) {
        const StickerRemover* remover = each.Get();
        if (remover != nullptr && remover->isActiveAndEnabled() &&
            (remover->shouldRemoveRight || remover->shouldRemoveLeft) &&
            remover->t >= kPeeledSeconds) {
            return true;
        }
    }
    return false;
}

// At full size and taking touches: neither growing nor behind the door.
bool TourSight::GarageStill() const {
    const GaragesDisplay* garage = garage_.Get();
    if (garage == nullptr || !sight_->Showing(garage->gameObject())) return false;
    const GraphicRaycaster* touches = garage->raycasterForUI.Get();
    // The scale must be exactly 1, so a panel still growing at 0.99 is not still; only x is looked
    // at.
    return garage->transform().localScale().x == 1.0f && touches != nullptr && touches->enabled();
}

// Adds to GarageStill, so whenever this holds the plain Garage sign holds as well.
bool TourSight::LockedGarage() const {
    const GameObject* locked = garage_.Get() != nullptr ? garage_->_lockedParent.Get() : nullptr;
    return GarageStill() && locked != nullptr && sight_->Showing(*locked);
}

// The raycaster for the shop's touches is kept by the garage display, so this needs both the shop
// and the garage to be found.
bool TourSight::ShopTakesTouches() const {
    const ShopDisplay* shop = shop_.Get();
    const GraphicRaycaster* touches =
        garage_.Get() != nullptr ? garage_->raycasterForShopUI.Get() : nullptr;
    return shop != nullptr && sight_->Showing(shop->gameObject()) && touches != nullptr &&
           touches->enabled();
}

// A buy button seen while the shop's raycaster is off does not count.
bool TourSight::BuyButtonShows() const {
    const Button* buy = shop_.Get() != nullptr ? shop_->_buyButton.Get() : nullptr;
    return ShopTakesTouches() && buy != nullptr && sight_->Showing(buy->gameObject());
}

// The popup is open, with no question to answer.
bool TourSight::PopupTells() const {
    const PopupPanel* popup = shop_.Get() != nullptr ? shop_->_purchasingPopup.Get() : nullptr;
    return popup != nullptr && sight_->Showing(popup->gameObject()) &&
           sight_->ButtonFor("YesForTheOffer") == nullptr;
}

}  // namespace tarnwick
