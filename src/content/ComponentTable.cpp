/*
 * Lists the component types the program works with, as one table filled by one Add call per type.
 * Everything starts from a default-made table, runs through the calls with no condition or early
 * return, and returns the result by value, so two calls build two separate tables. The type is
 * passed as a template argument and not as a name in text, so a misspelt or removed class stops
 * the build here.
 */
#include "content/ComponentTable.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/DateTimeManager.h"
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
#include "gameplay/AlphaClickThreshold.h"
#include "gameplay/BillBoard.h"
#include "gameplay/CarColorsRecorder.h"
#include "gameplay/CarRotator.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/CarWheels.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/ColorManager.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/LevelManager.h"
#include "gameplay/OutlinePointsCreator.h"
#include "gameplay/SprayPainter.h"
#include "gameplay/StickerRemover.h"
#include "gameplay/TapVolumeInput.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RaycastBlocker.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "presentation/AnimationsManager.h"
#include "presentation/AudioManager.h"
#include "presentation/BackKey.h"
#include "presentation/BalanceSound.h"
#include "presentation/CameraHandle.h"
#include "presentation/CarPictureButton.h"
#include "presentation/FadingBanner.h"
#include "presentation/PauseMenu.h"
#include "presentation/PointingArrow.h"
#include "presentation/SaveNotice.h"
#include "presentation/SoundPlayer.h"
#include "presentation/TutorialManager.h"
#include "presentation/UIColorItem.h"
#include "presentation/UIHandler.h"
#include "presentation/UIPicker.h"
#include "presentation/UIStickerItem.h"
#include "services/AdManager.h"

namespace tarnwick {

// A new component type needs two edits in this file: its header among the includes, since the
// class must be declared before it can be a template argument, and an Add line below. The include
// alone does not put the type in the table.
ComponentTable ComponentTable::Everything() {
    ComponentTable table;
    // The engine's.
    table.Add<Animator>();
    table.Add<TimelinePlayer>();
    table.Add<ParticleSystem>();
    table.Add<AudioSource>();
    table.Add<BoxCollider>();
    table.Add<SphereCollider>();
    table.Add<Camera>();
    // Add is instantiated for exactly the type written, so related types such as this one and
    // SkinnedMeshRenderer have a line each; listing one does not list the other.
    table.Add<MeshRenderer>();
    table.Add<SkinnedMeshRenderer>();
    table.Add<SpriteRenderer>();
    table.Add<LineRenderer>();
    table.Add<Canvas>();
    // Goes through the same call as the other types; the table gives it no special treatment here.
    table.Add<RectTransform>();
    table.Add<Image>();
    table.Add<RaycastBlocker>();
    table.Add<GraphicRaycaster>();
    table.Add<EventSystem>();
    table.Add<Text>();
    table.Add<Button>();
    table.Add<VerticalLayoutGroup>();
    table.Add<HorizontalLayoutGroup>();
    table.Add<GridLayoutGroup>();
    table.Add<ScrollRect>();
    table.Add<RectMask>();
    // The game's.
    table.Add<AdManager>();
    // The order from here on is only roughly alphabetical, so search for a class by name before
    // adding it; its absence from the expected place does not mean it is missing.
    table.Add<AlphaClickThreshold>();
    table.Add<AnimationsManager>();
    table.Add<AudioManager>();
    table.Add<BackKey>();
    table.Add<BalanceSound>();
    table.Add<BillBoard>();
    table.Add<CarWheels>();
    table.Add<CameraHandle>();
    table.Add<CarIconUI>();
    table.Add<CoinBalanceUI>();
    table.Add<FinishedCarPictures>();
    // Separate from GarageCarRotator further down: this one comes from gameplay/, that one from
    // economy/, and each needs its own line.
    table.Add<CarRotator>();
    table.Add<CarColorsRecorder>();
    table.Add<CarSprayPainter>();
    table.Add<ColorContainer>();
    table.Add<ColorManager>();
    table.Add<DateTimeManager>();
    table.Add<EventManager>();
    table.Add<GameManager>();
    table.Add<GarageCarRotator>();
    table.Add<GaragesDisplay>();
    table.Add<GaragesManager>();
    table.Add<IndicatorHandle>();
    table.Add<InputHandler>();
    table.Add<InstantCashManager>();
    table.Add<LaserBeam>();
    table.Add<LevelManager>();
    table.Add<OfferIconUI>();
    table.Add<OffersManager>();
    table.Add<OutlinePointsCreator>();
    table.Add<ShopDisplay>();
    table.Add<ShopItemUI>();
    table.Add<ShopManager>();
    table.Add<PurchasingManager>();
    table.Add<PurchasingPopup>();
    table.Add<SoundPlayer>();
    // A type of its own beside CarSprayPainter above, so neither line can stand in for the other.
    table.Add<SprayPainter>();
    table.Add<StickerRemover>();
    table.Add<TapVolumeInput>();
    table.Add<TopUpNotice>();
    table.Add<TreasureChest>();
    table.Add<TutorialManager>();
    table.Add<PointingArrow>();
    table.Add<UIColorItem>();
    table.Add<PauseMenu>();
    table.Add<UIHandler>();
    table.Add<CarPictureButton>();
    table.Add<FadingBanner>();
    table.Add<SaveNotice>();
    table.Add<UIPicker>();
    table.Add<UIStickerItem>();
    // The table is a local object, so it is moved or built in place for the caller, and no
    // reference to it stays behind in this function.
    return table;
}

}  // namespace tarnwick
