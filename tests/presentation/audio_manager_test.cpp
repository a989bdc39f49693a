/*
 * Tests the audio manager against a test platform that records plays, pauses, resumes, stops and
 * log lines, so the checks read that record. A test builds a manager from a list of sounds, sets
 * its music or cues, then calls Load, which registers the manager and gives each sound its source.
 * After that it drives the manager by sound name, by the music and effects switches, by the
 * effects hold or by events. Tests that look at the music also step one frame after Load. Sounds
 * are told apart in the record by their clip names.
 */
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "presentation/AudioManager.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// The samples are silent but not empty. The name matters most, since it is what a recorded play
// carries.
std::shared_ptr<const AudioClip> Clip(std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(4410, 0.0f);
    return clip;
}

// Leaves volume, pitch and both variances at their defaults, so plays of this sound are spread at
// random. Use it where only the name or the clip is checked, not where exact levels are.
Sound Named(std::string name, std::string clipName) {
    Sound sound;
    sound.name = std::move(name);
    sound.clip = Clip(std::move(clipName));
    return sound;
}

// With both variances at zero the spread factor is exactly 1, so recorded volume and pitch can be
// compared with ==. The clip takes the sound's name, so Click is recorded as Click.wav.
Sound Exact(std::string name, float volume, float pitch) {
    Sound sound = Named(name, name + ".wav");
    sound.volume = volume;
    sound.pitch = pitch;
    sound.volumeVariance = 0.0f;
    sound.pitchVariance = 0.0f;
    return sound;
}

Sound Looping(std::string name) {
    Sound sound = Exact(name, 0.5f, 1.0f);
    sound.loop = true;
    return sound;
}

class AudioManagerTest : public SceneTest {
protected:
    // The returned reference is there so that callers can still set music and cues before Load.
    AudioManager& AddManager(std::string objectName, std::vector<Sound> sounds) {
        return Create(std::move(objectName)).AddComponent<AudioManager>(std::move(sounds));
    }
    // Music, a spray loop and a click.
    AudioManager& AddGameManager() {
        // The order counts: a source has the index of its sound in this list, and the hold test
        // reads Spray's source as sources()[1].
        AudioManager& manager =
            AddManager("audio", {Looping("Music"), Looping("Spray"), Exact("Click", 1.0f, 1.0f)});
        manager.music = "Music";
        return manager;
    }
    // A sound paused by the hold still counts as playing, so this tells stopped from started, not
    // paused from sounding.
    bool Playing(const AudioManager& manager, const char* sound) const {
        return manager.IsPlaying(sound);
    }
    // The names of the clips played, in order.
    std::vector<std::string> Played() const {
        // Covers the plays since the start of the test or since the last world.audio.Clear().
        std::vector<std::string> names;
        for (const auto& play : world.audio.plays())
            names.push_back(play.clipName);
        return names;
    }
};

TEST_F(AudioManagerTest, DefaultsOfASound) {
    const Sound sound;
    EXPECT_EQ(sound.volume, 0.75f);
    EXPECT_EQ(sound.volumeVariance, 0.1f);
    EXPECT_EQ(sound.pitch, 1.0f);
    EXPECT_EQ(sound.pitchVariance, 0.1f);
    EXPECT_FALSE(sound.loop);
}

TEST_F(AudioManagerTest, EachSoundGetsItsOwnSourceOnTheManagersObject) {
    Sound engine = Named("Engine", "engine.wav");
    engine.loop = true;
    AudioManager& manager = AddManager("audio", {Named("Right Chest", "right.wav"), engine});
    Load();
    ASSERT_EQ(AudioManager::Instance(), &manager);
    // Asked of the object rather than of the manager, so the comparisons below show that the
    // manager's own list holds these very components, in the order of the sounds.
    std::vector<AudioSource*> sources = manager.gameObject().GetComponentsInChildren<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_EQ(manager.sources().size(), 2u);
    EXPECT_EQ(manager.sources()[0].Get(), sources[0]);
    EXPECT_EQ(manager.sources()[1].Get(), sources[1]);
    EXPECT_EQ(sources[0]->clip->name, "right.wav");
    EXPECT_FALSE(sources[0]->loop);
    EXPECT_TRUE(sources[1]->loop);
}

