#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

// Plays one of the AudioManager's sounds when called: from a button's onClick, or from the
// event system's onAnyClick for the sound of every tap.
class SoundPlayer : public Component {
public:
    std::string sound;

    template <class V>
    void Fields(V& v) {
        v("sound", sound, Required{});
    }
    template <class V>
    static void Methods(V& v) {
        v("Play", &SoundPlayer::Play);
    }

    // Nothing when the scene has no audio manager.
    void Play();
};

}  // namespace tarnwick
