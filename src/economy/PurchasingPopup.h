#pragma once

#include <functional>
#include <string>

#include "economy/PopupPanel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Button;
class Text;

// The shop's popup: one line of text and, for a question, an accept and a reject button. Its
// opener shows it, then fills it; the buttons (and the Escape key, as the reject button) close
// it and call the opener back.
class PurchasingPopup : public PopupPanel {
public:
    Ref<Text> _body;
    Ref<Button> _acceptButton;
    Ref<Button> _rejectButton;

    template <class V>
    void Fields(V& v) {
        v("_body", _body);
        v("_acceptButton", _acceptButton);
        v("_rejectButton", _rejectButton);
    }

    template <class V>
    static void Methods(V& v) {
        v("YesForTheOffer", &PurchasingPopup::YesForTheOffer);
        v("HellNo", &PurchasingPopup::HellNo);
    }

    // Either callback may be empty. They stay until the next Initialize.
    void Initialize(std::string text, bool showButtons, Callback acceptCallback,
                    Callback rejectCallback) override;
    void YesForTheOffer();
    void HellNo();

protected:
    void Update() override;

private:
    void CloseThen(const std::function<void()>& callback);

    std::function<void()> _acceptCallback;
    std::function<void()> _rejectCallback;
};

}  // namespace tarnwick
