#pragma once

#include "core/EventName.h"
#include "data/Side.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Animator;
class IndicatorHandle;

// Peels one side's protective film off: once removal may start, the film's animation waits on
// its first frame; swiping the right way (left for the right-hand film, right for the left-hand
// one) plays it on, and a quarter of a second of such swiping takes the film off.
class StickerRemover : public Component {
public:
    // Plays the film; has the state "StickerDisappear".
    Ref<Animator> myStickerAnimator;
    Side mySide = Side::Right;

    template <class V>
    void Fields(V& v) {
        v("myStickerAnimator", myStickerAnimator);
        v("mySide", mySide);
    }

    // Run-time state.
    // The idle hint below this component.
    Ref<IndicatorHandle> myIndicator;
    // "Sticker Right Removed" or "Sticker Left Removed", by side.
    EventName eventToTrigger = "";
    bool shouldRemoveRight = false;
    bool shouldRemoveLeft = false;
    // Seconds of swiping the right way; several short swipes add up.
    float t = 0.0f;

    // "Start Removing Right Sticker" / "Start Removing Left Sticker".
    void StartRemovingSticker();
    // One frame of the swipe.
    void RemoveRightOrLeft(bool isRight);
    // The same with the mouse on a desktop: no vibration, no analytics.
    void RemoveLeftOrRightInEditorOnly(bool isRight);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The start event this side listens to; false for a side that is neither.
    bool StartEvent(EventName& name) const;
    void SetFilmSpeed(float speed);
    void ShowHint(bool shown);
    void TryToFinish(bool isRight, bool vibrate);
};

}  // namespace tarnwick
