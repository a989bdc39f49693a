/*
 * Checks how a runtime tracks a class-wide component, which Awake records in its runtime's
 * registry and Instance() asks of the current runtime: a destroyed one is gone at once, an unwoken
 * one is still found, and two runtimes do not mix theirs.
 */
#include <gmock/gmock.h>

#include "support/SceneTest.h"

namespace tarnwick {
namespace {

// A class-wide instance of the kind the game's managers are.
struct Director : Component {
    static Director* Instance() { return Runtime::InstanceOf<Director>(); }
    void Awake() override { runtime().instances().Set(*this); }
};

TEST_F(SceneTest, AnInstanceIsGoneTheMomentItIsDestroyed) {
    Director& director = Create("director").AddComponent<Director>();
    Load();
    EXPECT_EQ(Director::Instance(), &director);
    runtime.scene().Destroy(director.gameObject());
    EXPECT_EQ(Director::Instance(), nullptr);
    Step();
    EXPECT_EQ(Director::Instance(), nullptr);
}

TEST_F(SceneTest, AnInstanceAskedForBeforeItWokeIsFoundInTheScene) {
    Director& director = Create("director").AddComponent<Director>();
    // Load has not run, so Awake has registered nothing and the answer must come from the scene.
    EXPECT_EQ(Director::Instance(), &director);
}

TEST(InstanceRegistryTest, TwoRuntimesKeepTheirOwnInstancesAndTheirOwnCurrentRuntime) {
    TestPlatform firstWorld, secondWorld;
    Runtime first(firstWorld.platform);
    Runtime second(secondWorld.platform);
    Director& firstDirector = first.scene().CreateObject("a").AddComponent<Director>();
    Director& secondDirector = second.scene().CreateObject("b").AddComponent<Director>();
    first.Load();
    second.Load();
    EXPECT_EQ(Runtime::Current(), nullptr);

    Runtime::Scope scope(first);
    EXPECT_EQ(Director::Instance(), &firstDirector);
    // Stepping the other runtime must leave the outer scope's runtime current; otherwise later
    // Instance() calls would reach the wrong world.
    second.Step(1.0f / 60.0f);
    EXPECT_EQ(Runtime::Current(), &first);
    {
        Runtime::Scope inner(second);
        EXPECT_EQ(Director::Instance(), &secondDirector);
    }
    EXPECT_EQ(Director::Instance(), &firstDirector);
}

}  // namespace
}  // namespace tarnwick
