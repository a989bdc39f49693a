/*
 * Builds the car's colour record from paint shop events. part_ decides which list a selected
 * colour joins, and the two finished-spraying events move it from body to right to left. StartCar
 * resets both the record and part_. OnEnable and OnDisable walk the same listener list, so an
 * event added there is both attached and detached.
 */
#include "gameplay/CarColorsRecorder.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/ColorSO.h"
#include "data/StickerSO.h"
#include "gameplay/ColorContainer.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

CarColorsRecorder* CarColorsRecorder::Instance() {
    return Runtime::InstanceOf<CarColorsRecorder>();
}

void CarColorsRecorder::Awake() {
    runtime().instances().Set(*this);
}

template <class Action>
void CarColorsRecorder::ForEachListener(Action action) {
    using T = CarColorsRecorder;
    action(EventNames::ReferenceUpdated, Listen<&T::StartCar>(this));
    action(EventNames::ColorSelected, Listen<&T::ColorLoaded>(this));
    action(EventNames::PickedASticker, Listen<&T::StickerPicked>(this));
    action(EventNames::FinishedSprayingCar, Listen<&T::BodyDone>(this));
    action(EventNames::FinishedSprayingRight, Listen<&T::RightDone>(this));
}

void CarColorsRecorder::OnEnable() {
    ForEachListener(kStartListening);
}

void CarColorsRecorder::OnDisable() {
    ForEachListener(kStopListening);
}

void CarColorsRecorder::StartCar(LevelReference& /*reference*/) {
    colors_ = {};
    part_ = Part::Body;
}

void CarColorsRecorder::ColorLoaded(ColorContainer& container) {
    const ColorSO* color = container.properties.colorSO;
    // A container without a colour adds no entry, so the lists hold only names of real colours.
    if (color == nullptr) return;
    switch (part_) {
        case Part::Body:
            // Appended in the order selected, and a colour selected twice is listed twice.
            colors_.body.push_back(color->name);
            break;
        case Part::Right:
            colors_.right.push_back(color->name);
            break;
        case Part::Left:
            colors_.left.push_back(color->name);
            break;
    }
}

void CarColorsRecorder::StickerPicked(StickerSO& sticker) {
    // Overwrites the earlier pick, so the last sticker chosen is the one saved.
    colors_.sticker = sticker.name;
}

void CarColorsRecorder::BodyDone() {
    part_ = Part::Right;
}

void CarColorsRecorder::RightDone() {
    part_ = Part::Left;
}

void CarColorsRecorder::SaveFor(const CarData& car, SettingsStore& settings) const {
    // Keyed by the car's index; the record itself stays as it is until the next StartCar.
    colors_.Save(settings, car.Index());
}

}  // namespace tarnwick
