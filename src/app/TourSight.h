#pragma once

#include <cstdint>
#include <vector>

#include "app/TourPlan.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Bot;
class BotSight;
class CarSprayPainter;
class GaragesDisplay;
class InstantCashManager;
class LaserBeam;
class Runtime;
class ShopDisplay;
class SprayPainter;
class StickerRemover;
class UIPicker;

// Whether a state of the tour shows: what a player would look for on the screen before they
// call it reached (a menu open with a colour on the can, the laser half way round, the garage
// standing still). It only reads the scene.
class TourSight {
public:
    TourSight(Runtime& runtime, BotSight& sight, Bot& bot)
        : runtime_(&runtime), sight_(&sight), bot_(&bot) {}

    bool Shows(TourSign sign);

private:
    void Look();
    bool ColourPreviewedFor(bool body) const;
    bool HalfSprayed() const;
    bool StickerPreviewed() const;
    bool HalfCut() const;
    bool Peeling() const;
    bool GarageStill() const;
    bool LockedGarage() const;
    bool ShopTakesTouches() const;
    bool BuyButtonShows() const;
    bool PopupTells() const;

    Runtime* runtime_;
    BotSight* sight_;
    Bot* bot_;
    uint64_t seenVersion_ = UINT64_MAX;
    Ref<UIPicker> picker_;
    Ref<CarSprayPainter> carGun_;
    Ref<SprayPainter> stickerGun_;
    Ref<LaserBeam> laser_;
    std::vector<Ref<StickerRemover>> removers_;
    Ref<GaragesDisplay> garage_;
    Ref<ShopDisplay> shop_;
    Ref<InstantCashManager> instantCash_;
};

}  // namespace tarnwick
