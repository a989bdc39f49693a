/*
 * Puts the economy classes into the component table, so that an object in a scene or prefab file
 * can name one as its "type". Each Add stores two function pointers under the class's TypeName; no
 * component is made and no field read until a caller finds the entry and calls them. LevelManager,
 * ParticleSystem and the platform/ui classes are included but not added, as their entries come
 * from the gameplay and engine groups.
 */
#include "content/ComponentTable.h"

#include "economy/CarIconUI.h"
#include "economy/CoinBalanceUI.h"
#include "economy/FinishedCarPictures.h"
#include "economy/GarageCarRotator.h"
#include "economy/GaragesDisplay.h"
#include "economy/GaragesManager.h"
#include "economy/InstantCashManager.h"
#include "economy/OfferIconUI.h"
#include "economy/OffersManager.h"
#include "economy/PurchasingManager.h"
#include "economy/PurchasingPopup.h"
#include "economy/ShopDisplay.h"
#include "economy/ShopItemUI.h"
#include "economy/ShopManager.h"
#include "economy/TopUpNotice.h"
#include "economy/TreasureChest.h"
#include "gameplay/LevelManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tarnwick {

// The garages, the shop and the rewards: economy/.
void ComponentTable::AddEconomy() {
    // These lines may stand in any order, since the map sorts by name and no Add looks at another
    // entry.
    Add<CarIconUI>();
    Add<CoinBalanceUI>();
    Add<FinishedCarPictures>();
    Add<GarageCarRotator>();
    Add<GaragesDisplay>();
    Add<GaragesManager>();
    Add<InstantCashManager>();
    Add<OfferIconUI>();
    Add<OffersManager>();
    Add<ShopDisplay>();
    Add<ShopItemUI>();
    Add<ShopManager>();
    Add<PurchasingManager>();
    Add<PurchasingPopup>();
    Add<TopUpNotice>();
    Add<TreasureChest>();
}

}  // namespace tarnwick
