/*
 * Shows the question or notice it is given and, on either button or Escape, hides itself and then
 * runs the callback stored for that answer.
 */
#include "economy/PurchasingPopup.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tarnwick {

void PurchasingPopup::Initialize(std::string text, bool showButtons, Callback acceptCallback,
                                 Callback rejectCallback) {
    if (Text* body = _body.Get()) body->text = std::move(text);
    for (const Ref<Button>& button : {_acceptButton, _rejectButton}) {
        if (Button* shown = button.Get()) shown->gameObject().SetActive(showButtons);
    }
    _acceptCallback = std::move(acceptCallback);
    _rejectCallback = std::move(rejectCallback);
}

void PurchasingPopup::YesForTheOffer() {
    CloseThen(_acceptCallback);
}

void PurchasingPopup::HellNo() {
    CloseThen(_rejectCallback);
}

void PurchasingPopup::CloseThen(const std::function<void()>& callback) {
    // Hiding comes before the call: a callback that shows the popup again, as a refused purchase
    // does, would otherwise have its new message hidden here.
    gameObject().SetActive(false);
    // A copy: the callback may open the popup again with others.
    if (std::function<void()> call = callback) call();
}

void PurchasingPopup::Update() {
    if (runtime().input().KeyDown(Key::Escape)) HellNo();
}

}  // namespace tarnwick
