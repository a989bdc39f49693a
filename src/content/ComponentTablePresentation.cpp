/*
 * Puts the presentation classes into the component table, each as a pair of functions that add the
 * component and read its fields. This group leans on the others the most: it includes classes from
 * economy/, gameplay/ and platform/, whose entries are made by their own groups. For a class with
 * a Problem() method, reading ends by calling it on the filled component, and a text that is not
 * empty fails the component's object in the file.
 */
#include "content/ComponentTable.h"

#include "economy/GaragesDisplay.h"
#include "economy/InstantCashManager.h"
#include "economy/OffersManager.h"
#include "economy/ShopDisplay.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/SprayPainter.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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

namespace tarnwick {

// The screens' looks and sounds: presentation/.
void ComponentTable::AddPresentation() {
    Add<AnimationsManager>();
    Add<AudioManager>();
    Add<BackKey>();
    Add<BalanceSound>();
    Add<CameraHandle>();
    Add<SoundPlayer>();
    Add<TutorialManager>();
    Add<PointingArrow>();
    Add<UIColorItem>();
    Add<PauseMenu>();
    Add<UIHandler>();
    Add<CarPictureButton>();
    Add<FadingBanner>();
    Add<SaveNotice>();
    Add<UIPicker>();
    // A new class needs both its header above and a line here: with the header alone this still
    // compiles, but Find returns null for its name.
    Add<UIStickerItem>();
}

}  // namespace tarnwick
