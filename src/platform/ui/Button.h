#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ClickListener.h"

namespace tarnwick {

class Graphic;

// A control that is clicked by a tap: a touch (or the mouse button) that goes down on it and
// comes up on it, the button's object being the top-most hit (or above it) both times, fires
// onClick in order, then the callbacks code added. A press that turns into a drag of the scroll
// view beneath it, or that comes up anywhere else, clicks nothing; a button that is not
// interactable still takes the press (nothing beneath it is pressed) but never clicks. The
// event system handles the touches; see EventSystem for the frame a click fires in.
//
// Its state (normal, pressed while a press is held over it, disabled while not interactable)
// tints targetGraphic, or the graphic on its own object when none is named (read when the
// button is enabled): the front end multiplies that graphic's colours by Graphic::tint().
class Button : public Component {
public:
    enum class State : uint8_t { Normal, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<ClickListener> onClick;

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
        v("targetGraphic", targetGraphic);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("onClick", onClick);
    }

    State state() const;
    Color stateColor() const;

    // Called after the listeners on every click. Not part of the authored fields: a clone has
    // none.
    void AddListener(std::function<void()> callback);
    void RemoveAllListeners() { callbacks_.clear(); }

    // What a finished tap does; nothing while not interactable, inactive or disabled (answers
    // whether it clicked). A listener whose target is gone, or whose class lists no such method,
    // is skipped with a warning.
    bool Click();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EventSystem;

    // A press held over the button starts or stops showing.
    void ShowPress(bool shown);
    void CallListeners();

    int pressesShown_ = 0;
    Ref<Graphic> tinted_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace tarnwick
