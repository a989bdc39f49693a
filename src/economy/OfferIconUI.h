#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class CarData;
class CarIconUI;
class Image;
class PlayerDatabaseVariable;
class ShopListsSO;
class Text;
struct LevelReference;

// One buyer's offer for the finished car: the amount, what the car cost and the signed profit,
// coloured by how good a deal it is. Accepting it is the level's payout.
class OfferIconUI : public Component {
public:
    static constexpr Color kGreen{0.0f, 1.0f, 0.0f};
    static constexpr Color kRed{1.0f, 0.0f, 0.0f};
    static constexpr Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f};

    PlayerDatabaseVariable* _playerContainer = nullptr;
    // Set by the car-based display; must be empty as authored, so that the first game's fixed
    // offers mark no car finished.
    Ref<CarIconUI> _currentCar;
    Ref<Text> _offerUI;
    Ref<Text> _originallyBoughtPrice;
    Ref<Text> _profit;
    Ref<Image> acceptButton;
    Ref<Text> acceptText;
    // The car's picture (optional): the car on offer as it was painted.
    Ref<Image> _carPictureUI;
    // Where the painted colours are found by name, for the tint that stands in for the picture.
    ShopListsSO* _shopLists = nullptr;

    template <class V>
    void Fields(V& v) {
        v("_playerContainer", _playerContainer);
        v("_currentCar", _currentCar);
        v("_offerUI", _offerUI);
        v("_originallyBoughtPrice", _originallyBoughtPrice);
        v("_profit", _profit);
        v("acceptButton", acceptButton);
        v("acceptText", acceptText);
        v("_carPictureUI", _carPictureUI);
        v("_shopLists", _shopLists);
    }

    template <class V>
    static void Methods(V& v) {
        v("AcceptedOffer", &OfferIconUI::AcceptedOffer);
    }

    // The offer in coins, as last displayed.
    float _offerPrice = 0.0f;

    // A fixed offer, for no particular car (the first game's).
    void UpdateDisplay(float offer);
    // An offer for the car of an icon of the garage screen.
    void UpdateDisplay(CarIconUI& car, float offer);
    // An offer for a car the garage screen shows no icon of: the card has no picture, and
    // accepting it marks the car itself finished.
    void UpdateDisplay(std::shared_ptr<CarData> car, float offer);
    // The car on offer (each display shows the car it offers for, none for a fixed offer), in
    // the colours the paint shop's recorder noted: its picture drawn in them once ready, its
    // plain picture tinted until then; no picture without a car.
    void ShowPicture(const LevelReference* car);
    // A picture in the painted colours is ready: it is shown.
    void PictureDrawn();
    // Clears the car in progress, pays the offer, marks the car finished and raises "Accepted
    // This Offer". Once one card is accepted, no card pays again until it is displayed again.
    void AcceptedOffer();

    bool open() const { return open_; }
    const std::shared_ptr<CarData>& car() const { return car_; }

    // "+150": the plain shortest decimal form of the amount.
    static std::string PlainNumber(float amount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachListener(Action action);
    void ShowCarOffer(std::shared_ptr<CarData> car, float offer);
    // "Accepted This Offer", from this card or another one of the set.
    void Withdraw() { open_ = false; }

    std::shared_ptr<CarData> car_;
    // The car shown in the picture.
    const LevelReference* pictured_ = nullptr;
    bool open_ = false;
};

}  // namespace tarnwick
