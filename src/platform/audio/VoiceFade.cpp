/*
 * Carries fade requests to the audio thread in one atomic number and the report of silence back in
 * another. The gain moves one step a frame, so a request made mid-fade turns it round from where
 * it stands.
 */
#include "platform/audio/VoiceFade.h"

#include <algorithm>

namespace tarnwick {

VoiceFade::VoiceFade(int frames, int channels)
    : frames_(std::max(1, frames)), channels_(std::max(1, channels)), step_(frames_) {}

void VoiceFade::Start() {
    step_ = 0;
    FadeTo(true);
}

void VoiceFade::FadeTo(bool full) {
    // A new count makes each ask a different number, so silence reached for an earlier one does
    // not answer this one: from 1, FadeTo(false) stores 2, and a second call stores 4.
    const uint32_t count = (ask_.load(std::memory_order_relaxed) >> 1) + 1;
    ask_.store((count << 1) | (full ? 1u : 0u), std::memory_order_release);
}

bool VoiceFade::silent() const {
    const uint32_t ask = ask_.load(std::memory_order_relaxed);
    return (ask & 1u) == 0 && silentFor_.load(std::memory_order_acquire) == ask;
}

void VoiceFade::Apply(std::span<int16_t> samples) {
    const uint32_t ask = ask_.load(std::memory_order_acquire);
    const bool up = (ask & 1u) != 0;
    const int target = up ? frames_ : 0;
    if (step_ == target) {
        if (!up) std::fill(samples.begin(), samples.end(), int16_t{0});
    } else {
        const auto channels = static_cast<std::size_t>(channels_);
        for (std::size_t frame = 0; frame + channels <= samples.size(); frame += channels) {
            if (step_ != target) step_ += up ? 1 : -1;
            for (std::size_t c = 0; c < channels; ++c) {
                int16_t& sample = samples[frame + c];
                sample = static_cast<int16_t>(sample * step_ / frames_);
            }
        }
    }
    if (!up && step_ == 0) silentFor_.store(ask, std::memory_order_release);
}

}  // namespace tarnwick
