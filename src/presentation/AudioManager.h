#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "presentation/Sound.h"

namespace tarnwick {

// Plays the game's named sounds, each through an audio source of its own, with a little
// random spread of volume and pitch on every play. The first manager to wake is the one
// the game uses; a later one removes its own object.
class AudioManager : public Component {
public:
    AudioManager() = default;
    explicit AudioManager(std::vector<Sound> sounds) : sounds(std::move(sounds)) {}
    // A clone keeps the authored sounds; it makes its own sources when it wakes.
    AudioManager(const AudioManager& other);
    ~AudioManager() override;

    // The registered manager, or null.
    static AudioManager* Instance() { return INSTANCE; }

    std::vector<Sound> sounds;

    // Plays the first sound of that name, from its start.
    void Play(std::string_view sound);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline AudioManager* INSTANCE = nullptr;
};

}  // namespace tarnwick
