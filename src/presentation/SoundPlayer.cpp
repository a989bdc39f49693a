/*
 * Passes its sound name to the current AudioManager, if there is one.
 */
#include "presentation/SoundPlayer.h"

#include "presentation/AudioManager.h"

namespace tarnwick {

void SoundPlayer::Play() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound);
}

}  // namespace tarnwick
