/*
 * Counts the presses shown over a button and works out its state and tint colour from that count
 * and interactable. Enabling claims a graphic by writing this button into its tintedBy_, and
 * disabling gives the claim back. A click runs the authored listeners first, then the callbacks
 * added by code.
 */
#include "platform/ui/Button.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/ui/Graphic.h"

namespace tarnwick {

Button::State Button::state() const {
    if (!interactable) return State::Disabled;
    return pressesShown_ > 0 ? State::Pressed : State::Normal;
}

Color Button::stateColor() const {
    switch (state()) {
        case State::Pressed:
            return pressedColor;
        case State::Disabled:
            return disabledColor;
        case State::Normal:
            break;
    }
    return normalColor;
}

void Button::AddListener(std::function<void()> callback) {
    if (callback) callbacks_.push_back(std::move(callback));
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    CallListeners();
    // By index, on a copy: a callback may add others.
    for (std::size_t i = 0; i < callbacks_.size(); ++i) {
        std::function<void()> callback = callbacks_[i];
        callback();
    }
    return true;
}

void Button::CallListeners() {
    ClickListener::InvokeAll(onClick, runtime().platform().log, "Button", gameObject().name(),
                             "onClick");
}

void Button::OnEnable() {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) graphic = gameObject().GetComponent<Graphic>();
    if (graphic != nullptr) graphic->tintedBy_ = this;
    tinted_ = graphic;
}

void Button::OnDisable() {
    pressesShown_ = 0;
    Graphic* graphic = tinted_.Get();
    // Another button may have claimed the same graphic since, and its claim must outlast this one.
    if (graphic != nullptr && graphic->tintedBy_.Get() == this) graphic->tintedBy_ = nullptr;
    tinted_ = nullptr;
}

void Button::ShowPress(bool shown) {
    // Two fingers held here count 2, so lifting one leaves 1 and the button still shows pressed.
    pressesShown_ += shown ? 1 : -1;
    if (pressesShown_ < 0) pressesShown_ = 0;
}

}  // namespace tarnwick
