/*
 * Turns one key press into at most one action by trying handlers in turn and stopping at the first
 * that takes it. StepPhase polls the key and calls GoBack, which asks the panels, the listed
 * buttons, InstantCashManager and PauseMenu in that order. The references are looked up anew at
 * the press, and an empty one is passed over.
 */
#include "presentation/BackKey.h"

#include "economy/GaragesDisplay.h"
#include "economy/InstantCashManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "presentation/PauseMenu.h"

namespace tarnwick {

void BackKey::StepPhase() {
    if (runtime().input().KeyDown(Key::Escape)) GoBack();
}

void BackKey::GoBack() {
    // The || matters: while a listed panel is active, TapBackButton is not called, so no button
    // under it gets clicked by the same press.
    if (AnsweredElsewhere() || TapBackButton()) return;
    InstantCashManager* instantCash = _instantCash.Get();
    if (instantCash != nullptr && instantCash->Leave()) return;
    PauseMenu* menu = _pauseMenu.Get();
    if (menu == nullptr) return;
    if (menu->inLevel()) {
        menu->Pause();
    } else if (GarageTakesTouches()) {
        menu->AskToQuit();
    }
}

bool BackKey::AnsweredElsewhere() const {
    for (const Ref<GameObject>& panel : _answerItself) {
        if (const GameObject* shown = panel.Get(); shown && shown->activeInHierarchy()) return true;
    }
    return false;
}

// Only a button the player could tap now: one under a panel, on a screen that is still
// arriving or behind a closing door is not the way back.
bool BackKey::TapBackButton() {
    EventSystem* events = Runtime::InstanceOf<EventSystem>();
    if (events == nullptr) return false;
    for (const Ref<Button>& back : _backButtons) {
        Button* button = back.Get();
        if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable) continue;
        const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
        // The hit test at the button's centre must give this very button; a covered one is skipped
        // and the search goes on down the list.
        if (rect == nullptr || events->TopButton(rect->screenRect().center()) != button) continue;
        button->Click();
        return true;
    }
    return false;
}

bool BackKey::GarageTakesTouches() const {
    const GaragesDisplay* garages = _garages.Get();
    if (garages == nullptr || !garages->gameObject().activeInHierarchy()) return false;
    const GraphicRaycaster* raycaster = garages->raycasterForUI.Get();
    // A garage screen with no raycaster assigned counts as taking touches; only a disabled one
    // blocks the quit question.
    return raycaster == nullptr || raycaster->enabled();
}

}  // namespace tarnwick
