#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Listener.h"
#include "platform/math/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "presentation/Sound.h"
#include "presentation/SoundCue.h"

namespace tarnwick {

class AudioSource;

// Plays the game's named sounds, each through an audio source of its own, with a little
// random spread of volume and pitch on every play, drawn from a stream of its own so that
// sounds never move the game's draws. The first manager to wake is the one the game uses; a
// later one removes its own object.
//
// Besides the calls of the game's code it plays, from the scene: the music, looping from the
// first frame for as long as music is on, and a sound for each cue's event as it passes on the
// bus. The music is under the music switch, every other sound under the sound-effects switch.
class AudioManager : public Component {
public:
    AudioManager() = default;
    explicit AudioManager(std::vector<Sound> sounds) : sounds(std::move(sounds)) {}

    // The manager of the current runtime, or null.
    static AudioManager* Instance();
    // The seed of the stream the spread of volume and pitch is drawn from.
    static constexpr uint64_t kSpreadSeed = 0x50554e44u;

    std::vector<Sound> sounds;
    // The name of the sound that plays through the game; none when empty.
    std::string music;
    // Read when the manager is switched on.
    std::vector<SoundCue> cues;

    template <class V>
    void Fields(V& v) {
        v("sounds", sounds);
        v("music", music);
        v("cues", cues);
    }
    // A cue or the music naming no sound of the list.
    std::string Problem() const;

    // One source per sound, in the order of sounds; made when the manager wakes.
    const std::vector<Ref<AudioSource>>& sources() const { return sources_; }

    // Plays the first sound of that name, from its start; nothing while its switch is off.
    void Play(std::string_view sound);
    // The same for a sound held on while something lasts (a spray, a cut): a sound already
    // playing plays on.
    void StartLoop(std::string_view sound);
    void Stop(std::string_view sound);
    bool IsPlaying(std::string_view sound) const;

    // The pause menu's switches, applied at once: music off stops the music and on starts it
    // again; sound effects off stops every effect playing, loops too, and on lets the next ones
    // play. Both start as the player left them in the settings.
    void SetMusicOn(bool on);
    void SetSoundEffectsOn(bool on);
    bool musicOn() const { return musicOn_; }
    bool soundEffectsOn() const { return soundEffectsOn_; }

    // While the game is held under the pause menu, every effect playing (a loop or a sound
    // played once) holds where it is, and plays on from there when the hold ends, unless sound
    // effects were switched off meanwhile, which stopped it. The music plays on under its own
    // switch, and an effect started during the hold (a tap on the menu) plays as ever.
    void HoldEffects(bool held);
    bool effectsHeld() const { return effectsHeld_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    template <class Action>
    void ForEachCueListener(Action action);
    template <class P>
    Listener<P> CueListener(SoundCue& cue);
    static void HeardCue(void* cue);

    // The first sound of that name, or null.
    const Sound* First(std::string_view sound) const;
    // The same, with the warning when there is none.
    const Sound* Find(std::string_view sound) const;
    AudioSource* SourceOf(const Sound& sound) const;
    bool SwitchedOn(const Sound& sound) const;
    void Begin(const Sound& sound, bool restart);
    void StartMusic();
    template <class Action>
    void ForEachEffectSource(Action action);

    std::vector<Ref<AudioSource>> sources_;
    Random spread_{kSpreadSeed};
    bool registered_ = false;
    bool musicOn_ = true;
    bool soundEffectsOn_ = true;
    bool effectsHeld_ = false;
};

}  // namespace tarnwick
