#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/OnValueChanging.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class CarData;
class CarIconUI;
class Garage;
class GameObject;
class GraphicRaycaster;
class Image;
class PlayerDatabaseVariable;
class Text;

// The home screen between levels: the balance, the garage in focus with its title, the arrows
// to its neighbours and one of three panels (its car icons, locked, coming soon), the button
// that buys the next garage, the shop button and the treasure-room button. It shrinks away
// when a level starts from it or the instant-cash game opens, and grows back when the screen
// flow shows it; touches on the garage and shop interfaces are off while it animates.
class GaragesDisplay : public Component {
public:
    // Scale change per frame of the show and hide animation, whatever the frame time.
    float _animationSpeed = 0.08f;
    PlayerDatabaseVariable* _playerContainer = nullptr;
    Ref<Text> _playerCashBalanceUI;
    Ref<Text> _garageTitleUI;
    Ref<Text> _nextGaragePriceUI;
    Ref<GameObject> _nextGarageButton;
    Ref<Image> _leftGarageArrowUI;
    Ref<Image> _rightGarageArrowUI;
    Ref<GameObject> _carsParent;
    // The icon slots of the car panel, in slot order. A garage with more cars than slots gets
    // more, cloned from the template (in the prefab library) into the car panel.
    std::vector<Ref<CarIconUI>> _carsTemplatesUI;
    Ref<GameObject> _carIconTemplate;
    Ref<GameObject> _lockedParent;
    Ref<GameObject> _comingsoonParent;
    Ref<GraphicRaycaster> raycasterForUI;
    Ref<GraphicRaycaster> raycasterForShopUI;

    template <class V>
    void Fields(V& v) {
        v("_animationSpeed", _animationSpeed, Range{0.001, 10});
        v("_playerContainer", _playerContainer);
        v("_playerCashBalanceUI", _playerCashBalanceUI);
        v("_garageTitleUI", _garageTitleUI);
        v("_nextGaragePriceUI", _nextGaragePriceUI);
        v("_nextGarageButton", _nextGarageButton);
        v("_leftGarageArrowUI", _leftGarageArrowUI);
        v("_rightGarageArrowUI", _rightGarageArrowUI);
        v("_carsParent", _carsParent);
        v("_carsTemplatesUI", _carsTemplatesUI);
        v("_carIconTemplate", _carIconTemplate);
        v("_lockedParent", _lockedParent);
        v("_comingsoonParent", _comingsoonParent);
        v("raycasterForUI", raycasterForUI);
        v("raycasterForShopUI", raycasterForShopUI);
    }

    // What the screen's controls call.
    template <class V>
    static void Methods(V& v) {
        v("PreviousGarage", &GaragesDisplay::PreviousGarage);
        v("NextGarage", &GaragesDisplay::NextGarage);
        v("UnlockNextGarage", &GaragesDisplay::UnlockNextGarage);
        v("OpenShop", &GaragesDisplay::OpenShop);
        v("AcceptedShowRewardedAd", &GaragesDisplay::AcceptedShowRewardedAd);
        v("OpenInstantCash", &GaragesDisplay::OpenInstantCash);
        v("HideGarage", &GaragesDisplay::HideGarage);
    }

    // The icon of the car in progress, found when it was last looked up; none between cars.
    Ref<CarIconUI> _currentcarIcon;

    // Writes the focused garage and the balance from the store (also the wallet's call after
    // a saved game's balance is restored), the balance topped up first if it buys nothing.
    void Initialize();
    void UpdateDisplay(const std::shared_ptr<Garage>& garage);

    void PlayerBalanceChanged(PlayerDatabaseVariable& store);
    void CurrentCarChanged(PlayerDatabaseVariable& store);
    void CurrentGarageChanged(PlayerDatabaseVariable& store);
    // "Level Is Starting": the car becomes the car in progress and the screen shrinks away.
    void LevelIsStarting(CarData& data);

    void PreviousGarage();
    void NextGarage();
    // Raises "Try This Garage": the wallet decides.
    void UnlockNextGarage();
    void OpenShop();
    // Asks for the treasure-room video; its reward comes back as "Open Treasure Room". Within a
    // day of the last game it opens the waiting panel instead, without a video.
    void AcceptedShowRewardedAd();
    void OpenInstantCash();
    void ShowGarage();
    void HideGarage();

    // The icon of the car in progress, refreshed; none when no slot shows it.
    CarIconUI* CurrentIcon();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Token = OnValueChanging<PlayerDatabaseVariable>::Token;

    template <class Action>
    void ForEachListener(Action action);
    void Subscribe();
    void Unsubscribe();
    PlayerDatabaseVariable* Store();

    void ClearScreen();
    void ColourNextGarageButton(float balance, const Garage* garage);
    void ShowArrows(int number, std::size_t garageCount);
    void ShowCars(const Garage& garage);
    void AddIconSlots(std::size_t count);
    void FocusNeighbour(int step);
    CarIconUI* SlotShowing(int32_t carIndex);

    Routine HideGarageUI();
    Routine ShowGarageUI();
    Routine ScaleTo(float target);
    void SetRaycasters(bool enabled);

    Token balanceToken_ = 0;
    Token carToken_ = 0;
    Token garageToken_ = 0;
    bool animating_ = false;
    OnceWarning noStore_;
    OnceWarning noIconTemplate_;
    OnceWarning noAds_;
};

}  // namespace tarnwick
