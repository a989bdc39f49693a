#include "testing/RecordingAudioDevice.h"

namespace tarnwick {

VoiceId RecordingAudioDevice::CreateVoice() {
    playing_.push_back(false);
    clips_.emplace_back();
    return static_cast<VoiceId>(playing_.size());
}

void RecordingAudioDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume,
                                float pitch, bool loop) {
    plays_.push_back({voice, clip ? clip->name : std::string(), volume, pitch, loop});
    calls_.push_back("play " + plays_.back().clipName);
    if (voice >= 1 && voice <= clips_.size()) clips_[voice - 1] = plays_.back().clipName;
    SetPlaying(voice, clip != nullptr);
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    stops_.push_back(voice);
    calls_.push_back("stop " + (voice >= 1 && voice <= clips_.size() ? clips_[voice - 1] : ""));
    SetPlaying(voice, false);
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    return voice >= 1 && voice <= playing_.size() && playing_[voice - 1];
}

void RecordingAudioDevice::Clear() {
    plays_.clear();
    stops_.clear();
    calls_.clear();
}

void RecordingAudioDevice::SetPlaying(VoiceId voice, bool playing) {
    if (voice >= 1 && voice <= playing_.size()) playing_[voice - 1] = playing;
}

}  // namespace tarnwick
