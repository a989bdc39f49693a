/*
 * Turns the playing clips into stereo output. Play sets up a voice's Playback; Render clears the
 * buffer, adds each voice's fading tail and live playback, and has Limit hold the sum under the
 * ceiling. Stop and a repeated Play both go through FadeOut, which uses the same AddInto as Render
 * to write the end of the old sound into the voice's tail. Positions, tails and the limiter's gain
 * carry over between Render calls, so the buffer size does not matter to the sound.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

float SanePitch(float pitch) {
    // Checked before the clamp, which would hand NaN back unchanged and turn an infinity into an
    // extreme pitch.
    if (!std::isfinite(pitch)) return 1.0f;
    return std::clamp(pitch, Mixer::kSlowestPitch, Mixer::kFastestPitch);
}

float SaneVolume(float volume) {
    // Written as a negated test so that NaN, for which the comparison is false, gives 0 as well.
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

// Frame i of the clip as a left and right pair.
void StereoAt(const AudioClip& clip, std::size_t frame, float& left, float& right) {
    const auto channels = static_cast<std::size_t>(clip.channels);
    const float* at = clip.samples.data() + frame * channels;
    if (channels == 2) {
        left = at[0];
        right = at[1];
        return;
    }
    float sum = 0.0f;
    for (std::size_t c = 0; c < channels; ++c)
        sum += at[c];
    // The average, not the sum, so that a mono sample comes out unchanged and more channels do not
    // make the clip louder.
    left = right = sum / static_cast<float>(channels);
}

float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

// At least one fade frame, because AddInto divides by the count; 48000 Hz gives 240. The release
// factor is chosen so that after kReleaseSeconds the gap between the limiter's gain and 1 has
// shrunk to 1/e, about 37 percent.
Mixer::Mixer(int rate)
    : rate_(rate),
      fadeFrames_(static_cast<std::size_t>(std::max(1L, std::lround(rate * kFadeSeconds)))),
      releasePerFrame_(static_cast<float>(
          1.0 - std::exp(-1.0 / (static_cast<double>(rate) * kReleaseSeconds)))) {}

VoiceId Mixer::CreateVoice() {
    voices_.emplace_back().tail.assign(fadeFrames_ * 2, 0.0f);
    // Ids are the index plus one, which leaves 0 free to mean no voice.
    return static_cast<VoiceId>(voices_.size());
}

void Mixer::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
                 bool loop) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    // Has to come before the Playback is overwritten below, since the fade still reads the old
    // clip and position.
    FadeOut(*voice);
    if (clip == nullptr || clip->channels <= 0 || clip->sampleRate <= 0) return;
    const std::size_t frames = clip->samples.size() / static_cast<std::size_t>(clip->channels);
    if (frames == 0) return;
    Playback& playback = voice->sounding;
    // Clip frames to advance per output frame: a 22050 Hz clip at pitch 2 in a 44100 Hz mixer
    // gives 22050 * 2 / 44100 = 1. Worked out before the clip is moved away on the next line.
    playback.step = static_cast<double>(clip->sampleRate) * SanePitch(pitch) / rate_;
    playback.clip = std::move(clip);
    playback.frames = frames;
    playback.position = 0.0;
    playback.volume = SaneVolume(volume);
    playback.loop = loop;
    playback.fadeLeft = -1;
    playback.fadeInLeft = loop ? fadeFrames_ : 0;
    voice->playing = true;
}

void Mixer::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) FadeOut(*voice);
}

bool Mixer::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice != nullptr && voice->playing;
}

void Mixer::Render(std::span<float> frames) {
    std::fill(frames.begin(), frames.end(), 0.0f);
    for (Voice& voice : voices_) {
        AddTail(voice, frames);
        if (voice.playing && !AddInto(voice.sounding, frames)) {
            voice.playing = false;
            voice.sounding.clip.reset();
        }
    }
    Limit(frames);
}

// The fade goes on top of what is left of an earlier one.
void Mixer::FadeOut(Voice& voice) {
    if (!voice.playing) return;
    std::vector<float>& tail = voice.tail;
    // tailAt and tailLeft count frames, so they are doubled to index samples. The unplayed rest
    // moves to the front and the space behind it is zeroed, because AddInto adds to what is there.
    const std::size_t left = voice.tailLeft * 2;
    std::copy(tail.begin() + static_cast<std::ptrdiff_t>(voice.tailAt * 2),
              tail.begin() + static_cast<std::ptrdiff_t>(voice.tailAt * 2 + left), tail.begin());
    std::fill(tail.begin() + static_cast<std::ptrdiff_t>(left), tail.end(), 0.0f);
    // The countdown matches the tail's length: with 240 frames the gain runs from 240/240 down to
    // 1/240, ending with the buffer.
    voice.sounding.fadeLeft = static_cast<int>(fadeFrames_);
    AddInto(voice.sounding, tail);
    voice.tailAt = 0;
    voice.tailLeft = fadeFrames_;
    voice.sounding.clip.reset();
    voice.playing = false;
}

void Mixer::AddTail(Voice& voice, std::span<float> frames) const {
    const std::size_t count = std::min(voice.tailLeft, frames.size() / 2);
    const float* from = voice.tail.data() + voice.tailAt * 2;
    for (std::size_t i = 0; i < count * 2; ++i)
        frames[i] += from[i];
    voice.tailAt += count;
    voice.tailLeft -= count;
}

bool Mixer::AddInto(Playback& playback, std::span<float> frames) const {
    const AudioClip& clip = *playback.clip;
    // Relies on Play having refused clips without a frame; with 0 frames this would wrap round.
    const std::size_t last = playback.frames - 1;
    for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
        if (playback.position >= static_cast<double>(playback.frames)) {
            if (!playback.loop) return false;
            // In a loop of 100 frames position 100.5 becomes 0.5. The remainder also copes with a
            // step longer than the whole clip, where taking the length off once would not be
            // enough.
            playback.position = std::fmod(playback.position, static_cast<double>(playback.frames));
        }
        float gain = playback.volume;
        if (playback.fadeLeft == 0) return false;
        if (playback.fadeLeft > 0) {
            gain *= static_cast<float>(playback.fadeLeft) / static_cast<float>(fadeFrames_);
            --playback.fadeLeft;
        }
        if (playback.fadeInLeft > 0) {
            // With 240 fade frames a loop starts at 1 - 240/240 = 0 and rises by 1/240 a frame.
            gain *=
                1.0f - static_cast<float>(playback.fadeInLeft) / static_cast<float>(fadeFrames_);
            --playback.fadeInLeft;
        }
        const auto before = static_cast<std::size_t>(playback.position);
        const std::size_t after = before < last ? before + 1 : (playback.loop ? 0 : last);
        const auto fraction = static_cast<float>(playback.position - static_cast<double>(before));
        float left0, right0, left1, right1;
        StereoAt(clip, before, left0, right0);
        StereoAt(clip, after, left1, right1);
        frames[i] += (left0 + (left1 - left0) * fraction) * gain;
        frames[i + 1] += (right0 + (right1 - right0) * fraction) * gain;
        playback.position += playback.step;
    }
    return true;
}

void Mixer::Limit(std::span<float> frames) {
    for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
        // A NaN or infinity left in would spoil limiterGain_, which outlives this call, and so the
        // frames after it.
        const float left = Finite(frames[i]);
        const float right = Finite(frames[i + 1]);
        const float peak = std::max(std::fabs(left), std::fabs(right));
        // One gain serves both sides, which keeps the stereo balance. A peak of 1.782 at gain 1
        // brings it down to 0.891 / 1.782 = 0.5; the clamps below catch what rounding leaves over.
        if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
        frames[i] = std::clamp(left * limiterGain_, -kCeiling, kCeiling);
        frames[i + 1] = std::clamp(right * limiterGain_, -kCeiling, kCeiling);
        limiterGain_ += (1.0f - limiterGain_) * releasePerFrame_;
    }
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    // An id that was not handed out gives nullptr, which callers treat as a voice that does
    // nothing. The pointer holds only until CreateVoice grows the vector.
    return (voice >= 1 && voice <= voices_.size()) ? &voices_[voice - 1] : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
    return (voice >= 1 && voice <= voices_.size()) ? &voices_[voice - 1] : nullptr;
}

}  // namespace tarnwick
