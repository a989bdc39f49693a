#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/AnalyticsEvents.h"
#include "core/EventChannel.h"
#include "core/EventName.h"
#include "core/Listener.h"
#include "platform/scene/Component.h"

namespace tarnwick {

class PlayerDatabase;
class CarData;
struct LevelReference;
class ColorContainer;
class StickerSO;
class ColorSO;

template <class P>
inline constexpr bool kIsBusPayload =
    std::is_void_v<P> || std::is_same_v<P, bool> || std::is_same_v<P, PlayerDatabase> ||
    std::is_same_v<P, CarData> || std::is_same_v<P, LevelReference> ||
    std::is_same_v<P, ColorContainer> || std::is_same_v<P, StickerSO> || std::is_same_v<P, ColorSO>;

// The game's event bus: named events on eight channels, one per payload type, and the one
// gateway to analytics for gameplay milestones. It lives on one scene object and is found
// there the first time it is needed. A listener whose receiver was destroyed without removing
// it is never called: the bus drops it and logs an error naming the receiver's class.
class EventManager : public Component {
public:
    using NullEvent = EventChannel<void>::Event;
    using BoolEvent = EventChannel<bool>::Event;
    using PlayerDatabaseEvent = EventChannel<PlayerDatabase>::Event;
    using CarDataEvent = EventChannel<CarData>::Event;
    using LevelReferenceEvent = EventChannel<LevelReference>::Event;
    using ColorContainerEvent = EventChannel<ColorContainer>::Event;
    using StickersEvent = EventChannel<StickerSO>::Event;
    using ColorSOEvent = EventChannel<ColorSO>::Event;

    // Sees every trigger: the channel's payload type name ("none" for the plain channel) and
    // the event name, whether or not anybody listens.
    using Trace = std::function<void(std::string_view channel, std::string_view name)>;

    // The bus of the current runtime; searches its scene when it has none yet (logging an
    // error when the scene has none either).
    static EventManager* instance();

    template <class P>
    static void StartListening(EventName eventName, Listener<P> listener);
    // Ahead of every listener the name has, whenever it is added: for the one handler whose
    // work the others of the event rely on, so that their order never rests on the order in
    // which the scene enabled their objects.
    template <class P>
    static void StartListeningFirst(EventName eventName, Listener<P> listener);
    // Quiet when there is no bus: components leaving a torn-down scene must not search it.
    template <class P>
    static void StopListening(EventName eventName, Listener<P> listener);

    static void TriggerEvent(const EventName& eventName) { Trigger<void>(eventName); }
    static void TriggerEvent(const EventName& eventName, bool payload) {
        Trigger<bool>(eventName, payload);
    }
    template <class P>
    static void TriggerEvent(const EventName& eventName, P& payload) {
        Trigger<P>(eventName, payload);
    }

    static void FireAnalyticsEvent(AnalyticsEvents whichEventToFire, int level);
    static void FireAnalyticsEvent(const StickerSO& pickedSticker);
    static void FireAnalyticsEvent(const ColorSO& pickedColor);

    void SetTrace(Trace trace) { trace_ = std::move(trace); }

    // Read-only views of a channel, for diagnostics and tests.
    template <class P = void>
    bool HasEntry(EventName eventName) const {
        const EventChannel<P>* channel = Channel<P>();
        return channel != nullptr && channel->HasEntry(eventName);
    }
    template <class P = void>
    std::size_t ListenerCount(EventName eventName) const {
        const EventChannel<P>* channel = Channel<P>();
        return channel != nullptr ? channel->ListenerCount(eventName) : 0;
    }

    template <class P>
    static constexpr std::string_view ChannelName();
    // Calls action.template operator()<P>() with the payload type P of the channel that
    // ChannelName calls `channel`, for a name that comes from content; false when no channel is
    // called that.
    template <class Action>
    static bool WithChannelNamed(std::string_view channel, Action&& action);

private:
    static EventManager* Registered();
    static EventManager* FindInScene();

    void Init();
    template <class P>
    void DropDeadListeners(const EventName& eventName);
    void ReportDeadListener(std::string_view receiverClass, const EventName& eventName) const;

    template <class P, class... Args>
    static void Trigger(const EventName& eventName, Args&... payload);

    template <class P>
    EventChannel<P>* Channel() const;

