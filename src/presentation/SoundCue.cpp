/*
 * Checks a cue's texts and reports the first problem found: the event, then the sound, then the
 * channel.
 */
#include "presentation/SoundCue.h"

#include "core/EventManager.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

std::string SoundCue::Problem() const {
    if (event.empty()) return "names no event";
    if (sound.empty()) return "names no sound";
    // Only the returned result matters here; the callback does nothing with the payload type.
    if (!EventManager::WithChannelNamed(channel, []<class P>() {})) {
        return "channel " + MessageText::Quoted(channel) +
               " is none of the bus's (none, bool, PlayerDatabase, CarData, LevelReference, "
               "ColorContainer, StickerSO, ColorSO)";
    }
    return "";
}

}  // namespace tarnwick
