/*
 * Imitates an audio device by keeping a small state per voice beside logs of the calls made on it.
 * Calls look their voice up through Find, so an unknown id changes no state, though Play and Stop
 * still log it. IsPlaying and IsPaused read the state, not the logs.
 */
#include "testing/RecordingAudioDevice.h"

namespace tarnwick {

VoiceId RecordingAudioDevice::CreateVoice() {
    voices_.emplace_back();
    // The size after the append is the id, so the first voice gets 1.
    return static_cast<VoiceId>(voices_.size());
}

void RecordingAudioDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume,
                                float pitch, bool loop) {
    plays_.push_back({voice, clip ? clip->name : std::string(), volume, pitch, loop});
    calls_.push_back("play " + plays_.back().clipName);
    if (Voice* found = Find(voice)) {
        found->clip = plays_.back().clipName;
        // A null clip is logged with an empty name and leaves the voice silent.
        found->playing = clip != nullptr;
        found->paused = false;
    }
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    stops_.push_back(voice);
    Note("stop ", voice);
    Finish(voice);
}

void RecordingAudioDevice::Pause(VoiceId voice) {
    Voice* found = Find(voice);
    if (found == nullptr || !found->playing || found->paused) return;
    found->paused = true;
    Note("pause ", voice);
}

void RecordingAudioDevice::Resume(VoiceId voice) {
    Voice* found = Find(voice);
    if (found == nullptr || !found->paused) return;
    found->paused = false;
    Note("resume ", voice);
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && found->playing;
}

bool RecordingAudioDevice::IsPaused(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && found->paused;
}

void RecordingAudioDevice::Finish(VoiceId voice) {
    // The clip name stays, so a later Stop is still logged under it.
    if (Voice* found = Find(voice)) found->playing = found->paused = false;
}

void RecordingAudioDevice::Clear() {
    // Voices are kept, so ids handed out earlier still work.
    plays_.clear();
    stops_.clear();
    calls_.clear();
}

void RecordingAudioDevice::Note(const char* call, VoiceId voice) {
    const Voice* found = Find(voice);
    calls_.push_back(call + (found != nullptr ? found->clip : std::string()));
}

RecordingAudioDevice::Voice* RecordingAudioDevice::Find(VoiceId voice) {
    // Points into the vector: CreateVoice may move the voices, so don't hold it across one.
    return (voice >= 1 && voice <= voices_.size()) ? &voices_[voice - 1] : nullptr;
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::Find(VoiceId voice) const {
    return (voice >= 1 && voice <= voices_.size()) ? &voices_[voice - 1] : nullptr;
}

}  // namespace tarnwick