    std::unique_ptr<EventChannel<void>> eventDictionaryNull;
    std::unique_ptr<EventChannel<bool>> eventDictionaryBool;
    std::unique_ptr<EventChannel<PlayerDatabase>> eventDictionaryPlayerDatabase;
    std::unique_ptr<EventChannel<CarData>> eventDictionaryCarData;
    std::unique_ptr<EventChannel<LevelReference>> eventDictionaryLevelReference;
    std::unique_ptr<EventChannel<ColorContainer>> eventDictionaryColorContainer;
    std::unique_ptr<EventChannel<StickerSO>> eventDictionaryStickers;
    std::unique_ptr<EventChannel<ColorSO>> eventDictionaryColors;
    Trace trace_;
};

template <class P>
void EventManager::StartListening(EventName eventName, Listener<P> listener) {
    if (EventManager* bus = instance()) bus->Channel<P>()->Add(eventName, listener);
}

template <class P>
void EventManager::StartListeningFirst(EventName eventName, Listener<P> listener) {
    if (EventManager* bus = instance()) bus->Channel<P>()->AddFirst(eventName, listener);
}

template <class P>
void EventManager::StopListening(EventName eventName, Listener<P> listener) {
    if (EventManager* bus = Registered()) bus->Channel<P>()->Remove(eventName, listener);
}

template <class P, class... Args>
void EventManager::Trigger(const EventName& eventName, Args&... payload) {
    EventManager* bus = instance();
    if (bus == nullptr) return;
    if (bus->trace_) bus->trace_(ChannelName<P>(), eventName.text());
    if (bus->Channel<P>()->Dispatch(eventName, payload...)) bus->DropDeadListeners<P>(eventName);
}

template <class P>
void EventManager::DropDeadListeners(const EventName& eventName) {
    Channel<P>()->DropDead(eventName, [&](const Listener<P>& listener) {
        ReportDeadListener(listener.receiverClass(), eventName);
    });
}

template <class P>
EventChannel<P>* EventManager::Channel() const {
    static_assert(kIsBusPayload<P>, "the bus has no channel for this payload type");
    if constexpr (std::is_void_v<P>) {
        return eventDictionaryNull.get();
    } else if constexpr (std::is_same_v<P, bool>) {
        return eventDictionaryBool.get();
    } else if constexpr (std::is_same_v<P, PlayerDatabase>) {
        return eventDictionaryPlayerDatabase.get();
    } else if constexpr (std::is_same_v<P, CarData>) {
        return eventDictionaryCarData.get();
    } else if constexpr (std::is_same_v<P, LevelReference>) {
        return eventDictionaryLevelReference.get();
    } else if constexpr (std::is_same_v<P, ColorContainer>) {
        return eventDictionaryColorContainer.get();
    } else if constexpr (std::is_same_v<P, StickerSO>) {
        return eventDictionaryStickers.get();
    } else {
        return eventDictionaryColors.get();
    }
}

template <class P>
constexpr std::string_view EventManager::ChannelName() {
    static_assert(kIsBusPayload<P>, "the bus has no channel for this payload type");
    if constexpr (std::is_void_v<P>) {
        return "none";
    } else if constexpr (std::is_same_v<P, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<P, PlayerDatabase>) {
        return "PlayerDatabase";
    } else if constexpr (std::is_same_v<P, CarData>) {
        return "CarData";
    } else if constexpr (std::is_same_v<P, LevelReference>) {
        return "LevelReference";
    } else if constexpr (std::is_same_v<P, ColorContainer>) {
        return "ColorContainer";
    } else if constexpr (std::is_same_v<P, StickerSO>) {
        return "StickerSO";
    } else {
        return "ColorSO";
    }
}

template <class Action>
bool EventManager::WithChannelNamed(std::string_view channel, Action&& action) {
    auto each = [&]<class... P>(std::type_identity<P>...) {
        return ((channel == ChannelName<P>() && (action.template operator()<P>(), true)) || ...);
    };
    return each(std::type_identity<void>{}, std::type_identity<bool>{},
                std::type_identity<PlayerDatabase>{}, std::type_identity<CarData>{},
                std::type_identity<LevelReference>{}, std::type_identity<ColorContainer>{},
                std::type_identity<StickerSO>{}, std::type_identity<ColorSO>{});
}

// What a component's ForEachListener is given on enabling and on disabling: each listener it
// lists is registered, or removed, under its event's name.
inline constexpr struct StartListeningEach {
    template <class L>
    void operator()(EventName name, L listener) const {
        EventManager::StartListening(name, listener);
    }
} kStartListening{};

inline constexpr struct StopListeningEach {
    template <class L>
    void operator()(EventName name, L listener) const {
        EventManager::StopListening(name, listener);
    }
} kStopListening{};

}  // namespace tarnwick
