/*
 * Finds the scene's event bus, sets up its channels and forwards gameplay milestones to analytics.
 * Callers reach the bus through instance, which asks the runtime for a registered one and
 * otherwise searches the scene, initialises what it finds and registers it for the next call. The
 * analytics overloads each work out an event id and pass it to SendDesignEvent, which needs a
 * current Runtime and does nothing without one.
 */
#include "core/EventManager.h"

#include <array>
#include <optional>
#include <string>

#include "data/ColorSO.h"
#include "data/ShopItem.h"
#include "data/StickerSO.h"
#include "platform/scene/Runtime.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Log.h"

namespace tarnwick {

namespace {

// Design-event ids of the milestones, by their number; the ones past the end send nothing.
constexpr std::array<std::string_view, 16> kMilestoneIds = {
    "Tarnwick: Finished Spraying Car Body",
    "Tarnwick: Picked First Car Body Color",
    "Tarnwick: Changed Car Body Color",
    "Tarnwick: Finished Laser Cutting",
    "Tarnwick: Swiped To Remove Sticker",
    "Tarnwick: Sticker Removed",
    "Tarnwick: Picked First Sticker Color",
    "Tarnwick: Changed Sticker Color",
    "Tarnwick: Finished Completely With Right Side",
    "Tarnwick: Finished Completely With Left Side",
    "Tarnwick: Rotating Car After Level",
    "Tarnwick: Level Completed",
    "Tarnwick: New Level Started",
    "Tarnwick: Clicked Next Button To Start New Level",
    "Tarnwick: Finished Spraying Right Sticker",
    "Tarnwick: Finished Spraying Left Sticker",
};

// Only these two milestones send the level number; for the others the level argument is dropped.
bool CarriesLevel(AnalyticsEvents milestone) {
    return milestone == AnalyticsEvents::LevelCompleted ||
           milestone == AnalyticsEvents::NewLevelStarted;
}

void SendDesignEvent(std::string_view eventId, std::optional<float> value) {
    if (Runtime* runtime = Runtime::Current())
        runtime->platform().analytics.DesignEvent(eventId, value);
}

// Takes the first enabled bus in the order found, or answers null if the list is empty or has none
// enabled.
EventManager* FirstEnabled(const std::vector<EventManager*>& found) {
    for (EventManager* bus : found) {
        if (bus->enabled()) return bus;
    }
    return nullptr;
}

}  // namespace

// May answer null, when there is no current Runtime or no enabled bus in the scene.
EventManager* EventManager::instance() {
    EventManager* bus = Registered();
    return bus != nullptr ? bus : FindInScene();
}

// Looks no further than the runtime's register, so unlike instance it neither searches the scene
// nor logs an error.
EventManager* EventManager::Registered() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->instances().Registered<EventManager>() : nullptr;
}

EventManager* EventManager::FindInScene() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) return nullptr;
    // Components of objects that load before the bus's object register in their OnEnable,
    // before the bus itself is enabled: an active object and an enabled component will do.
    EventManager* bus = FirstEnabled(runtime->scene().FindObjectsOfType<EventManager>());
    if (bus == nullptr) {
        // Nothing is registered on this path, so each further call to instance searches again and
        // logs again until a bus turns up.
        runtime->platform().log.Error(
            "There needs to be exactly one active EventManager component on a scene object in "
            "the scene.");
        return nullptr;
    }
    // Init comes before Set so that the bus already has its channels when others get it from the
    // register.
    bus->Init();
    runtime->instances().Set(*bus);
    return bus;
}

void EventManager::ReportDeadListener(std::string_view receiverClass,
                                      const EventName& eventName) const {
    runtime().platform().log.Error("A " + std::string(receiverClass) +
                                   " was destroyed while still listening to \"" +
                                   std::string(eventName.text()) + "\"; its listener is dropped");
}

// Can be called more than once: a channel that exists is kept along with its listeners, and only
// missing ones are made. A new channel needs its own line here, or its pointer stays null.
void EventManager::Init() {
    auto ensure = [](auto& channel) {
        using Channel = typename std::remove_reference_t<decltype(channel)>::element_type;
        // The channel type is taken from the pointer itself, so one lambda serves every payload
        // type.
        if (!channel) channel = std::make_unique<Channel>();
    };
    ensure(eventDictionaryNull);
    ensure(eventDictionaryBool);
    ensure(eventDictionaryPlayerDatabase);
    ensure(eventDictionaryCarData);
    ensure(eventDictionaryLevelReference);
    ensure(eventDictionaryColorContainer);
    ensure(eventDictionaryStickers);
    ensure(eventDictionaryColors);
}

void EventManager::FireAnalyticsEvent(AnalyticsEvents whichEventToFire, int level) {
    const auto index = static_cast<std::int32_t>(whichEventToFire);
    // The table has 16 ids, so 0 to 15 pass; DeviceBuggedCanNotVibrate, which is 16, returns here.
    if (index < 0 || index >= static_cast<std::int32_t>(kMilestoneIds.size())) return;
    // Stays empty rather than 0 when no level applies. LevelCompleted with level 7 sends the id at
    // index 11 with 7.0.
    std::optional<float> value;
    if (CarriesLevel(whichEventToFire)) value = static_cast<float>(level);
    SendDesignEvent(kMilestoneIds[static_cast<std::size_t>(index)], value);
}

// The sticker's name becomes part of the id, so renaming a sticker changes the event it is counted
// under.
void EventManager::FireAnalyticsEvent(const StickerSO& pickedSticker) {
    SendDesignEvent("Tarnwick: Picked A Sticker : " + pickedSticker.name, std::nullopt);
}

// Builds the id from the color's name in the same way, and likewise sends no value.
void EventManager::FireAnalyticsEvent(const ColorSO& pickedColor) {
    SendDesignEvent("Tarnwick: Picked A Color : " + pickedColor.name, std::nullopt);
}

}  // namespace tarnwick
