/*
 * Fills one car's icon and keeps it in step with whether that car is sold. InitializeIcon stores
 * the car, copies its saved finished flag into it and hands the flag to ShowFinished, which
 * switches between price and sold mark and has ShowPicture set the preview. The other instance
 * methods work on the stored car and do nothing while it is null, so InitializeIcon has to come
 * first.
 */
#include "economy/CarIconUI.h"

#include <cmath>
#include <optional>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/ColorSO.h"
#include "data/FinishedCarColors.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/ShopListsSO.h"
#include "economy/FinishedCarPictures.h"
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
    // A shortfall under one coin truncates to zero and counts as affordable: 99.5 against 100
    // passes.
    if (difference >= 0.0f) return kAffordable;
    // With a balance of 100, a price of 170 is close (75 > 70) but 175 is far (75 is not above
    // 75). A NaN difference fails both tests and ends as far.
    if (0.75f * balance > -difference) return kClose;
    return kFar;
}

void CarIconUI::InitializeIcon(std::shared_ptr<CarData> data) {
    _iconData = std::move(data);
    if (_iconData == nullptr) return;
    const CarData& car = *_iconData;
    if (Text* price = _priceUI.Get())
        price->text = FormatFloatToString::FormatNumber(car.Price(), false);
    const bool finished = car.SavedFinished(runtime().platform().settings);
    // PictureDrawn later reads this flag from the car, not from the settings store.
    _iconData->SetFinished(finished);
    ShowFinished(finished);
    // ShowFinished has just hidden the price background, so it needs no colour.
    if (finished) return;
    float balance = 0.0f;
    if (_playerContainer != nullptr) {
        balance = _playerContainer->PlayerBalance();
    } else {
        Warn(noStore_, "no player data store; prices are coloured against 0 coins");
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

void CarIconUI::PictureDrawn() {
    if (_iconData != nullptr) ShowPicture(_iconData->Finished());
}

void CarIconUI::ShowPicture(bool finished) {
    Image* preview = _previewUI.Get();
    if (preview == nullptr || _iconData == nullptr) return;
    const LevelReference* level = _iconData->LevelReference();
    preview->sprite = level != nullptr ? level->garageView : nullptr;
    // Clears any tint left from an earlier showing; if no saved colours load, this plain picture
    // stays.
    preview->color = Color::white;
    if (!finished || level == nullptr || _shopLists == nullptr) return;
    const std::optional<FinishedCarColors> colors =
        FinishedCarColors::Load(runtime().platform().settings, _iconData->Index());
    if (colors) FinishedCarPictures::ShowOn(*preview, *level, *colors, _shopLists, *this);
}

void CarIconUI::ShowFinished(bool finished) {
    ShowPicture(finished);
    if (GameObject* mark = _finishedUI.Get()) mark->SetActive(finished);
    SetShown(_priceBackground.Get(), !finished);
    if (Button* button = _button.Get()) button->interactable = !finished;
}

void CarIconUI::StartLevel() {
    if (_iconData != nullptr) EventManager::TriggerEvent(EventNames::TryThisLevel, *_iconData);
}

}  // namespace tarnwick
