/*
 * Switches the game's screens in answer to bus events: start overlay, play, pickers, offers,
 * garage and shop. Short handlers only set panels active or inactive, while longer changes run as
 * routines that wait for an animation before the swap. After a level, EnableGameOverPanel shows
 * the offers; accepting one sends the car out and then brings back the garage through
 * EnableGarageDisplay. Moves between garage and shop take another path, behind a closing door, and
 * also place the camera.
 */
#include "presentation/UIHandler.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "economy/GaragesDisplay.h"
#include "economy/OffersManager.h"
#include "economy/ShopDisplay.h"
#include "platform/animation/Animator.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/services/Log.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"
#include "presentation/AnimationsManager.h"
#include "presentation/CameraHandle.h"

namespace tarnwick {

namespace {

// World poses, because PlaceCamera sets them before it changes the parent; moving the pivot in the
// scene does not change where the camera is put.
const Vector3 kShopCameraPosition{-6.14364f, -2.5f, -3.873532f};
const Vector3 kShopCameraEuler{0.0f, 57.945f, 0.0f};
const Vector3 kGarageCameraPosition{0.0f, 9.9f, -34.0f};
const Vector3 kGarageCameraEuler{12.6f, 0.0f, 0.0f};

}  // namespace

// OnEnable and OnDisable both walk this list, so a listener added here is also removed.
template <class Action>
void UIHandler::ForEachListener(Action action) {
    action(EventNames::DisableGarageDisplay, Listen<&UIHandler::DisableGarageDisplay>(this));
    action(EventNames::LoadDataComing, Listen<&UIHandler::HideStartOverlay>(this));
    action(EventNames::GameplayStartingRoutine, Listen<&UIHandler::GamePlayStarted>(this));
    action(EventNames::FinishedLaserCutting, Listen<&UIHandler::GameOverRoutineUI>(this));
    action(EventNames::AcceptedThisOffer,
           Listen<&UIHandler::PlayCarLeavingGarageThenGoBackToGarageUI>(this));
    action(EventNames::GameOverRoutineIsDone, Listen<&UIHandler::EnableGameOverPanel>(this));
    action(EventNames::FirstGameEver, Listen<&UIHandler::StartedTheGameForTheFirstTime>(this));
    action(EventNames::CloseColorMenu, Listen<&UIHandler::CloseColorPicker>(this));
    action(EventNames::OpenColorMenu, Listen<&UIHandler::OpenColorPicker>(this));
    action(EventNames::StartPickingSticker, Listen<&UIHandler::OpenStickerPicker>(this));
    action(EventNames::OpenShop, Listen<&UIHandler::GarageToShop>(this));
    action(EventNames::TakeMeBackToTheGarage, Listen<&UIHandler::ShopToGarage>(this));
    action(EventNames::TakeMeBackToTheGarageFromInstantCash,
           Listen<&UIHandler::EnableGarageDisplay>(this));
}

void UIHandler::OnEnable() {
    ForEachListener(kStartListening);
}

void UIHandler::OnDisable() {
    ForEachListener(kStopListening);
}

// An empty reference is skipped, so a scene can do without a panel.
void UIHandler::SetActive(Ref<GameObject>& object, bool active) {
    if (GameObject* shown = object.Get()) shown->SetActive(active);
}

void UIHandler::DisableGarageDisplay() {
    if (GaragesDisplay* garages = garagesUI.Get()) garages->gameObject().SetActive(false);
}

void UIHandler::HideStartOverlay(PlayerDatabase& /*database*/) {
    SetActive(mainMenuUI, false);
}

void UIHandler::GamePlayStarted() {
    if (Text* label = currentLevel.Get(); label && !startingLevelMotivationTexts.empty()) {
        const int last = static_cast<int>(startingLevelMotivationTexts.size()) - 1;
        // Relies on Range leaving out its upper end: three texts give last = 2 and Range(0, 3), so
        // the index is 0, 1 or 2.
        label->text = startingLevelMotivationTexts[runtime().platform().random.Range(0, last + 1)];
    }
    SetActive(mainMenuUI, false);
    SetActive(gameplayUI, true);
    SetActive(levelBalanceUI, true);
}

void UIHandler::GameOverRoutineUI() {
    SetActive(gameplayUI, false);
}
void UIHandler::OpenColorPicker() {
    SetActive(colorPickerUI, true);
}
void UIHandler::CloseColorPicker() {
    SetActive(colorPickerUI, false);
}
void UIHandler::OpenStickerPicker() {
    SetActive(stickerPickerUI, true);
}
void UIHandler::StartedTheGameForTheFirstTime() {
    firstTime = true;
}

void UIHandler::EnableGameOverPanel() {
    SetActive(gameOverUI, true);
    SetActive(showOffersUI, true);
    OffersManager* offers = offersUI.Get();
    if (offers == nullptr) return;
    // firstTime is used up by one showing: that level gets StaticOffers, and later ones get offers
    // built from the garage's current icon, or from null without a garage display. With no offers
    // manager the flag stays as it was.
    if (!firstTime) {
        GaragesDisplay* garages = garagesUI.Get();
        offers->Initialize(garages ? garages->CurrentIcon() : nullptr);
    } else {
        offers->StaticOffers();
        firstTime = false;
    }
}

void UIHandler::TriggerGameplayEvent() {
    // Goes over the bus instead of calling GamePlayStarted directly, so that other listeners of
    // the event hear it as well.
    EventManager::TriggerEvent(EventNames::GameplayStartingRoutine);
}

void UIHandler::DisableGameOverPanel() {
    StartRoutine(HideGameOverPanel());
}

Routine UIHandler::HideGameOverPanel() {
    if (Animator* animator = gameOverAnimator.Get()) animator->Play("EndLevelUIDisappear");
    // The panel stays active while its animation plays, since switching it off at once would cut
    // the animation short. The wait is a fixed time, not read from the animator, so the two have
    // to be kept in step.
    co_await WaitSeconds(kPanelDisappearingSeconds);
    SetActive(gameOverUI, false);
}

// Starts two routines that run side by side: the panel disappears while the car is already on its
// way out.
void UIHandler::PlayCarLeavingGarageThenGoBackToGarageUI() {
    DisableGameOverPanel();
    StartRoutine(CarLeavesThenGarage());
}

// Without a director no car can leave; the garage screen comes back at once rather than never.
Routine UIHandler::CarLeavesThenGarage() {
    AnimationsManager* director = AnimationsManager::Instance();
    if (director == nullptr) {
        noDirector_.Say(runtime().platform().log,
                        "UIHandler: no animation director; the car cannot drive out");
        EnableGarageDisplay();
        co_return;
    }
    director->PlayCarLeavingShop();
    // Looks the director up again at each check instead of keeping the pointer, since it may be
    // gone before the car has left; in that case the wait ends and the garage still comes back.
    co_await WaitUntil([] {
        AnimationsManager* current = AnimationsManager::Instance();
        return current == nullptr || current->carLeftShop;
    });
    EnableGarageDisplay();
    // Cleared for the next car: a flag still true would end the next wait at its first check.
    if (AnimationsManager* current = AnimationsManager::Instance()) current->carLeftShop = false;
}

// Reached after the car has left, at once when there is no director, and straight from the instant
// cash event. It leaves the camera and the cars alone.
void UIHandler::EnableGarageDisplay() {
    SetActive(levelBalanceUI, false);
    GaragesDisplay* garages = garagesUI.Get();
    if (garages == nullptr) return;
    garages->gameObject().SetActive(true);
    garages->ShowGarage();
}

void UIHandler::GarageToShop() {
    StartRoutine(SwapScreensBehindTheDoor(true));
}
void UIHandler::ShopToGarage() {
    StartRoutine(SwapScreensBehindTheDoor(false));
}

// The screen being left stops taking touches at once; the swap itself waits until the door
// has closed, and the door opens from half-way through its state.
Routine UIHandler::SwapScreensBehindTheDoor(bool toShop) {
    // With toShop true this turns off the garage's raycaster, with false the shop's. The arriving
    // screen's raycaster is turned on at the end of the swap below, so the screen takes no touches
    // through it before it is in place.
    SetRaycaster(!toShop, false);
    if (Animator* door = garageUIDoorAnimator.Get()) door->Play("GarageUIDoorClose");
    co_await WaitSeconds(kDoorClosingSeconds);
    if (toShop) {
        EnableShopAndAdjustCamera();
    } else {
        EnableGarageAndAdjustCamera();
    }
    if (Animator* door = garageUIDoorAnimator.Get()) door->Play("GarageUIDoorOpen", 0, 0.5f);
}

void UIHandler::EnableShopAndAdjustCamera() {
    if (GaragesDisplay* garages = garagesUI.Get()) garages->gameObject().SetActive(false);
    if (ShopDisplay* shop = _shop.Get()) {
        shop->gameObject().SetActive(true);
        shop->EnableStickersStore();
    }
    SetActive(_gameplayCar, false);
    SetActive(_previewCar, true);
    PlaceCamera(kShopCameraPosition, kShopCameraEuler, kShopFieldOfView, true);
    SetRaycaster(true, true);
}

// The way back from the shop. Unlike EnableGarageDisplay it restores the cars and the camera, but
// neither calls ShowGarage nor touches the level balance.
void UIHandler::EnableGarageAndAdjustCamera() {
    if (ShopDisplay* shop = _shop.Get()) shop->gameObject().SetActive(false);
    SetActive(_gameplayCar, true);
    SetActive(_previewCar, false);
    if (GaragesDisplay* garages = garagesUI.Get()) garages->gameObject().SetActive(true);
    PlaceCamera(kGarageCameraPosition, kGarageCameraEuler, kGarageFieldOfView, false);
    SetRaycaster(false, true);
}

// Both raycaster references live on the garage display, so even the shop's is reached through it,
// and without a garage display neither is switched.
void UIHandler::SetRaycaster(bool shop, bool enabled) {
    GaragesDisplay* garages = garagesUI.Get();
    if (garages == nullptr) return;
    Ref<GraphicRaycaster>& raycaster = shop ? garages->raycasterForShopUI : garages->raycasterForUI;
    if (GraphicRaycaster* receiver = raycaster.Get()) receiver->SetEnabled(enabled);
}

// The pose is set in the world first, then the camera changes parent keeping it.
void UIHandler::PlaceCamera(Vector3 position, Vector3 euler, float fieldOfView, bool onPivot) {
    CameraHandle* rig = CameraHandle::Instance();
    Camera* camera = rig ? rig->MainCamera() : nullptr;
    if (camera == nullptr) return;
    Transform& transform = camera->transform();
    transform.SetPosition(position);
    transform.SetEulerAngles(euler);
    camera->fieldOfView = fieldOfView;
    // Passing true keeps the world pose; otherwise the numbers set above would be taken as
    // relative to the pivot. In the shop the camera then follows the pivot, and the null parent
    // detaches it again for the garage.
    transform.SetParent(onPivot ? cameraGaragePivot.Get() : nullptr, true);
}

}  // namespace tarnwick
