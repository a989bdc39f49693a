#include "economy/CarIconUI.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/FormatFloatToString.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tarnwick {

namespace {

void SetShown(Component* widget, bool shown) {
    if (widget != nullptr) widget->gameObject().SetActive(shown);
}

}  // namespace

Color CarIconUI::AffordabilityColor(float balance, float price) {
    // Kept in float: a truncation to int of a huge or NaN difference would be undefined.
    const float difference = std::trunc(balance - price);
    if (difference >= 0.0f) return kAffordable;
    if (0.75f * balance > -difference) return kClose;
    return kFar;
}

void CarIconUI::InitializeIcon(std::shared_ptr<CarData> data) {
    _iconData = std::move(data);
    if (_iconData == nullptr) return;
    const CarData& car = *_iconData;
    if (Text* price = _priceUI.Get())
        price->text = FormatFloatToString::FormatNumber(car.Price(), false);
    if (Image* preview = _previewUI.Get()) {
        preview->sprite =
            car.LevelReference() != nullptr ? car.LevelReference()->garageView : nullptr;
    }
    const bool finished = car.SavedFinished(runtime().platform().settings);
    _iconData->SetFinished(finished);
    ShowFinished(finished);
    if (finished) return;
    float balance = 0.0f;
    if (_playerContainer != nullptr) {
        balance = _playerContainer->PlayerBalance();
    } else {
        noStore_.Say(runtime().platform().log,
                     "CarIconUI " + gameObject().name() +
                         ": no player data store; prices are coloured against 0 coins");
    }
    if (Image* background = _priceBackground.Get()) {
        background->color = AffordabilityColor(balance, car.Price());
    }
}

void CarIconUI::FinishedThisCar() {
    if (_iconData == nullptr) return;
    _iconData->SaveFinished(runtime().platform().settings);
    ShowFinished(true);
}

void CarIconUI::ShowFinished(bool finished) {
    if (GameObject* mark = _finishedUI.Get()) mark->SetActive(finished);
    SetShown(_priceBackground.Get(), !finished);
    if (Button* button = _button.Get()) button->interactable = !finished;
}

void CarIconUI::StartLevel() {
    if (_iconData != nullptr) EventManager::TriggerEvent(EventNames::TryThisLevel, *_iconData);
}

}  // namespace tarnwick
