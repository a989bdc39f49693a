#include <fstream>
#include <memory>

#include <gmock/gmock.h>

#include "content/ComponentTable.h"
#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/SceneReader.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/particles/ParticleSystem.h"
#include "support/SceneTest.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

// Scene files name the animation and particle components and their shared assets.
class AnimationContentTest : public SceneTest {
protected:
    AnimationContentTest() {
        registry.Table<AnimatorController>().Add("Car Base",
                                                 std::make_unique<AnimatorController>("Car Base"));
        registry.Table<Timeline>().Add("Car Exit", std::make_unique<Timeline>("Car Exit", 5.0f));
    }

    void Read(const std::string& objects) {
        std::ofstream(folder / "game.json") << R"({"objects": [)" << objects << "]}";
        SceneReader(registry, table).ReadScene(folder / "game.json", runtime.scene());
    }

    std::string ReadError(const std::string& objects) {
        try {
            Read(objects);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    TempDirectory folder;
    ContentRegistry registry{world.settings};
    ComponentTable table = ComponentTable::Everything();
};

TEST_F(AnimationContentTest, ReadsAnimatorsTimelinePlayersAndParticleEffects) {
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
    EXPECT_EQ(animator->controller, registry.Find<AnimatorController>("Car Base"));
    EXPECT_EQ(animator->speed, 0.5f);
    EXPECT_FALSE(animator->applyRootMotion);

    const TimelinePlayer* player = scene.Find("Director")->GetComponent<TimelinePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->timeline, registry.Find<Timeline>("Car Exit"));
    ASSERT_EQ(player->bindings.size(), 1u);
    EXPECT_EQ(player->bindings[0].transform.Get(), &scene.Find("Car Base")->transform());

    const ParticleSystem* effect = scene.Find("Win")->GetComponent<ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->looping);
    EXPECT_EQ(effect->startLifetime.max, 1.5f);
    EXPECT_EQ(effect->startColor, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(effect->maxParticles, 200);
    EXPECT_EQ(effect->simulationSpace, ParticleSystem::Space::World);
    EXPECT_EQ(effect->shape, ParticleSystem::Shape::Sphere);
    EXPECT_EQ(effect->seed, 42);
    ASSERT_EQ(effect->bursts.size(), 1u);
    EXPECT_EQ(effect->bursts[0].count, 30);
}

TEST_F(AnimationContentTest, BadValuesGetOneLineNamingTheField) {
    struct Case {
        const char* component;
        const char* complaint;
    };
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
        runtime.scene().Clear();
        std::string error =
            ReadError(std::string(R"({"name": "A", "components": [)") + c.component + "]}");
        EXPECT_THAT(error, HasSubstr(c.complaint));
        EXPECT_THAT(error, HasSubstr("game.json"));
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tarnwick