TEST_F(AudioManagerTest, SecondManagerRemovesItselfAndTheFirstPlaysFromItsOwnList) {
    AudioManager& first = AddManager("first", {Exact("Right Chest", 0.5f, 1.0f)});
    AudioManager& second = AddManager("second", {Exact("Wrong Chest", 0.5f, 1.0f)});
    Load();
    EXPECT_EQ(AudioManager::Instance(), &first);
    // Load already marks the losing object destroyed, yet it can still be read here. After the
    // Step below the scene no longer finds it, so second must not be used past that point.
    EXPECT_TRUE(second.gameObject().destroyed());
    EXPECT_EQ(second.gameObject().GetComponent<AudioSource>(), nullptr);

    // Right Chest is only in the first list and Wrong Chest only in the second. One play and one
    // warning show that the lists are not merged.
    AudioManager::Instance()->Play("Right Chest");
    AudioManager::Instance()->Play("Wrong Chest");
    ASSERT_EQ(world.audio.plays().size(), 1u);
    EXPECT_EQ(world.audio.plays()[0].clipName, "Right Chest.wav");
    EXPECT_TRUE(world.log.Contains("Sound: Wrong Chest not found!"));
    Step(2);
    EXPECT_EQ(runtime.scene().Find("second"), nullptr);
    EXPECT_EQ(AudioManager::Instance(), &first);
}

TEST_F(AudioManagerTest, ZeroVarianceCasesPlayExactlyAtVolumeAndPitch) {
    struct Case {
        float volume;
        float pitch;
    };
    // The last case has volume 0: a silent play is still a play and must be recorded.
    const Case cases[] = {{0.75f, 1.0f}, {0.3f, 2.5f}, {1.0f, 0.1f}, {0.0f, 3.0f}};
    const std::string names[] = {"s0", "s1", "s2", "s3"};
    std::vector<Sound> sounds;
    for (int i = 0; i < 4; ++i)
        sounds.push_back(Exact(names[i], cases[i].volume, cases[i].pitch));
    AudioManager& manager = AddManager("audio", sounds);
    Load();
    // One play for each sound in index order, so that plays()[i] belongs to cases[i].
    for (int i = 0; i < 4; ++i)
        manager.Play(names[i]);
    ASSERT_EQ(world.audio.plays().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(world.audio.plays()[i].volume, cases[i].volume) << i;
        EXPECT_EQ(world.audio.plays()[i].pitch, cases[i].pitch) << i;
    }
}

TEST_F(AudioManagerTest, SoundEffectsSwitchedOffPlayNothingFromTheStartOrFromThen) {
    world.settings.SetInt("SoundEffectsOn", 0);
    AudioManager& manager = AddManager("audio", {Exact("click", 1.0f, 1.0f)});
    Load();
    EXPECT_FALSE(manager.soundEffectsOn());
    // Nothing in this test stores MusicOn, and a switch with no stored value is on.
    EXPECT_TRUE(manager.musicOn());
    manager.Play("click");
    EXPECT_TRUE(world.audio.plays().empty());

    manager.SetSoundEffectsOn(true);
    manager.Play("click");
    manager.SetSoundEffectsOn(false);
    manager.Play("click");
    // Of the three calls only the one between the two switches is recorded; the refused ones are
    // not kept for later.
    EXPECT_EQ(world.audio.plays().size(), 1u);
}

