/*
 * Feeds JSON text to the content readers and checks the objects that come out, or the one-line
 * complaint when the text is wrong. The scene tests read components whose "@" references are
 * looked up in a registry filled beforehand, while the file tests write an animations.json and let
 * the reader fill the registry itself. In both halves one test reads a full, correct text, and
 * another goes through a table of small texts with one mistake each.
 */
#include <fstream>
#include <memory>

#include <gmock/gmock.h>

#include "content/AnimationReader.h"
#include "content/ComponentTable.h"
#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/SceneReader.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/particles/ParticleSystem.h"
#include "support/SceneFileTest.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

// Scene files name the animation and particle components and their shared assets.
class AnimationContentTest : public SceneFileTest {
protected:
    // References are looked up while the scene is being read, so both assets must be registered
    // before a test calls Read.
    AnimationContentTest() {
        registry.Table<AnimatorController>().Add("Car Base",
                                                 std::make_unique<AnimatorController>("Car Base"));
        registry.Table<Timeline>().Add("Car Exit", std::make_unique<Timeline>("Car Exit", 5.0f));
    }
};

TEST_F(AnimationContentTest, ReadsAnimatorsTimelinePlayersAndParticleEffects) {
    // "Car Base" is used in two senses here: after "@controllers/" it is the registered
    // controller, while the binding's plain name means the scene object listed above it.
    Read(R"({"name": "Car Base", "components": [{"type": "Animator",
                "controller": "@controllers/Car Base", "speed": 0.5, "applyRootMotion": false}]},
            {"name": "Director", "components": [{"type": "TimelinePlayer",
                "timeline": "@timelines/Car Exit", "bindings": [{"transform": "Car Base"}]}]},
            {"name": "Win", "components": [{"type": "ParticleSystem", "looping": false,
                "startLifetime": {"min": 0.5, "max": 1.5}, "startColor": [1, 0.5, 0, 1],
                "maxParticles": 200, "simulationSpace": 1, "seed": 42, "shape": 1,
                "bursts": [{"time": 0.25, "count": 30}]}]})");
    Scene& scene = runtime.scene();
    const Animator* animator = scene.Find("Car Base")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The same address, not just an equal controller: objects share the registered asset.
    EXPECT_EQ(animator->controller, registry.Find<AnimatorController>("Car Base"));
    EXPECT_EQ(animator->speed, 0.5f);
    EXPECT_FALSE(animator->applyRootMotion);

    const TimelinePlayer* player = scene.Find("Director")->GetComponent<TimelinePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->timeline, registry.Find<Timeline>("Car Exit"));
    ASSERT_EQ(player->bindings.size(), 1u);
    // The binding's name has been turned into the transform of the object in the scene.
    EXPECT_EQ(player->bindings[0].transform.Get(), &scene.Find("Car Base")->transform());

    const ParticleSystem* effect = scene.Find("Win")->GetComponent<ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->looping);
    EXPECT_EQ(effect->startLifetime.max, 1.5f);
    EXPECT_EQ(effect->startColor, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(effect->maxParticles, 200);
    // The scene text gives enum fields as numbers: 1 is World for the space and Sphere for the
    // shape below.
    EXPECT_EQ(effect->simulationSpace, ParticleSystem::Space::World);
    EXPECT_EQ(effect->shape, ParticleSystem::Shape::Sphere);
    EXPECT_EQ(effect->seed, 42);
    ASSERT_EQ(effect->bursts.size(), 1u);
    EXPECT_EQ(effect->bursts[0].count, 30);
}

