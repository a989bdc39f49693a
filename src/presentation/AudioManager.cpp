#include "presentation/AudioManager.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace tarnwick {

namespace {

// base × (1 + a), a drawn from [-variance / 2, +variance / 2].
float Vary(Random& random, float base, float variance) {
    return base * (1.0f + random.Range(-variance / 2.0f, variance / 2.0f));
}

}  // namespace

AudioManager::AudioManager(const AudioManager& other) : Component(other), sounds(other.sounds) {
    for (Sound& sound : sounds)
        sound.source = nullptr;
}

AudioManager::~AudioManager() {
    if (INSTANCE == this) INSTANCE = nullptr;
}

void AudioManager::Awake() {
    if (INSTANCE != nullptr && !INSTANCE->destroyed()) {
        scene().Destroy(gameObject());
        return;
    }
    INSTANCE = this;
    for (Sound& sound : sounds) {
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.clip = sound.clip;
        source.loop = sound.loop;
        sound.source = &source;
    }
}

void AudioManager::OnDestroy() {
    if (INSTANCE == this) INSTANCE = nullptr;
}

void AudioManager::Play(std::string_view sound) {
    auto found = std::find_if(sounds.begin(), sounds.end(),
                              [&](const Sound& candidate) { return candidate.name == sound; });
    if (found == sounds.end()) {
        runtime().platform().log.Warning("Sound: " + std::string(sound) + " not found!");
        return;
    }
    // Sources exist only once the manager has woken.
    if (found->source == nullptr) return;
    Random& random = runtime().platform().random;
    found->source->volume = Vary(random, found->volume, found->volumeVariance);
    found->source->pitch = Vary(random, found->pitch, found->pitchVariance);
    found->source->Play();
}

}  // namespace tarnwick
