#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AudioDevice.h"

namespace tarnwick {

// Audio device double: records every voice made and every play, stop, pause and resume asked
// of it. A voice plays from Play until Stop, or until the test calls Finish as its clip's end;
// a paused one still plays, held, until it is resumed, stopped or played again.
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
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

    // The voice's clip has ended.
    void Finish(VoiceId voice);

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    const std::vector<PlayCall>& plays() const { return plays_; }
    const std::vector<VoiceId>& stops() const { return stops_; }
    // Plays, stops, pauses and resumes in the order they came, as "play <clip>", "stop <clip>",
    // "pause <clip>" and "resume <clip>" (the clip the voice last played). A pause or resume
    // that changes nothing is not one.
    const std::vector<std::string>& calls() const { return calls_; }
    void Clear();

private:
    struct Voice {
        bool playing = false;
        bool paused = false;
        // The clip the voice last played.
        std::string clip;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Note(const char* call, VoiceId voice);

    // Voice ids start at 1: entry id - 1.
    std::vector<Voice> voices_;
    std::vector<PlayCall> plays_;
    std::vector<VoiceId> stops_;
    std::vector<std::string> calls_;
};

}  // namespace tarnwick
