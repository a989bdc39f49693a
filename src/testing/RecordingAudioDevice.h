#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AudioDevice.h"

namespace tarnwick {

// Audio device double: records every voice made and every play and stop asked of it.
// A voice plays from Play until Stop, or until the test calls Finish as its clip's end.
class RecordingAudioDevice : public AudioDevice {
public:
    struct PlayCall {
        VoiceId voice;
        std::string clipName;
        float volume;
        float pitch;
        bool loop;
    };

    VoiceId CreateVoice() override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
              bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    // The voice's clip has ended.
    void Finish(VoiceId voice) { SetPlaying(voice, false); }

    int voiceCount() const { return static_cast<int>(playing_.size()); }
    const std::vector<PlayCall>& plays() const { return plays_; }
    const std::vector<VoiceId>& stops() const { return stops_; }
    // Plays and stops in the order they came, as "play <clip>" and "stop <clip>" (the clip the
    // voice last played).
    const std::vector<std::string>& calls() const { return calls_; }
    void Clear();

private:
    void SetPlaying(VoiceId voice, bool playing);

    // Voice ids start at 1; entry id - 1 says whether that voice plays.
    std::vector<bool> playing_;
    std::vector<PlayCall> plays_;
    std::vector<VoiceId> stops_;
    std::vector<std::string> calls_;
    // Entry id - 1: the clip the voice last played.
    std::vector<std::string> clips_;
};

}  // namespace tarnwick
