/*
 * Plays sounds by name, through one audio source per entry of the sound list. Waking claims the
 * single manager slot, reads both switches from the settings and builds the sources; the lookups
 * rely on that, since a source is found by its sound's position in the list. Calls by name and
 * cues heard on the event bus meet in one starting step, which checks the switch, then varies
 * volume and pitch. The switches and the pause hold act on sources already playing, telling music
 * from effects by name alone.
 */
#include "presentation/AudioManager.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "data/Preferences.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeName.h"
#include "platform/services/Log.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

// base × (1 + a), a drawn from [-variance / 2, +variance / 2].
float Vary(Random& random, float base, float variance) {
    // With base 0.8 and variance 0.5 the factor lies between 0.75 and 1.25, so the result lies
    // between 0.6 and 1.0; a variance of 0 gives the base back.
    return base * (1.0f + random.Range(-variance / 2.0f, variance / 2.0f));
}

}  // namespace

AudioManager* AudioManager::Instance() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->instances().Registered<AudioManager>() : nullptr;
}

std::string AudioManager::Problem() const {
    if (!music.empty() && First(music) == nullptr) {
        return "music: " + MessageText::Quoted(music) + " is no sound of the list";
    }
    // Only the first problem is returned, the music's before any cue's; the index in the message
    // counts from 0.
    for (std::size_t i = 0; i < cues.size(); ++i) {
        if (First(cues[i].sound) == nullptr) {
            return "cues[" + std::to_string(i) + "].sound: " + MessageText::Quoted(cues[i].sound) +
                   " is no sound of the list";
        }
    }
    return "";
}

void AudioManager::Awake() {
    // A manager that loses the claim returns before registered_ is set, so it never subscribes its
    // cues and has no sources.
    if (!runtime().instances().Claim(*this)) {
        scene().Destroy(gameObject());
        return;
    }
    registered_ = true;
    const SettingsStore& settings = runtime().platform().settings;
    musicOn_ = Preferences::IsOn(settings, Preferences::Switch::Music);
    soundEffectsOn_ = Preferences::IsOn(settings, Preferences::Switch::SoundEffects);
    sources_.clear();
    // sources_ must stay parallel to sounds, because SourceOf and ForEachEffectSource pair them by
    // index; reordering sounds after this point would play the wrong source.
    for (const Sound& sound : sounds) {
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.clip = sound.clip;
        source.loop = sound.loop;
        sources_.emplace_back(source);
    }
}

template <class P>
Listener<P> AudioManager::CueListener(SoundCue& cue) {
    typename Listener<P>::Operation heard;
    if constexpr (std::is_void_v<P>) {
        heard = [](void* each) { HeardCue(each); };
    } else if constexpr (std::is_same_v<P, bool>) {
        heard = [](void* each, bool) { HeardCue(each); };
    } else {
        heard = [](void* each, P&) { HeardCue(each); };
    }
    // The listener keeps the address of an element of cues, so the vector must not grow or shrink
    // between OnEnable and OnDisable.
    return Listener<P>(&cue, heard, handle(), [] { return TypeName<AudioManager>(); });
}

// Each cue listens on its own channel, with the cue itself as the receiver.
template <class Action>
void AudioManager::ForEachCueListener(Action action) {
    for (SoundCue& cue : cues) {
        const EventName name(cue.event);
        // The channel is chosen by name at run time; the callback receives its payload type as P,
        // which selects the matching listener signature.
        EventManager::WithChannelNamed(cue.channel,
                                       [&]<class P>() { action(name, CueListener<P>(cue)); });
    }
}

void AudioManager::HeardCue(void* cue) {
    if (AudioManager* manager = Instance()) manager->Play(static_cast<SoundCue*>(cue)->sound);
}

void AudioManager::OnEnable() {
    if (registered_) ForEachCueListener(kStartListening);
}

void AudioManager::OnDisable() {
    if (registered_) ForEachCueListener(kStopListening);
}

void AudioManager::Start() {
    StartMusic();
}

const Sound* AudioManager::First(std::string_view sound) const {
    auto found = std::find_if(sounds.begin(), sounds.end(),
                              [&](const Sound& candidate) { return candidate.name == sound; });
    return found != sounds.end() ? &*found : nullptr;
}

const Sound* AudioManager::Find(std::string_view sound) const {
    const Sound* found = First(sound);
    if (found == nullptr) {
        runtime().platform().log.Warning("Sound: " + std::string(sound) + " not found!");
    }
    return found;
}

// Sources exist only once the manager has woken.
AudioSource* AudioManager::SourceOf(const Sound& sound) const {
    // The index comes from pointer distance, so the argument must be an element of sounds itself,
    // not a copy: the third element gives 2.
    const auto index = static_cast<std::size_t>(&sound - sounds.data());
    return index < sources_.size() ? sources_[index].Get() : nullptr;
}

bool AudioManager::SwitchedOn(const Sound& sound) const {
    return sound.name == music ? musicOn_ : soundEffectsOn_;
}

void AudioManager::Begin(const Sound& sound, bool restart) {
    if (!SwitchedOn(sound)) return;
    AudioSource* source = SourceOf(sound);
    if (source == nullptr || (!restart && source->isPlaying())) return;
    // Reached only when the sound really starts, so a call refused above takes no draw from
    // spread_.
    source->volume = Vary(spread_, sound.volume, sound.volumeVariance);
    source->pitch = Vary(spread_, sound.pitch, sound.pitchVariance);
    source->Play();
}

void AudioManager::Play(std::string_view sound) {
    if (const Sound* found = Find(sound)) Begin(*found, true);
}

void AudioManager::StartLoop(std::string_view sound) {
    if (const Sound* found = Find(sound)) Begin(*found, false);
}

void AudioManager::Stop(std::string_view sound) {
    const Sound* found = Find(sound);
    AudioSource* source = found != nullptr ? SourceOf(*found) : nullptr;
    if (source != nullptr) source->Stop();
}

bool AudioManager::IsPlaying(std::string_view sound) const {
    const Sound* found = First(sound);
    const AudioSource* source = found != nullptr ? SourceOf(*found) : nullptr;
    return source != nullptr && source->isPlaying();
}

void AudioManager::StartMusic() {
    // StartLoop rather than Play, so music already playing is not restarted from its beginning.
    if (!music.empty()) StartLoop(music);
}

void AudioManager::SetMusicOn(bool on) {
    // Set before StartMusic, because Begin reads this switch and would otherwise refuse to start.
    musicOn_ = on;
    if (music.empty()) return;
    if (on) {
        StartMusic();
    } else {
        Stop(music);
    }
}

void AudioManager::SetSoundEffectsOn(bool on) {
    soundEffectsOn_ = on;
    if (on) return;
    ForEachEffectSource([](AudioSource& source) {
        if (source.isPlaying()) source.Stop();
    });
}

void AudioManager::HoldEffects(bool held) {
    // A repeated hold does nothing, so an effect started during the hold is not paused by a second
    // call.
    if (held == effectsHeld_) return;
    effectsHeld_ = held;
    ForEachEffectSource([held](AudioSource& source) {
        if (held && source.isPlaying()) source.Pause();
        if (!held && source.isPaused()) source.Resume();
    });
}

template <class Action>
void AudioManager::ForEachEffectSource(Action action) {
    for (std::size_t i = 0; i < sounds.size() && i < sources_.size(); ++i) {
        AudioSource* source = sources_[i].Get();
        if (sounds[i].name != music && source != nullptr) action(*source);
    }
}

}  // namespace tarnwick
