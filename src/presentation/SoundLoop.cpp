/*
 * Turns a held flag into start and stop calls on the AudioManager, made only when the flag
 * changes.
 */
#include "presentation/SoundLoop.h"

#include "presentation/AudioManager.h"

namespace tarnwick {

void SoundLoop::Hold(bool on) {
    if (on == held_) return;
    // Recorded even when no sound can play, so held() still follows the caller.
    held_ = on;
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr || sound.empty()) return;
    if (on) {
        audio->StartLoop(sound);
    } else {
        audio->Stop(sound);
    }
}

}  // namespace tarnwick
