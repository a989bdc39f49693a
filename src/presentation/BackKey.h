#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Phase.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Button;
class GameObject;
class GaragesDisplay;
class InstantCashManager;
class PauseMenu;

// The back key (Escape, a phone's back button) goes one screen back, as a player's tap would.
// In this order: a panel that answers the key itself (the purchase popup) is left to it; else
// the first of the back buttons a tap could reach now (on screen, not covered, taking touches)
// is tapped: a question's "No", the menu's resume, the shop's way back, the treasure room's
// "No thanks"; else the treasure room is left; else a level is paused; else on the garage
// screen the quit question comes up. It runs with the interface's events, so it answers under
// the pause menu, which holds the rest of the game still.
class BackKey : public Component {
public:
    static constexpr Phase kPhase = Phase::Events;

    std::vector<Ref<Button>> _backButtons;
    std::vector<Ref<GameObject>> _answerItself;
    Ref<PauseMenu> _pauseMenu;
    Ref<InstantCashManager> _instantCash;
    Ref<GaragesDisplay> _garages;

    template <class V>
    void Fields(V& v) {
        v("_backButtons", _backButtons);
        v("_answerItself", _answerItself);
        v("_pauseMenu", _pauseMenu);
        v("_instantCash", _instantCash);
        v("_garages", _garages);
    }

    // What the key does, once.
    void GoBack();

protected:
    void StepPhase() override;

private:
    bool AnsweredElsewhere() const;
    bool TapBackButton();
    bool GarageTakesTouches() const;
};

}  // namespace tarnwick
