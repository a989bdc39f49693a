#pragma once

#include <string>

#include "platform/scene/Fields.h"

namespace tarnwick {

// An event of the bus that plays one of the AudioManager's sounds each time it passes. A scene
// writes {"event": "Bought This Color", "channel": "ColorSO", "sound": "Purchase"}.
struct SoundCue {
    std::string event;
    // The bus channel the event travels on, named by its payload as EventManager::ChannelName
    // names it: "none" (the plain channel), "bool", "PlayerDatabase", "CarData",
    // "LevelReference", "ColorContainer", "StickerSO" or "ColorSO".
    std::string channel = "none";
    std::string sound;

    template <class V>
    void Fields(V& v) {
        v("event", event, Required{});
        v("channel", channel);
        v("sound", sound, Required{});
    }

    // Why the cue cannot be heard, or empty: the content reader reports it against the entry.
    std::string Problem() const;
};

}  // namespace tarnwick
