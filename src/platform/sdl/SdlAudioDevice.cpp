#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/audio/VoiceFade.h"
#include "platform/sdl/SdlSubsystem.h"

namespace tarnwick {

static_assert(SdlAudioDevice::kFullVolume == MIX_MAX_VOLUME);

namespace {

// About 23 ms of sound per mix: short enough that a tap's sound follows the tap.
constexpr int kChunkFrames = 1024;
// How long the game waits at most for the audio thread to fade a voice out before pausing it:
// a few mixes, in case the thread runs late.
constexpr Uint32 kLongestFadeWaitMilliseconds = 100;

float SanePitch(float pitch) {
    if (!std::isfinite(pitch)) return 1.0f;
    return std::clamp(pitch, SdlAudioDevice::kSlowestPitch, SdlAudioDevice::kFastestPitch);
}

// What is no number is silence.
float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

// Frame i of the clip as a left and right pair.
void StereoAt(const AudioClip& clip, std::size_t frame, float& left, float& right) {
    const auto channels = static_cast<std::size_t>(clip.channels);
    const float* at = clip.samples.data() + frame * channels;
    if (channels == 2) {
        left = Finite(at[0]);
        right = Finite(at[1]);
        return;
    }
    float sum = 0.0f;
    for (std::size_t c = 0; c < channels; ++c)
        sum += Finite(at[c]);
    left = right = sum / static_cast<float>(channels);
}

int16_t ToSample(float value) {
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

void SDLCALL ApplyFade(int, void* stream, int bytes, void* fade) {
    static_cast<VoiceFade*>(fade)->Apply(std::span<int16_t>(
        static_cast<int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(int16_t)));
}

// Sound libraries print their own complaints when a machine has no sound card (ALSA prints a
// dozen lines); the game says why in one line of its own, so they are kept off the terminal
// while the device opens.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

}  // namespace

// Sounding: playing its voice, or paused with it. Stopping: fading out, to be halted.
enum class SdlAudioDevice::State { Idle, Sounding, Stopping };

struct SdlAudioDevice::Channel {
    Channel(int number, int fadeFrames) : number(number), fade(fadeFrames, kChannels) {}

    int number;
    State state = State::Idle;
    // Its voice was paused.
    bool held = false;
    bool pausedInMixer = false;
    // What the fade was last asked for.
    bool fullAsked = true;
    std::vector<int16_t> samples;
    Mix_Chunk chunk{};
    VoiceFade fade;
};

struct SdlAudioDevice::Voice {
    Voice(int first, int fadeFrames)
        : channels{Channel(first, fadeFrames), Channel(first + 1, fadeFrames)} {}

    std::array<Channel, 2> channels;
    // The channel of what the voice plays now; the other may still fade out what it played.
    std::size_t current = 0;
};

int SdlAudioDevice::ChannelVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * kFullVolume));
}

// SDL_mixer scales a channel's samples by its volume times the chunk's (full here) times the
// master volume, in whole steps of its full volume.
float SdlAudioDevice::Gain(float volume) {
    const int applied =
        kMasterVolume * ChannelVolume(volume) * kFullVolume / (kFullVolume * kFullVolume);
    return static_cast<float>(applied) / kFullVolume;
}

void SdlAudioDevice::Convert(const AudioClip& clip, float pitch, bool loop,
                             std::vector<int16_t>& out) {
    out.clear();
    if (clip.channels <= 0 || clip.sampleRate <= 0) return;
    const std::size_t frames = clip.samples.size() / static_cast<std::size_t>(clip.channels);
    if (frames == 0) return;
    // How far through the clip each output frame steps, in clip frames.
    double step = static_cast<double>(clip.sampleRate) * SanePitch(pitch) / kRate;
    const double length = static_cast<double>(frames) / step;
    const auto outFrames =
        loop ? std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(length)))
             : static_cast<std::size_t>(std::ceil(length));
    if (loop) step = static_cast<double>(frames) / static_cast<double>(outFrames);
    out.resize(outFrames * kChannels);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const std::size_t before = std::min(static_cast<std::size_t>(at), frames - 1);
        const std::size_t after = before + 1 < frames ? before + 1 : (loop ? 0 : frames - 1);
        const auto fraction = static_cast<float>(at - static_cast<double>(before));
        float left0, right0, left1, right1;
        StereoAt(clip, before, left0, right0);
        StereoAt(clip, after, left1, right1);
        out[i * 2] = ToSample(left0 + (left1 - left0) * fraction);
        out[i * 2 + 1] = ToSample(right0 + (right1 - right0) * fraction);
    }
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    QuietStandardError quiet;
    std::unique_ptr<SdlSubsystem> audio = SdlSubsystem::Start(SDL_INIT_AUDIO, error);
    if (!audio) {
        error = "no sound: " + error;
        return nullptr;
    }
    // No format changes allowed: SDL converts for the hardware, so every clip is made one way
    // and the fades see the samples they are made for.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
        error = std::string("no sound: cannot open the audio device: ") + Mix_GetError();
        return nullptr;
    }
    Mix_AllocateChannels(0);
    Mix_MasterVolume(kMasterVolume);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(audio)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<SdlSubsystem> audio)
    : audio_(std::move(audio)),
      fadeFrames_(static_cast<int>(std::lround(kRate * static_cast<double>(kFadeSeconds)))) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The audio thread stops reading the voices' buffers before they go.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
}

VoiceId SdlAudioDevice::CreateVoice() {
    const int first = static_cast<int>(voices_.size() * 2);
    voices_.push_back(std::make_unique<Voice>(first, fadeFrames_));
    Mix_AllocateChannels(first + 2);
    return static_cast<VoiceId>(voices_.size());
}

void SdlAudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume,
                          float pitch, bool loop) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    Channel& before = Current(*voice);
    if (before.state == State::Sounding) {
        before.state = State::Stopping;
        Update(before, false);
    }
    if (clip == nullptr) return;
    const std::size_t next = 1 - voice->current;
    Channel& channel = voice->channels[next];
    // Still fading out what it played the time before last: a voice played again within a
    // few milliseconds, whose sound has hardly begun.
    if (channel.state != State::Idle) Halt(channel);
    Convert(*clip, pitch, loop, channel.samples);
    if (channel.samples.empty()) return;
    voice->current = next;
    Start(channel, volume, loop);
}

void SdlAudioDevice::Start(Channel& channel, float volume, bool loop) {
    channel.chunk.allocated = 0;
    channel.chunk.abuf = reinterpret_cast<Uint8*>(channel.samples.data());
    channel.chunk.alen = static_cast<Uint32>(channel.samples.size() * sizeof(int16_t));
    channel.chunk.volume = kFullVolume;
    channel.held = false;
    channel.pausedInMixer = false;
    // Paused as a whole, the output takes a new voice silent and paused at once.
    channel.fade.Start();
    channel.fullAsked = !paused_;
    if (paused_) channel.fade.FadeTo(false);
    // The fade is the channel's effect from its first sample on.
    Mix_UnregisterAllEffects(channel.number);
    Mix_RegisterEffect(channel.number, ApplyFade, nullptr, &channel.fade);
    Mix_Volume(channel.number, ChannelVolume(volume));
    if (Mix_PlayChannel(channel.number, &channel.chunk, loop ? -1 : 0) < 0) return;
    channel.state = State::Sounding;
    if (paused_) {
        Mix_Pause(channel.number);
        channel.pausedInMixer = true;
    }
}

void SdlAudioDevice::Stop(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    Channel& channel = Current(*voice);
    if (channel.state != State::Sounding) return;
    channel.state = State::Stopping;
    Update(channel, false);
}

void SdlAudioDevice::Pause(VoiceId id) {
    if (!IsPlaying(id)) return;
    Channel& channel = Current(*Find(id));
    channel.held = true;
    Update(channel, false);
}

void SdlAudioDevice::Resume(VoiceId id) {
    if (!IsPaused(id)) return;
    Channel& channel = Current(*Find(id));
    channel.held = false;
    Update(channel, false);
}

bool SdlAudioDevice::IsPlaying(VoiceId id) const {
    Voice* voice = Find(id);
    if (voice == nullptr) return false;
    const Channel& channel = Current(*voice);
    return channel.state == State::Sounding && Mixing(channel);
}

bool SdlAudioDevice::IsPaused(VoiceId id) const {
    return IsPlaying(id) && Current(*Find(id)).held;
}

void SdlAudioDevice::Poll(float) {
    Settle();
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Settle();
}

void SdlAudioDevice::Settle() {
    UpdateAll(false);
    if (!AnyFadingToPause()) return;
    const Uint32 start = SDL_GetTicks();
    while (AnyFadingToPause() && SDL_GetTicks() - start < kLongestFadeWaitMilliseconds) {
        SDL_Delay(1);
        UpdateAll(false);
    }
    // An audio thread that does not come (stalled, say) is not waited for longer.
    if (AnyFadingToPause()) UpdateAll(true);
}

void SdlAudioDevice::UpdateAll(bool pauseUnfaded) {
    for (const std::unique_ptr<Voice>& voice : voices_)
        for (Channel& channel : voice->channels)
            Update(channel, pauseUnfaded);
}

bool SdlAudioDevice::AnyFadingToPause() const {
    for (const std::unique_ptr<Voice>& voice : voices_)
        for (const Channel& channel : voice->channels)
            if (channel.state == State::Sounding && !channel.fullAsked && !channel.pausedInMixer)
                return true;
    return false;
}

// Brings the channel to what its state, its voice and the whole output ask: playing at full,
// fading out, paused in the mixer once silent, or halted once a stop has faded.
void SdlAudioDevice::Update(Channel& channel, bool pauseUnfaded) {
    if (channel.state == State::Idle) return;
    if (!Mixing(channel)) {
        // A clip played once has ended.
        channel.state = State::Idle;
        return;
    }
    const bool full = channel.state == State::Sounding && !channel.held && !paused_;
    if (full != channel.fullAsked) {
        channel.fade.FadeTo(full);
        channel.fullAsked = full;
    }
    if (full) {
        if (channel.pausedInMixer) Mix_Resume(channel.number);
        channel.pausedInMixer = false;
        return;
    }
    if (channel.pausedInMixer) {
        // Silent already: a stop needs no fade.
        if (channel.state == State::Stopping) Halt(channel);
        return;
    }
    if (!channel.fade.silent() && !(pauseUnfaded && channel.state == State::Sounding)) return;
    if (channel.state == State::Stopping) {
        Halt(channel);
    } else {
        Mix_Pause(channel.number);
        channel.pausedInMixer = true;
    }
}

void SdlAudioDevice::Halt(Channel& channel) {
    // Halting waits for the audio thread to let go of the chunk, so its buffer may change after.
    Mix_HaltChannel(channel.number);
    channel.state = State::Idle;
    channel.held = false;
    channel.pausedInMixer = false;
}

bool SdlAudioDevice::Mixing(const Channel& channel) {
    return Mix_Playing(channel.number) != 0;
}

SdlAudioDevice::Voice* SdlAudioDevice::Find(VoiceId voice) const {
    return (voice >= 1 && voice <= voices_.size()) ? voices_[voice - 1].get() : nullptr;
}

SdlAudioDevice::Channel& SdlAudioDevice::Current(Voice& voice) {
    return voice.channels[voice.current];
}

}  // namespace tarnwick
