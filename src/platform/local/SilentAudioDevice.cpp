/*
 * Keeps a countdown of seconds for each voice instead of mixing sound. Play sets it from the
 * clip's length and pitch, Advance runs it down and ends the voice at zero, and the queries read
 * the flags left behind. An id that CreateVoice never gave out is ignored or answers false.
 */
#include "platform/local/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarnwick {

VoiceId SilentAudioDevice::CreateVoice() {
    voices_.emplace_back();
    // The size after the append is the id, so the first voice is 1 and 0 is never valid.
    return static_cast<VoiceId>(voices_.size());
}

void SilentAudioDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float,
                             float pitch, bool loop) {
    Voice* found = Find(voice);
    if (found == nullptr) return;
    found->playing = clip != nullptr;
    found->paused = false;
    found->loop = loop;
    found->secondsLeft = clip ? PlaySeconds(*clip, pitch) : 0.0;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    if (Voice* found = Find(voice)) found->playing = found->paused = false;
}

void SilentAudioDevice::Pause(VoiceId voice) {
    Voice* found = Find(voice);
    if (found != nullptr && found->playing) found->paused = true;
}

void SilentAudioDevice::Resume(VoiceId voice) {
    if (Voice* found = Find(voice)) found->paused = false;
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && found->playing;
}

bool SilentAudioDevice::IsPaused(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && found->paused;
}

void SilentAudioDevice::Advance(double seconds) {
    for (Voice& voice : voices_) {
        // A loop has no end to count down to, so only Stop or another Play ends it.
        if (!voice.playing || voice.paused || voice.loop) continue;
        voice.secondsLeft -= seconds;
        if (voice.secondsLeft <= 0.0) voice.playing = false;
    }
}

int SilentAudioDevice::playingCount() const {
    // Paused voices count too, since Pause leaves playing set.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& voice) { return voice.playing; }));
}

double SilentAudioDevice::PlaySeconds(const AudioClip& clip, float pitch) {
    if (clip.sampleRate <= 0 || clip.channels <= 0) return 0.0;
    const double frames =
        static_cast<double>(clip.samples.size() / static_cast<size_t>(clip.channels));
    const double speed = std::fabs(static_cast<double>(pitch));
    // Written as a negation so that a NaN pitch lands here as well.
    if (!(speed > 0.0)) return std::numeric_limits<double>::infinity();
    // 96000 samples in 2 channels at 48000 Hz last 1 second, or 0.5 at pitch -2.
    return frames / clip.sampleRate / speed;
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) {
    // The pointer holds only until CreateVoice next grows the vector.
    return (voice >= 1 && voice <= voices_.size()) ? &voices_[voice - 1] : nullptr;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
    return (voice >= 1 && voice <= voices_.size()) ? &voices_[voice - 1] : nullptr;
}

}  // namespace tarnwick
