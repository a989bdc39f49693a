#pragma once

#include <vector>

#include "data/FinishedCarColors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

class CarData;
class ColorContainer;
class SettingsStore;
class StickerSO;
struct LevelReference;

// Notes what the car in the shop is painted with, as the spray guns load it: the colours
// confirmed before the body is sprayed go to the body, then to the sticker's right half, then
// to its left. A new car starts a fresh record. When the car is sold the record is saved with
// it, so the garage shows it in its colours.
class CarColorsRecorder : public Component {
public:
    template <class V>
    void Fields(V& /*v*/) {}

    static CarColorsRecorder* Instance();

    // "Reference Updated": a new car, nothing painted yet.
    void StartCar(LevelReference& reference);
    // "Color Selected": the colour goes on the part being painted.
    void ColorLoaded(ColorContainer& container);
    // "Picked a Sticker".
    void StickerPicked(StickerSO& sticker);
    // "Finished Spraying Car" and "Finished Spraying Right": the next part.
    void BodyDone();
    void RightDone();

    const FinishedCarColors& colors() const { return colors_; }
    // Saves the record as the sold car's.
    void SaveFor(const CarData& car, SettingsStore& settings) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Part { Body, Right, Left };

    template <class Action>
    void ForEachListener(Action action);

    FinishedCarColors colors_;
    Part part_ = Part::Body;
};

}  // namespace tarnwick
