#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class Animator;
class GameObject;
class GaragesDisplay;
class OffersManager;
class PlayerDatabase;
class ShopDisplay;
class Text;
class Transform;

// Switches the screens and panels as the game moves on: the garage screen, the shop, the
// painting interface, the pickers and the level-complete panel with its offers. Going to the
// shop and back happens behind the garage-door overlay, which hides the camera's jump between
// its garage and shop poses. It holds no rules of the game: it only shows, hides and sequences.
class UIHandler : public Component {
public:
    // States "GarageUIDoorClose" and "GarageUIDoorOpen".
    Ref<Animator> garageUIDoorAnimator;
    // The camera hangs from it while the shop is open.
    Ref<Transform> cameraGaragePivot;
    Ref<GameObject> gameplayUI;
    // The balance during a level, up to the sale's coins: from the start of gameplay until the
    // garage screen, with its own balance, is back.
    Ref<GameObject> levelBalanceUI;
    Ref<GameObject> gameOverUI;
    Ref<GameObject> showOffersUI;
    Ref<GameObject> mainMenuUI;
    Ref<GameObject> colorPickerUI;
    Ref<GameObject> stickerPickerUI;
    Ref<OffersManager> offersUI;
    Ref<GaragesDisplay> garagesUI;
    Ref<ShopDisplay> _shop;
    Ref<GameObject> _previewCar;
    Ref<GameObject> _gameplayCar;
    // State "EndLevelUIDisappear".
    Ref<Animator> gameOverAnimator;
    Ref<Text> currentLevel;
    std::vector<std::string> startingLevelMotivationTexts;

    template <class V>
    void Fields(V& v) {
        v("garageUIDoorAnimator", garageUIDoorAnimator);
        v("cameraGaragePivot", cameraGaragePivot);
        v("gameplayUI", gameplayUI);
        v("levelBalanceUI", levelBalanceUI);
        v("gameOverUI", gameOverUI);
        v("showOffersUI", showOffersUI);
        v("mainMenuUI", mainMenuUI);
        v("colorPickerUI", colorPickerUI);
        v("stickerPickerUI", stickerPickerUI);
        v("offersUI", offersUI);
        v("garagesUI", garagesUI);
        v("_shop", _shop);
        v("_previewCar", _previewCar);
        v("_gameplayCar", _gameplayCar);
        v("gameOverAnimator", gameOverAnimator);
        v("currentLevel", currentLevel);
        v("startingLevelMotivationTexts", startingLevelMotivationTexts, NotEmpty{});
    }

    // What the scene's controls call.
    template <class V>
    static void Methods(V& v) {
        v("TriggerGameplayEvent", &UIHandler::TriggerGameplayEvent);
        v("DisableGameOverPanel", &UIHandler::DisableGameOverPanel);
        v("EnableGarageDisplay", &UIHandler::EnableGarageDisplay);
    }

    // From "First Game Ever" until the first level-complete panel has been shown.
    bool firstTime = false;

    // The garage pose is where the camera ends on the way back from the shop.
    static constexpr float kGarageFieldOfView = 31.0f;
    static constexpr float kShopFieldOfView = 60.0f;
    static constexpr float kDoorClosingSeconds = 1.2f;
    static constexpr float kPanelDisappearingSeconds = 1.0f;

    void DisableGarageDisplay();
    // "Load Data Coming": a saved game opens on the garage screen, and the paint shop's start
    // overlay would show through the shop's and the treasure room's views of the scene.
    void HideStartOverlay(PlayerDatabase& database);
    void GamePlayStarted();
    void GameOverRoutineUI();
    void OpenColorPicker();
    void CloseColorPicker();
    void OpenStickerPicker();
    void StartedTheGameForTheFirstTime();
    void EnableGameOverPanel();
    // The level-complete panel goes too: nothing else would close it over the garage screen.
    void PlayCarLeavingGarageThenGoBackToGarageUI();
    void GarageToShop();
    void ShopToGarage();
    void EnableGarageDisplay();
    void TriggerGameplayEvent();
    void DisableGameOverPanel();

    void EnableShopAndAdjustCamera();
    void EnableGarageAndAdjustCamera();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachListener(Action action);

    Routine HideGameOverPanel();
    Routine CarLeavesThenGarage();
    Routine SwapScreensBehindTheDoor(bool toShop);
    void SetActive(Ref<GameObject>& object, bool active);
    void SetRaycaster(bool shop, bool enabled);
    void PlaceCamera(Vector3 position, Vector3 euler, float fieldOfView, bool onPivot);

    OnceWarning noDirector_;
};

}  // namespace tarnwick
