/*
 * Fills one offer card and carries out its acceptance. Each UpdateDisplay stores the amount and
 * the car, opens the card and writes its texts and picture; AcceptedOffer works from that stored
 * state, so a card must be displayed before it can pay. ShowPicture remembers the car and
 * PictureDrawn paints it, so the picture can be drawn again without touching the texts. Accepting
 * raises an event the cards listen to, so one sale also closes the other enabled cards.
 */
#include "economy/OfferIconUI.h"

#include <charconv>
#include <cmath>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/CarIconUI.h"
#include "economy/FinishedCarPictures.h"
#include "economy/FormatFloatToString.h"
#include "gameplay/CarColorsRecorder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tarnwick {

namespace {

void Write(const Ref<Text>& label, std::string text) {
    if (Text* shown = label.Get()) shown->text = std::move(text);
}

void Paint(const Ref<Text>& label, Color color) {
    if (Text* shown = label.Get()) shown->color = color;
}

// Appended rather than "+" + number: GCC 12 warns of an impossible overlap in the optimised
// build when a literal is prepended to a temporary string.
std::string Signed(const char* sign, const std::string& number) {
    std::string text = sign;
    text += number;
    return text;
}

std::string OfferText(float offer) {
    return FormatFloatToString::FormatNumber(offer, false) + "?";
}

}  // namespace

template <class Action>
void OfferIconUI::ForEachListener(Action action) {
    action(EventNames::AcceptedThisOffer, Listen<&OfferIconUI::Withdraw>(this));
}

void OfferIconUI::OnEnable() {
    ForEachListener(kStartListening);
}

void OfferIconUI::OnDisable() {
    ForEachListener(kStopListening);
}

std::string OfferIconUI::PlainNumber(float amount) {
    char text[32];
    auto [end, problem] = std::to_chars(text, text + sizeof text, amount);
    return problem == std::errc() ? std::string(text, end) : std::string("0");
}

// With no car there is no price to subtract, so the whole offer counts as profit. car_ is cleared,
// so accepting pays the offer but skips the step that marks a car finished, whatever _currentCar
// holds.
void OfferIconUI::UpdateDisplay(float offer) {
    _offerPrice = offer;
    car_ = nullptr;
    open_ = true;
    Write(_offerUI, OfferText(offer));
    Write(_originallyBoughtPrice, " -");
    Paint(_profit, kGreen);
    Paint(_offerUI, kGreen);
    if (Image* button = acceptButton.Get()) button->color = kGreen;
    Paint(acceptText, Color::white);
    Write(_profit, Signed("+", PlainNumber(offer)));
    ShowPicture(nullptr);
}

void OfferIconUI::UpdateDisplay(CarIconUI& car, float offer) {
    _currentCar = car;
    ShowCarOffer(car.Data(), offer);
}

void OfferIconUI::UpdateDisplay(std::shared_ptr<CarData> car, float offer) {
    // Drops the icon of an earlier display; otherwise AcceptedOffer would finish that icon's car
    // instead of this one.
    _currentCar = nullptr;
    ShowCarOffer(std::move(car), offer);
}

void OfferIconUI::ShowCarOffer(std::shared_ptr<CarData> car, float offer) {
    _offerPrice = offer;
    car_ = std::move(car);
    open_ = true;
    const float price = car_ != nullptr ? car_->Price() : 0.0f;
    Write(_offerUI, OfferText(offer));
    Write(_originallyBoughtPrice, FormatFloatToString::FormatNumber(price, false));
    // Kept in float: truncating a huge difference to an int would be undefined.
    const float difference = std::trunc(offer - price);
    const char* sign = "+";
    Color profit = kYellow;
    Color label = Color::white;
    // Compares the whole-coin profit with half the price. At a price of 100, an offer of 150 gives
    // 50 and is green, 149.9 truncates to 49 and is yellow, 90 gives -10 and is red. An offer of
    // 99.5 truncates to zero, so it stays yellow with a plus.
    if (0.5f * price <= difference) {
        profit = kGreen;
    } else if (difference < 0.0f) {
        sign = "-";
        profit = kRed;
        label = Color::black;
    }
    Paint(_profit, profit);
    Paint(acceptText, label);
    Write(_profit, Signed(sign, FormatFloatToString::FormatNumber(std::fabs(difference), false)));
    ShowPicture(car_ != nullptr ? car_->LevelReference() : nullptr);
}

void OfferIconUI::ShowPicture(const LevelReference* car) {
    pictured_ = car;
    PictureDrawn();
}

void OfferIconUI::PictureDrawn() {
    Image* picture = _carPictureUI.Get();
    if (picture == nullptr) return;
    picture->gameObject().SetActive(pictured_ != nullptr && pictured_->garageView != nullptr);
    if (pictured_ == nullptr) return;
    const CarColorsRecorder* recorder = CarColorsRecorder::Instance();
    const FinishedCarColors colors = recorder != nullptr ? recorder->colors() : FinishedCarColors{};
    FinishedCarPictures::ShowOn(*picture, *pictured_, colors, _shopLists, *this);
}

void OfferIconUI::AcceptedOffer() {
    if (!open_) return;
    // Closed before anything is paid, so a second call, even one made while the steps below run,
    // returns at once.
    open_ = false;
    if (_playerContainer == nullptr) {
        runtime().platform().log.Warning("OfferIconUI " + gameObject().name() +
                                         ": no player data store; the offer pays nothing");
    } else {
        _playerContainer->SetCurrentCar(nullptr);
        _playerContainer->AddBalance(_offerPrice);
    }
    // car_ is the card's own share of the car, so it is still there after the store let go of it
    // above.
    if (car_ != nullptr) {
        // Saved before the icon shows the car finished, so it shows it in these colours.
        if (const CarColorsRecorder* recorder = CarColorsRecorder::Instance())
            recorder->SaveFor(*car_, runtime().platform().settings);
        if (CarIconUI* icon = _currentCar.Get()) {
            icon->FinishedThisCar();
        } else {
            car_->SaveFinished(runtime().platform().settings);
        }
    }
    // Raised last, so listeners find the payment and the finished car already in place.
    EventManager::TriggerEvent(EventNames::AcceptedThisOffer);
}

}  // namespace tarnwick
