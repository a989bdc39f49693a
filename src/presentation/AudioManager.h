#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "presentation/Sound.h"

namespace tarnwick {

class AudioSource;

// Plays the game's named sounds, each through an audio source of its own, with a little
// random spread of volume and pitch on every play. The first manager to wake is the one
// the game uses; a later one removes its own object.
class AudioManager : public Component {
public:
    AudioManager() = default;
    explicit AudioManager(std::vector<Sound> sounds) : sounds(std::move(sounds)) {}

    // The manager of the current runtime, or null.
    static AudioManager* Instance();

    std::vector<Sound> sounds;

    template <class V>
    void Fields(V& v) {
        v("sounds", sounds);
    }

    // One source per sound, in the order of sounds; made when the manager wakes.
    const std::vector<Ref<AudioSource>>& sources() const { return sources_; }

    // Plays the first sound of that name, from its start; nothing while sound effects are off.
    void Play(std::string_view sound);

    // The pause menu's switches, applied at once; both start as the player left them.
    void SetMusicOn(bool on);
    void SetSoundEffectsOn(bool on);
    bool musicOn() const { return musicOn_; }
    bool soundEffectsOn() const { return soundEffectsOn_; }

protected:
    void Awake() override;

private:
    std::vector<Ref<AudioSource>> sources_;
    bool musicOn_ = true;
    bool soundEffectsOn_ = true;
};

}  // namespace tarnwick
