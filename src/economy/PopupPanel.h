#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace tarnwick {

// What a screen asks of a popup panel: one line of text, its accept and reject buttons shown
// or hidden, and what each calls back. It does not show itself: the screen activates the
// panel's object first and deactivates it to hide it. The shop's purchase popup is one.
class PopupPanel : public Component {
public:
    using Callback = std::function<void()>;

    // Either callback may be empty.
    virtual void Initialize(std::string text, bool showButtons, Callback acceptCallback,
                            Callback rejectCallback) = 0;
};

}  // namespace tarnwick