// Sounds are cosmetic: their spread comes from a stream of the manager's own, so however many
// play, the game's own draws (offers, chests) stay where a seed puts them.
TEST_F(AudioManagerTest, VarianceDrawsVolumeThenPitchFromAStreamOfItsOwn) {
    // Seeds the game's own generator, so that the last check can tell whether any play drew from
    // it.
    world.random.Seed(2024);
    Sound coins = Named("Taking Coins", "coins.wav");
    coins.volume = 0.8f;
    coins.volumeVariance = 0.2f;
    coins.pitch = 1.2f;
    coins.pitchVariance = 0.5f;
    AudioManager& manager = AddManager("audio", {coins});
    Load();
    // A twin of the manager's generator. It stays in step only while each play takes two draws,
    // volume first; one draw more or less would shift every value after it.
    Random expected(AudioManager::kSpreadSeed);
    for (int i = 0; i < 20; ++i) {
        manager.Play("Taking Coins");
        // A variance is the full width of the spread, half to each side: 0.2 gives a factor from
        // 0.9 to 1.1, so volume runs from 0.72 to 0.88, and 0.5 on pitch gives 0.9 to 1.5. The
        // check is for exact equality, so the arithmetic must keep the same form as the manager's.
        const float volume = 0.8f * (1.0f + expected.Range(-0.1f, 0.1f));
        const float pitch = 1.2f * (1.0f + expected.Range(-0.25f, 0.25f));
        ASSERT_EQ(world.audio.plays().back().volume, volume) << i;
        ASSERT_EQ(world.audio.plays().back().pitch, pitch) << i;
    }
    Random untouched(2024);
    // After twenty plays the game's generator still gives its first value for the seed. The wide
    // range makes a match by chance very unlikely.
    EXPECT_EQ(world.random.Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

TEST_F(AudioManagerTest, TheMusicLoopsFromTheFirstFrameUnderItsOwnSwitchAppliedAtOnce) {
    AudioManager& manager = AddGameManager();
    Load();
    Step();
    ASSERT_THAT(Played(), ElementsAre("Music.wav"));
    EXPECT_TRUE(world.audio.plays()[0].loop);
    EXPECT_TRUE(Playing(manager, "Music"));

    manager.SetMusicOn(false);
    // Checked with no Step in between: the switch stops the music within the call.
    EXPECT_FALSE(Playing(manager, "Music"));
    // The effects play on without it, and their switch leaves the music alone.
    manager.Play("Click");
    EXPECT_TRUE(Playing(manager, "Click"));
    manager.SetMusicOn(true);
    EXPECT_TRUE(Playing(manager, "Music"));
    manager.SetSoundEffectsOn(false);
    EXPECT_TRUE(Playing(manager, "Music"));
    EXPECT_FALSE(Playing(manager, "Click"));
    // On while on starts nothing again.
    manager.SetMusicOn(true);
    // The second Music.wav comes from switching the music off and on, which is a new play and not
    // a resume. The last call, made while the music was on, adds none.
    EXPECT_THAT(Played(), ElementsAre("Music.wav", "Click.wav", "Music.wav"));
}

TEST_F(AudioManagerTest, SoundEffectsOffStopsWhatPlaysLoopsTooAndOnLetsTheNextOnesPlay) {
    AudioManager& manager = AddGameManager();
    Load();
    Step();
    manager.StartLoop("Spray");
    manager.Play("Click");
    ASSERT_TRUE(Playing(manager, "Spray"));
    manager.SetSoundEffectsOn(false);
    EXPECT_FALSE(Playing(manager, "Spray"));
    EXPECT_FALSE(Playing(manager, "Click"));
    // With the switch off both calls are dropped without a play, so neither shows in the list at
    // the end.
    manager.StartLoop("Spray");
    manager.Play("Click");
    EXPECT_FALSE(Playing(manager, "Spray"));
    // On again, nothing comes back by itself; the next start plays.
    manager.SetSoundEffectsOn(true);
    EXPECT_FALSE(Playing(manager, "Spray"));
    manager.StartLoop("Spray");
    EXPECT_TRUE(Playing(manager, "Spray"));
    // The second Spray.wav is the start made after the switch came back on. The music, started
    // once, has played throughout.
    EXPECT_THAT(Played(), ElementsAre("Music.wav", "Spray.wav", "Click.wav", "Spray.wav"));
    EXPECT_TRUE(Playing(manager, "Music"));
}

// Under the pause menu's hold the effects that play (a loop, a sound played once) pause where
// they are and the music plays on; the hold over, they play on from there. One started during
// the hold (a tap on the menu) plays through it and is not touched when it ends.
TEST_F(AudioManagerTest, HeldEffectsPauseWhereTheyAreUnderTheMenuAndPlayOnAfterTheMusicNever) {
    AudioManager& manager = AddGameManager();
    Load();
    Step();
    manager.StartLoop("Spray");
    // Empties the record only; the sounds go on. The calls checked below thus begin with the hold.
    world.audio.Clear();
    manager.HoldEffects(true);
    // Holding twice is the same as holding once: a single pause is recorded.
    manager.HoldEffects(true);
    EXPECT_TRUE(manager.effectsHeld());
    EXPECT_THAT(world.audio.calls(), ElementsAre("pause Spray.wav"));
    EXPECT_TRUE(Playing(manager, "Spray")) << "held, not stopped";
    manager.Play("Click");
    // The held loop counts as playing, so this neither starts it again nor ends its pause.
    manager.StartLoop("Spray");
    manager.HoldEffects(false);
    // Click began during the hold and was not paused, so it gets no resume. Spray's resume comes
    // from the end of the hold.
    EXPECT_THAT(world.audio.calls(),
                ElementsAre("pause Spray.wav", "play Click.wav", "resume Spray.wav"));
    EXPECT_TRUE(Playing(manager, "Music"));
    EXPECT_TRUE(Playing(manager, "Spray"));
    EXPECT_FALSE(manager.sources()[1]->isPaused());
}

// Sound effects switched off under the menu stop the held ones, so nothing comes back when the
// hold ends, even with the switch on again by then; the next start plays.
TEST_F(AudioManagerTest, EffectsSwitchedOffDuringTheHoldDoNotComeBackWhenItEnds) {
    AudioManager& manager = AddGameManager();
    Load();
    Step();
    manager.StartLoop("Spray");
    manager.HoldEffects(true);
    manager.SetSoundEffectsOn(false);
    manager.SetSoundEffectsOn(true);
    manager.HoldEffects(false);
    EXPECT_FALSE(Playing(manager, "Spray"));
    manager.StartLoop("Spray");
    EXPECT_TRUE(Playing(manager, "Spray"));
    std::vector<std::string> spray;
    // The record was not cleared here and holds the music's calls too, so only Spray's are kept.
    for (const std::string& call : world.audio.calls())
        if (call.ends_with("Spray.wav")) spray.push_back(call);
    // The stop takes the loop out of the hold: there is no resume between it and the fresh play.
    EXPECT_THAT(spray, ElementsAre("play Spray.wav", "pause Spray.wav", "stop Spray.wav",
                                   "play Spray.wav"));
}

// Each switch as the player left it in the settings, read when the manager wakes; anything
// but a stored 0 is on.
TEST_F(AudioManagerTest, BothSwitchesStartAsTheSettingsKeepThem) {
    struct Case {
        const char* music;
        const char* effects;
        bool musicPlays;
        bool clickPlays;
    };
    // The strings also choose how a value is stored: 0 and 1 go in as integers, other music text
    // as a string, and an empty effects text stores nothing. The last case therefore covers a
    // value that is no number and a missing one, and both count as on.
    for (Case c : {Case{"0", "1", false, true}, Case{"1", "0", true, false},
                   Case{"0", "0", false, false}, Case{"yes", "", true, true}}) {
        SCOPED_TRACE(std::string(c.music) + " " + c.effects);
        // Each case has its own platform and runtime, so no setting or registered manager carries
        // over. They are declared platform first, so they are torn down in reverse and the
        // platform outlives the runtime using it.
        TestPlatform other;
        if (std::string(c.music) == "0" || std::string(c.music) == "1") {
            other.settings.SetInt("MusicOn", std::stoi(c.music));
        } else {
            other.settings.SetString("MusicOn", c.music);
        }
        if (std::string(c.effects) == "0" || std::string(c.effects) == "1") {
            other.settings.SetInt("SoundEffectsOn", std::stoi(c.effects));
        }
        Runtime game(other.platform);
        Runtime::Scope current(game);
        AudioManager& manager = game.scene().CreateObject("audio").AddComponent<AudioManager>(
            std::vector<Sound>{Looping("Music"), Exact("Click", 1.0f, 1.0f)});
        manager.music = "Music";
        game.Load();
        game.Step(kFrame);
        manager.Play("Click");
        EXPECT_EQ(manager.musicOn(), c.musicPlays);
        EXPECT_EQ(manager.soundEffectsOn(), c.clickPlays);
        EXPECT_EQ(manager.IsPlaying("Music"), c.musicPlays);
        EXPECT_EQ(manager.IsPlaying("Click"), c.clickPlays);
    }
}

// A loop held on keeps playing where a sound played again starts over.
TEST_F(AudioManagerTest, StartLoopLeavesAPlayingSoundAloneWherePlayStartsItAgain) {
    AudioManager& manager = AddGameManager();
    Load();
    Step();
    // Drops the music's start from the record, so the lists below begin with the loop.
    world.audio.Clear();
    manager.StartLoop("Spray");
    manager.StartLoop("Spray");
    manager.Play("Click");
    manager.Play("Click");
    // Two StartLoop calls give one play, two Play calls give two.
    EXPECT_THAT(Played(), ElementsAre("Spray.wav", "Click.wav", "Click.wav"));
    manager.Stop("Spray");
    EXPECT_FALSE(Playing(manager, "Spray"));
    manager.StartLoop("Spray");
    // An unknown name gives a warning and no play, as with Play.
    manager.StartLoop("Nope");
    EXPECT_THAT(Played(), ElementsAre("Spray.wav", "Click.wav", "Click.wav", "Spray.wav"));
    EXPECT_TRUE(world.log.Contains("Sound: Nope not found!"));
}

// Events in, sounds out: each cue plays its sound as its event passes on its own channel, in
// the order the events come; the same name on another channel is another event.
TEST_F(AudioManagerTest, CuesPlayTheirSoundsAsTheirEventsPassOnTheirChannels) {
    Create("bus").AddComponent<EventManager>();
    AudioManager& manager = AddManager(
        "audio",
        {Exact("Sale", 1.0f, 1.0f), Exact("Purchase", 1.0f, 1.0f), Exact("Peel", 1.0f, 1.0f)});
    // A channel is matched by the type of the event's argument: none for an event sent without
    // one, CarData for one sent with a car. Two cues may share a sound, as both stickers do with
    // Peel.
    manager.cues = {{"Accepted This Offer", "none", "Sale"},
                    {"Begin Level", "CarData", "Purchase"},
                    {"Sticker Right Removed", "none", "Peel"},
                    {"Sticker Left Removed", "none", "Peel"}};
    Load();
    CarData car;
    EventManager::TriggerEvent(EventNames::StickerRightRemoved);
    EventManager::TriggerEvent(EventNames::BeginLevel, car);
    EventManager::TriggerEvent(EventNames::AcceptedThisOffer, true);  // the bool channel's
    EventManager::TriggerEvent(EventNames::BeginLevel);               // the plain channel's
    EventManager::TriggerEvent(EventNames::StickerLeftRemoved);
    EventManager::TriggerEvent(EventNames::AcceptedThisOffer);
    // Six events went out and four had a cue on their channel. The bool offer and the plain level
    // start played nothing.
    EXPECT_THAT(Played(), ElementsAre("Peel.wav", "Purchase.wav", "Peel.wav", "Sale.wav"));

    // Switched off, the manager hears nothing; back on, it hears them again, once each.
    manager.SetEnabled(false);
    EventManager::TriggerEvent(EventNames::AcceptedThisOffer);
    manager.SetEnabled(true);
    EventManager::TriggerEvent(EventNames::AcceptedThisOffer);
    // Only one Sale is added: the event sent while the manager was disabled is lost, not saved up.
    EXPECT_THAT(Played(),
                ElementsAre("Peel.wav", "Purchase.wav", "Peel.wav", "Sale.wav", "Sale.wav"));
    // A second listener here would mean that enabling again had subscribed on top of the old one,
    // and each event would play its sound twice.
    EXPECT_EQ(EventManager::instance()->ListenerCount(EventNames::AcceptedThisOffer), 1u);
    // Sound effects off silence the cues too.
    manager.SetSoundEffectsOn(false);
    EventManager::TriggerEvent(EventNames::AcceptedThisOffer);
    // Still the five plays from before, although the cue is listening.
    EXPECT_EQ(world.audio.plays().size(), 5u);
}

TEST_F(AudioManagerTest, ACueOrMusicNamingNoSoundOfTheListOrAChannelOfNoNameIsAFault) {
    struct Case {
        const char* what;
        // Runs on a manager that is already valid, so each case spoils one thing at most.
        std::function<void(AudioManager&)> set;
        std::string problem;
    };
    const Case cases[] = {
        {"music", [](AudioManager& m) { m.music = "Musik"; },
         "music: 'Musik' is no sound of the list"},
        {"a cue's sound",
         [](AudioManager& m) {
             m.cues = {{"Begin Level", "CarData", "Sal"}};
         },
         "cues[0].sound: 'Sal' is no sound of the list"},
        {"all well",
         [](AudioManager& m) {
             m.cues = {{"Begin Level", "CarData", "Sale"}};
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needs no scene and no Load: the check looks at the sounds, music and cues as they are
        // set.
        AudioManager manager({Exact("Sale", 1.0f, 1.0f), Looping("Music")});
        manager.music = "Music";
        c.set(manager);
        EXPECT_EQ(manager.Problem(), c.problem);
    }
    // The extra parentheses are needed: braces do not shield their commas from the preprocessor,
    // which would split the cue into several macro arguments.
    EXPECT_EQ((SoundCue{"Begin Level", "Car", "Sale"}).Problem(),
              "channel 'Car' is none of the bus's (none, bool, PlayerDatabase, CarData, "
              "LevelReference, ColorContainer, StickerSO, ColorSO)");
    EXPECT_EQ((SoundCue{"Begin Level", "CarData", "Sale"}).Problem(), "");
    EXPECT_EQ((SoundCue{"", "none", "Sale"}).Problem(), "names no event");
}

TEST_F(AudioManagerTest, DefaultSpreadStaysWithinFivePercent) {
    AudioManager& manager = AddManager("audio", {Named("Right Chest", "right.wav")});
    Load();
    for (int i = 0; i < 200; ++i)
        manager.Play("Right Chest");
    // Both start values lie outside the possible pitches, 0.95 to 1.05, so the first play replaces
    // each of them.
    float lowest = 2.0f;
    float highest = 0.0f;
    for (const auto& play : world.audio.plays()) {
        // The default variance of 0.1 means 0.05 to each side, so volume stays between 0.7125 and
        // 0.7875. The small margin allows for float rounding.
        ASSERT_GE(play.volume, 0.75f * 0.95f - 1e-6f);
        ASSERT_LE(play.volume, 0.75f * 1.05f + 1e-6f);
        ASSERT_GE(play.pitch, 0.95f - 1e-6f);
        ASSERT_LE(play.pitch, 1.05f + 1e-6f);
        lowest = std::min(lowest, play.pitch);
        highest = std::max(highest, play.pitch);
    }
    // The full spread is 0.1 wide, and 200 plays must cover more than half of it. A constant pitch
    // would pass the bounds above but fail here.
    EXPECT_GT(highest - lowest, 0.05f);
}

TEST_F(AudioManagerTest, DuplicateNameAlwaysUsesTheFirstEntry) {
    AudioManager& manager = AddManager(
        "audio",
        {Named("Other", "other.wav"), Named("Coin", "first.wav"), Named("Coin", "second.wav")});
    Load();
    manager.Play("Coin");
    manager.Play("Coin");
    ASSERT_EQ(world.audio.plays().size(), 2u);
    for (const auto& play : world.audio.plays())
        EXPECT_EQ(play.clipName, "first.wav");
    // The second Coin has a source at index 2 like any other sound, but looking up the name ends
    // at index 1.
    EXPECT_FALSE(manager.sources()[2]->isPlaying());
}

TEST_F(AudioManagerTest, PlayingAgainRestartsOnTheSameVoice) {
    AudioManager& manager = AddManager("audio", {Named("Right Chest", "right.wav")});
    Load();
    manager.Play("Right Chest");
    manager.Play("Right Chest");
    ASSERT_EQ(world.audio.plays().size(), 2u);
    // A source keeps its voice between plays, so playing again restarts that voice and does not
    // layer a second one over it.
    EXPECT_EQ(world.audio.voiceCount(), 1);
    EXPECT_EQ(world.audio.plays()[0].voice, world.audio.plays()[1].voice);
}

TEST_F(AudioManagerTest, MissingOrMiscasedNameOnlyWarns) {
    AudioManager& manager = AddManager("audio", {Named("Right Chest", "right.wav")});
    Load();
    manager.Play("right chest");
    // An empty name is looked up like any other, which is why its message below has two spaces in
    // a row.
    manager.Play("");
    EXPECT_TRUE(world.audio.plays().empty());
    // Exactly two lines, so Load itself must log nothing for a valid list.
    ASSERT_EQ(world.log.lines().size(), 2u);
    EXPECT_EQ(world.log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(world.log.lines()[0].text, "Sound: right chest not found!");
    EXPECT_EQ(world.log.lines()[1].text, "Sound:  not found!");
}

TEST_F(AudioManagerTest, DestroyingTheRegisteredManagerLetsANewOneRegister) {
    AudioManager& first = AddManager("first", {Named("Right Chest", "right.wav")});
    Load();
    runtime.scene().Destroy(first.gameObject());
    // The registration is gone as soon as Destroy returns, before any frame has passed.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    Step();
    // The scene is already loaded, so this manager registers and can play at once, with no further
    // Load or Step.
    AudioManager& next = AddManager("next", {Named("Wrong Chest", "wrong.wav")});
    EXPECT_EQ(AudioManager::Instance(), &next);
    next.Play("Wrong Chest");
    ASSERT_EQ(world.audio.plays().size(), 1u);
    EXPECT_EQ(world.audio.plays()[0].clipName, "wrong.wav");
}

// Uses no fixture, so that no other runtime is alive once the inner block has closed.
TEST(AudioManagerLifetimeTest, RegistrationEndsWithItsRuntime) {
    {
        TestPlatform world;
        Runtime runtime(world.platform);
        runtime.scene().CreateObject("audio").AddComponent<AudioManager>();
        runtime.Load();
        // Declared after the runtime, so it ends before the runtime is destroyed.
        Runtime::Scope scope(runtime);
        EXPECT_NE(AudioManager::Instance(), nullptr);
    }
    // With the runtime gone the answer must be null and not a pointer to the destroyed manager.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

}  // namespace
}  // namespace tarnwick
