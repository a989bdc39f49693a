#pragma once

#include <atomic>
#include <cstdint>
#include <span>

namespace tarnwick {

// Fades a voice's interleaved 16-bit frames in or out over a fixed number of frames, one small
// step of gain per frame, so that a sound started, stopped or paused mid-wave does not click.
// It is asked on one thread (the game's) and applied on another (the audio thread, as the
// sound is mixed): asking takes no lock, and the applying side says when it has brought the
// sound to silence for the latest ask.
class VoiceFade {
public:
    VoiceFade(int frames, int channels);

    // Starts afresh, at silence rising to full. Only while nothing applies the fade.
    void Start();
    // Fades to full, or to silence, from wherever the gain stands.
    void FadeTo(bool full);
    // Silence was asked last, and the sound has faded to it.
    bool silent() const;

    // On the audio thread: the frames through the fade, in place.
    void Apply(std::span<int16_t> samples);

private:
    int frames_;
    int channels_;
    // Each ask is a count, doubled, plus 1 when it asks for full.
    std::atomic<uint32_t> ask_{1};
    // The ask the sound went silent for.
    std::atomic<uint32_t> silentFor_{0};
    // Of frames_: how far up the gain stands. Only the applying side changes it, but for Start.
    int step_;
};

}  // namespace tarnwick
