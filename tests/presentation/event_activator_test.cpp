/*
 * Raises named events and checks that an EventActivator shows or hides its target only on its own
 * event, with `activate` choosing which.
 */
#include <gmock/gmock.h>

#include "core/EventManager.h"
#include "presentation/EventActivator.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

TEST_F(SceneTest, AnEventShowsOrHidesItsObjectAndOnlyItsOwnEventDoes) {
    Create("EventManager").AddComponent<EventManager>();
    GameObject& panel = Create("Colour List");
    panel.SetActive(false);
    auto& show = Create("Show").AddComponent<EventActivator>();
    show.eventName = "Color Container Clicked Shown";
    show.target = &panel;
    auto& hide = Create("Hide").AddComponent<EventActivator>();
    hide.eventName = "Close Color Menu";
    hide.target = &panel;
    hide.activate = false;
    Load();

    EventManager::TriggerEvent("Open Shop");
    EXPECT_FALSE(panel.activeSelf());
    EventManager::TriggerEvent(EventName(std::string("Color Container Clicked Shown")));
    EXPECT_TRUE(panel.activeSelf());
    EventManager::TriggerEvent("Close Color Menu");
    EXPECT_FALSE(panel.activeSelf());

    // Switching off the activator's own object must stop it from reacting. The panel was hidden by
    // the event before, so it can only stay hidden if nothing answered.
    show.gameObject().SetActive(false);
    EventManager::TriggerEvent(EventName(std::string("Color Container Clicked Shown")));
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace tarnwick