TEST_F(AnimationContentTest, BadValuesGetOneLineNamingTheField) {
    // The component is only a fragment that the loop wraps in an object, and the complaint is a
    // part of the expected message.
    struct Case {
        const char* component;
        const char* complaint;
    };
    // The first two cases differ: "Lamp" is registered nowhere, while "Car Exit" exists but is a
    // timeline, so the complaint is about the kind and not a missing name.
    const Case cases[] = {
        {R"({"type": "Animator", "controller": "@controllers/Lamp"})",
         "no animation controller named"},
        {R"({"type": "Animator", "controller": "@timelines/Car Exit"})",
         "expected animation controller"},
        {R"({"type": "ParticleSystem", "maxParticles": -5})", "maxParticles: must be 0 to"},
        {R"({"type": "ParticleSystem", "angle": 120})", "angle: must be 0 to 90"},
        {R"({"type": "TimelinePlayer", "timeline": "@timelines/Nope"})", "no timeline named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Each case adds an object called "A"; clearing first keeps those of earlier cases out of
        // this read.
        runtime.scene().Clear();
        std::string error =
            ReadError(std::string(R"({"name": "A", "components": [)") + c.component + "]}");
        EXPECT_THAT(error, HasSubstr(c.complaint));
        EXPECT_THAT(error, HasSubstr("game.json"));
        // One mistake must give one line, so the message may hold no line break, not even at its
        // end.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// animations.json: clips, the controllers made of them and the timelines.
class AnimationFileTest : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the whole text is on
    // disk before the reader opens the file.
    void Read(const std::string& text) {
        std::ofstream(folder / "animations.json") << text;
        AnimationReader::Read(folder / "animations.json", registry);
    }
    // An empty result means the text was accepted, and the search for a complaint then fails the
    // test. Exceptions of other types pass through and fail it as well.
    std::string ReadError(const std::string& text) {
        try {
            Read(text);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    TempDirectory folder;
    // Must stay above the registry, which is built with this platform's settings.
    TestPlatform world;
    ContentRegistry registry{world.settings};
};

TEST_F(AnimationFileTest, ClipsControllersAndTimelinesAreReadWithTheirKeys) {
    // A key is a pair of seconds and value, and the value's form follows the property: three
    // numbers for a pose, one for a material, true or false for the active flag. Clips,
    // controllers and timelines stand in one text, so the controller can refer to the clip read
    // with it.
    Read(R"({"clips": [{"name": "Peel", "length": 2, "tracks": [
                {"path": "Film", "property": "LocalRotation", "keys": [[0, [0, 0, 0]], [2, [0, 90, 0]]]},
                {"property": "MaterialFloat", "material": "_AlphaTrans", "slot": 1,
                 "keys": [[0, 1], [2, 0]]},
                {"property": "Active", "keys": [[0, true], [1.5, false]]}]}],
             "controllers": [{"name": "Film", "states": [
                {"name": "Wait", "length": 0.5, "loop": true},
                {"name": "StickerDisappear", "clip": "@clips/Peel", "speed": 1.4, "next": "Wait"}],
                "default": "StickerDisappear", "triggers": {"Go": "StickerDisappear"}}],
             "timelines": [{"name": "Car Exit", "duration": 5, "tracks": [
                {"name": "Car Base", "property": "LocalPosition", "keys": [[0, [0, 0, 0]], [5, [0, 0, 30]]]}]}]})");

    const AnimationClip* clip = registry.Find<AnimationClip>("Peel");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 2.0f);
    ASSERT_EQ(clip->tracks().size(), 3u);
    EXPECT_EQ(clip->tracks()[0].path, "Film");
    // The text gives the rotation in degrees, but it is sampled as a rotation and turned back into
    // angles, so a small tolerance is allowed.
    EXPECT_NEAR(clip->tracks()[0].curve.SampleRotation(2).eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(clip->tracks()[1].materialProperty, "_AlphaTrans");
    EXPECT_EQ(clip->tracks()[1].materialSlot, 1u);
    // The value runs from 1 at 0 seconds to 0 at 2 seconds, so halfway, at 1 second, it is 0.5.
    EXPECT_FLOAT_EQ(clip->tracks()[1].curve.SampleFloat(1), 0.5f);
    // Flags change at their keys: 1.6 seconds is past the key at 1.5, which holds false.
    EXPECT_FALSE(clip->tracks()[2].curve.SampleFlag(1.6f));

    const AnimatorController* film = registry.Find<AnimatorController>("Film");
    ASSERT_NE(film, nullptr);
    // States written directly in a controller end up in its first layer, in the order of the text.
    const auto& layer = film->layers()[0];
    ASSERT_EQ(layer.states.size(), 2u);
    // The default is kept as an index. It is 1 here, so a reader that simply took the first state
    // would give "Wait" and fail.
    EXPECT_EQ(layer.states[layer.defaultState].name, "StickerDisappear");
    EXPECT_EQ(layer.states[1].clip, clip);
    EXPECT_FLOAT_EQ(layer.states[1].speed, 1.4f);
    // A state without a clip takes its length from its own field.
    EXPECT_FLOAT_EQ(layer.states[0].Length(), 0.5f);
    ASSERT_NE(film->FindTrigger("Go"), nullptr);
    // The name "Wait" has become an index, 0, as it is the first state.
    EXPECT_EQ(layer.states[1].next, 0u);

    const Timeline* exit = registry.Find<Timeline>("Car Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_FLOAT_EQ(exit->duration, 5.0f);
    ASSERT_EQ(exit->tracks().size(), 1u);
    EXPECT_EQ(exit->tracks()[0].name, "Car Base");
}

TEST_F(AnimationFileTest, EachFaultIsOneLineNamingTheField) {
    struct Case {
        const char* text;
        const char* complaint;
    };
    // Complaints give the path to the value, counting from 0: keys[0][1] is the value half of the
    // first key, and states[1] is the second of two states with the same name. Names of states are
    // checked within their own controller, names of clips against the registry.
    const Case cases[] = {
        {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"property": "Colour", "keys": [[0, 1]]}]}]})",
         "clips[0].tracks[0].property: no animated property named 'Colour'"},
        {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"property": "LocalScale", "keys": [[0, 1]]}]}]})",
         "clips[0].tracks[0].keys[0][1]: expected a list of 3 numbers"},
        {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"property": "Active", "keys": [[0]]}]}]})",
         "clips[0].tracks[0].keys[0]: expected [seconds, value]"},
        {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"property": "Active", "keys": []}]}]})",
         "clips[0].tracks[0].keys: needs at least one key"},
        {R"({"clips": [{"name": "A", "length": -1}]})",
         "clips[0].length: must be 0 to 3600 seconds"},
        {R"({"controllers": [{"name": "C", "states": [{"name": "S", "clip": "@clips/Nope"}]}]})",
         "controllers[0].states[0].clip: no animation clip named 'Nope'"},
        {R"({"controllers": [{"name": "C", "states": [{"name": "S"}], "default": "T"}]})",
         "controllers[0].default: names no state of this controller"},
        {R"({"controllers": [{"name": "C", "states": [{"name": "S", "next": "T"}]}]})",
         "controllers[0].states[0].next: names no state of this controller"},
        {R"({"controllers": [{"name": "C", "states": [{"name": "S"}, {"name": "S"}]}]})",
         "controllers[0].states[1].name: 'S' is named twice"},
        {R"({"timelines": [{"name": "T", "duration": 1, "tracks": [{"name": "X", "property": "MaterialFloat", "keys": [[0, 1]]}]}]})",
         "timelines[0].tracks[0].property: a timeline animates poses and active flags only"},
        {R"({"sprites": []})", "sprites: is not a field here"},
    };
    // The cases share one registry and reuse names such as "A" and "C", so a failed read must
    // leave nothing behind that would change the next complaint.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error = ReadError(c.text);
        EXPECT_THAT(error, HasSubstr(c.complaint));
        EXPECT_THAT(error, HasSubstr("animations.json"));
    }
}

}  // namespace
}  // namespace tarnwick
