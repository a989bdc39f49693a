#pragma once

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnwick {

// What SDL_mixer sends to the output, as it sends it: every mixed block of interleaved stereo
// 16-bit frames, taken on SDL's audio thread once the mix is done. Mixing runs in real time
// (SDL's dummy driver paces it as a sound card would), so a test waits for the frames it needs.
// Listens from when it is made, while SDL_mixer's device is open, until it goes.
class MixedOutput {
public:
    MixedOutput() { Mix_SetPostMix(&Take, this); }
    MixedOutput(const MixedOutput&) = delete;
    MixedOutput& operator=(const MixedOutput&) = delete;
    ~MixedOutput() { Mix_SetPostMix(nullptr, nullptr); }

    // Frames mixed so far.
    std::size_t frames() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return samples_.size() / 2;
    }
    // Waits until `count` more frames have been mixed; a test fails where they never come.
    void Wait(std::size_t count) const {
        const std::size_t until = frames() + count;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (frames() < until) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the mixer sent no sound for 10 s";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void WaitSeconds(double seconds) const { Wait(static_cast<std::size_t>(seconds * 44100)); }
    // The left side of every frame mixed from frame `from` on.
    std::vector<int> LeftFrom(std::size_t from) const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<int> left;
        for (std::size_t i = from * 2; i < samples_.size(); i += 2)
            left.push_back(samples_[i]);
        return left;
    }

private:
    static void SDLCALL Take(void* self, Uint8* stream, int bytes) {
        auto* output = static_cast<MixedOutput*>(self);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        std::lock_guard<std::mutex> lock(output->mutex_);
        output->samples_.insert(output->samples_.end(), samples,
                                samples + static_cast<std::size_t>(bytes) / sizeof(int16_t));
    }

    mutable std::mutex mutex_;
    std::vector<int16_t> samples_;
};

}  // namespace tarnwick
