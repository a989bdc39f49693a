/*
 * Runs particle effects frame by frame in a small scene and checks how many particles exist, where
 * they are and how they look. Settings are usually made first, then Load brings the scene up, Play
 * or Emit starts particles, and Step advances whole frames of 1/60 s. Expected counts follow from
 * rate times elapsed time plus bursts, which is why MakePlain removes early deaths and spread.
 * Other tests cover child effects, seeds and their separation from the game's random numbers,
 * shapes, simulation spaces and reactivation.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include "platform/math/Stepping.h"
#include "platform/particles/ParticleSystem.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using Shape = ParticleSystem::Shape;

// Long-lived particles shot straight forward from a point, so counts and positions are plain.
void MakePlain(ParticleSystem& effect) {
    // At 10 per second a particle is born every sixth frame, so 30 frames give 5. Equal lower and
    // upper bounds leave nothing to chance, and a life of 100 s outlasts the tests that keep it.
    effect.playOnAwake = false;
    effect.duration = 100.0f;
    effect.startLifetime = {100.0f, 100.0f};
    effect.startSpeed = {2.0f, 2.0f};
    effect.shape = Shape::Point;
    effect.rateOverTime = 10.0f;
}

class ParticleSystemTest : public SceneTest {
protected:
    ParticleSystemTest() { MakePlain(effect); }

    GameObject& holder = Create("Glow");
    // Needs holder, so it must stay declared after it.
    ParticleSystem& effect = holder.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndInBurstsOverFrames) {
    struct Case {
        float rate;
        std::vector<ParticleSystem::Burst> bursts;
        int maxParticles;
        int frames;
        std::size_t expected;
    };
    // Five frames are 0.083 s, too short for the first particle at 0.1 s. The second burst is due
    // at 0.5 s, frame 30; the cases use 29 and 31 to stay clear of rounding on that frame.
    const Case cases[] = {
        {10.0f, {}, 1000, 5, 0},
        {10.0f, {}, 1000, 6, 1},
        {10.0f, {}, 1000, 60, 10},
        {30.0f, {}, 1000, 60, 30},
        {0.0f, {{0.0f, 5}}, 1000, 1, 5},
        {0.0f, {{0.0f, 5}, {0.5f, 3}}, 1000, 29, 5},
        {0.0f, {{0.0f, 5}, {0.5f, 3}}, 1000, 31, 8},
        {1000.0f, {}, 20, 60, 20},  // full: no more
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " per second, " << c.frames << " frames");
        // All cases share one effect, so each starts from no particles and a rewound clock;
        // otherwise the counts and burst times would carry over.
        effect.StopAndClear();
        effect.rateOverTime = c.rate;
        effect.bursts = c.bursts;
        effect.maxParticles = c.maxParticles;
        effect.Play();
        Step(c.frames);
        EXPECT_EQ(effect.particleCount(), c.expected);
    }
}

TEST_F(ParticleSystemTest, BurstsComeAgainInEachCycleOfALoopingEffect) {
    effect.duration = 1.0f;
    effect.rateOverTime = 0.0f;
    effect.bursts = {{0.0f, 4}, {0.5f, 2}};
    Load();
    effect.Play();
    Step();
    // The burst at 0 comes with the first frame. Frame 31 is past 0.5 s and adds 2, frame 61 is
    // past 1 s and repeats the first burst of 4, which makes 10.
    EXPECT_EQ(effect.particleCount(), 4u);
    Step(30);
    EXPECT_EQ(effect.particleCount(), 6u);
    Step(30);
    EXPECT_EQ(effect.particleCount(), 10u);
    // The time is that within the current cycle, about 0.017 s here, not the total since Play.
    EXPECT_LT(effect.time(), 0.1f);
}

TEST_F(ParticleSystemTest, AnEffectThatDoesNotLoopPlaysUntilItsLastParticleDies) {
    effect.looping = false;
    effect.duration = 1.0f;
    effect.startLifetime = {0.5f, 0.5f};
    Load();
    effect.Play();
    Step(66);  // 1.1 s: emission is over, the last ones are still out
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_GT(effect.particleCount(), 0u);
    // Now at 1.6 s. The last particle was born by 1.0 s and lived 0.5 s, so none is left and the
    // effect counts as finished.
    Step(30);
    EXPECT_EQ(effect.particleCount(), 0u);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutWhileStopAndClearRemovesThemAtOnce) {
    effect.startLifetime = {1.0f, 1.0f};
    Load();
    effect.Play();
    Step(30);
    std::size_t out = effect.particleCount();
    ASSERT_EQ(out, 5u);

    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    // The five were born between 0.1 s and 0.5 s and live 1 s. At 1.17 s the first is gone, and
    // after 30 more frames, at 1.67 s, all are.
    Step(40);  // no new ones; the oldest have died
    EXPECT_LT(effect.particleCount(), out);
    EXPECT_GT(effect.particleCount(), 0u);
    Step(30);
    EXPECT_EQ(effect.particleCount(), 0u);

    effect.Play();
    Step(30);
    ASSERT_GT(effect.particleCount(), 0u);
    effect.StopAndClear();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 0u);

    // Clear alone keeps a playing effect emitting.
    effect.Play();
    Step(30);
    effect.Clear();
    EXPECT_TRUE(effect.isPlaying());
    // Another 0.5 s brings another five, so Clear did not interrupt the emission.
    Step(30);
    EXPECT_EQ(effect.particleCount(), 5u);
}

TEST_F(ParticleSystemTest, EmitMakesParticlesAtOnceEvenWhenStoppedAndTheyFly) {
    Load();
    effect.Emit(30);
    EXPECT_EQ(effect.particleCount(), 30u);
    EXPECT_FALSE(effect.isPlaying());
    // Half a second at 2 units per second carries the particles to z = 1.
    Step(30);
    EXPECT_EQ(effect.particleCount(), 30u);
    for (const ParticleSystem::Particle& particle : effect.particles()) {
        ExpectNear(particle.position, {0, 0, 1}, 1e-4f);
        EXPECT_NEAR(particle.age, 0.5f, 1e-4f);
        EXPECT_EQ(particle.velocity, Vector3(0, 0, 2));
    }
    effect.maxParticles = 40;
    // Only 10 of these 30 fit under the limit of 40; the rest are dropped.
    effect.Emit(30);
    EXPECT_EQ(effect.particleCount(), 40u);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildEffectsUnlessToldOtherwise) {
    GameObject& jet = Create("Jet", &holder.transform());
    ParticleSystem& child = jet.AddComponent<ParticleSystem>();
    ParticleSystem& grandchild = Create("Mist", &jet.transform()).AddComponent<ParticleSystem>();
    MakePlain(child);
    MakePlain(grandchild);
    Load();

    effect.Play(false);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    // The effect is already playing, yet the call must still go down to the children, and through
    // them to the grandchild.
    effect.Play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());
    Step(30);
    EXPECT_EQ(grandchild.particleCount(), 5u);

    child.Stop(false);
    EXPECT_FALSE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());
    // The child is already stopped but still has particles. The call has to clear those and pass
    // on to the grandchild, which is still playing.
    effect.StopAndClear();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(grandchild.isPlaying());
    EXPECT_EQ(child.particleCount() + grandchild.particleCount(), 0u);
}

void ExpectSame(std::span<const ParticleSystem::Particle> a,
                std::span<const ParticleSystem::Particle> b) {
    // Guards the indexing into b below. The comparisons are exact, since the same seed must repeat
    // each value to the last bit.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    }
}

TEST_F(ParticleSystemTest, TheSameSeedMakesTheSameParticlesAndAnotherSeedOthers) {
    // playOnAwake keeps its default here, so Load starts the effects without a Play call. At 50
    // per second, 30 frames give 25 particles.
    auto spray = [this](const char* name, int seed) -> ParticleSystem& {
        ParticleSystem& spray = Create(name).AddComponent<ParticleSystem>();
        spray.seed = seed;
        spray.shape = Shape::Cone;
        spray.startSpeed = {1.0f, 3.0f};
        spray.startSize = {0.1f, 0.4f};
        spray.rateOverTime = 50.0f;
        return spray;
    };
    ParticleSystem& a = spray("A", 7);
    ParticleSystem& b = spray("B", 7);
    ParticleSystem& other = spray("C", 8);
    Load();
    Step(30);
    ASSERT_EQ(a.particleCount(), 25u);
    ExpectSame(a.particles(), b.particles());
    ASSERT_EQ(other.particleCount(), 25u);
    EXPECT_NE(a.particles()[0].velocity, other.particles()[0].velocity);

    // Starting again from nothing gives the same particles again.
    std::vector<ParticleSystem::Particle> first(a.particles().begin(), a.particles().end());
    // Starting over must rewind the random sequence to the seed as well as the clock, or the
    // particles would differ from those copied above.
    a.StopAndClear();
    a.Play();
    Step(30);
    ExpectSame(a.particles(), first);
}

// Draws from the game's random source every frame, as gameplay code does.
class Drawer : public Component {
public:
    std::vector<int> draws;

protected:
    // A single extra draw by anyone else would shift all later values, so the recorded list
    // reveals any use of the shared source.
    void Update() override { draws.push_back(runtime().platform().random.Range(0, 1000000)); }
};

std::vector<int> GameDrawsOverTwoSeconds(bool withEffects) {
    // Each run builds its own platform and runtime, so both begin with the same random state and
    // differ only in the effect.
    TestPlatform world;
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};
    Drawer& drawer = runtime.scene().CreateObject("Game").AddComponent<Drawer>();
    ParticleSystem* effect = nullptr;
    if (withEffects) {
        effect = &runtime.scene().CreateObject("Win").AddComponent<ParticleSystem>();
        effect->shape = Shape::Sphere;
        effect->startLifetime = {0.2f, 1.0f};
        effect->rateOverTime = 200.0f;
        effect->bursts = {{0.5f, 40}};
    }
    runtime.Load();
    for (int frame = 0; frame < 120; ++frame) {
        // A burst by hand in the middle of the run covers Emit as well as the steady emission.
        if (effect != nullptr && frame == 60) effect->Emit(65);
        runtime.Step(1.0f / 60.0f);
    }
    return drawer.draws;
}

TEST(ParticleRandomTest, TheGamesDrawsAreTheSameWithAndWithoutEffectsPlaying) {
    std::vector<int> plain = GameDrawsOverTwoSeconds(false);
    std::vector<int> withEffects = GameDrawsOverTwoSeconds(true);
    // One draw per frame. Without this check two empty lists would also count as equal.
    ASSERT_EQ(plain.size(), 120u);
    EXPECT_EQ(withEffects, plain);
}

TEST_F(ParticleSystemTest, TheStartColourTintsTheParticlesBornFromThenOn) {
    effect.endColor = Color::clear;
    effect.startLifetime = {2.0f, 2.0f};
    Load();
    effect.Play();
    // The first particle is born on frame 6 and the second on frame 12, with the colour change
    // between them. Each keeps the start colour of its birth.
    Step(6);
    effect.startColor = Color(1, 0, 0, 1);
    Step(6);
    ASSERT_EQ(effect.particleCount(), 2u);
    const ParticleSystem::Particle& older = effect.particles()[0];
    const ParticleSystem::Particle& newer = effect.particles()[1];
    EXPECT_EQ(older.startColor, Color::white);
    EXPECT_EQ(newer.startColor, Color(1, 0, 0, 1));
    // Fading towards the end colour over the lifetime.
    EXPECT_NEAR(older.color.a, 1.0f - older.age / older.lifetime, 1e-4f);
    EXPECT_LT(older.color.a, newer.color.a);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlightAndTimeScaleZeroFreezesEverything) {
    effect.gravityModifier = 1.0f;
    Load();
    effect.Emit(1);
    Step(60);
    const ParticleSystem::Particle& particle = effect.particles()[0];
    // One second of gravity gives this speed. The distance is about 4.9, but its exact value
    // depends on how the steps are summed, hence the loose bound below.
    EXPECT_NEAR(particle.velocity.y, -9.81f, 1e-3f);
    EXPECT_LT(particle.position.y, -4.0f);

    effect.Play();
    runtime.time().SetTimeScale(0.0f);
    Vector3 frozen = particle.position;
    // At normal speed these 60 frames would emit ten more and move the first; with time stopped
    // neither happens.
    Step(60);
    EXPECT_EQ(effect.particleCount(), 1u);
    EXPECT_EQ(effect.particles()[0].position, frozen);
}

TEST_F(ParticleSystemTest, ShapesKeepTheirParticlesWithinTheirBounds) {
    effect.radius = 0.5f;
    effect.angle = 20.0f;
    Load();

    effect.shape = Shape::Sphere;
    effect.Emit(200);
    // Counts the particles flying towards -z. About half of the 200 should; 50 to 150 leaves ample
    // room for chance.
    int backwards = 0;
    for (const ParticleSystem::Particle& particle : effect.particles()) {
        backwards += particle.velocity.z < 0.0f;
        EXPECT_LE(particle.position.Magnitude(), 0.5f + 1e-5f);
        // Outwards from the centre.
        if (particle.position.Magnitude() > 1e-3f) {
            // Particles almost at the centre are left out, since their position gives no reliable
            // direction to compare with.
            EXPECT_NEAR(
                Vector3::Dot(particle.position.Normalized(), particle.velocity.Normalized()), 1.0f,
                1e-3f);
        }
    }
    // All round, not one way.
    EXPECT_GT(backwards, 50);
    EXPECT_LT(backwards, 150);
    effect.Clear();

    // From a disc, and from its centre alone.
    effect.shape = Shape::Cone;
    const float degrees = 3.14159265f / 180.0f;
    for (float radius : {0.5f, 0.0f}) {
        SCOPED_TRACE(radius);
        effect.radius = radius;
        effect.Clear();
        effect.Emit(200);
        // Holds the smallest z of the unit velocities, the cosine of the largest lean; 1.0 means
        // no lean at all. Wider angles have smaller cosines, so the lower bound cos 20 is the edge
        // of the cone.
        float widest = 1.0f;
        for (const ParticleSystem::Particle& particle : effect.particles()) {
            EXPECT_NEAR(particle.position.z, 0.0f, 1e-6f);
            EXPECT_LE(particle.position.Magnitude(), radius + 1e-5f);
            EXPECT_GE(particle.velocity.Normalized().z, std::cos(20.0f * degrees) - 1e-5f);
            widest = std::min(widest, particle.velocity.Normalized().z);
        }
        // The cone opens: some lean out by more than half its angle.
        EXPECT_LT(widest, std::cos(10.0f * degrees));
    }
}

TEST_F(ParticleSystemTest, WorldParticlesStayWhereTheyWereBornWhileLocalOnesFollowTheEffect) {
    ParticleSystem& world = Create("World").AddComponent<ParticleSystem>();
    MakePlain(world);
    world.simulationSpace = ParticleSystem::Space::World;
    // Without speed of their own the particles can move only through their object.
    world.startSpeed = {0.0f, 0.0f};
    effect.startSpeed = {0.0f, 0.0f};
    world.transform().SetPosition({10, 0, 0});
    holder.transform().SetPosition({10, 0, 0});
    Load();
    world.Emit(1);
    effect.Emit(1);
    world.transform().SetPosition({0, 5, 0});
    holder.transform().SetPosition({0, 5, 0});
    Step(10);
    EXPECT_EQ(world.particles()[0].position, Vector3(10, 0, 0));
    // Kept in the effect's own space: it moves with the effect.
    EXPECT_EQ(effect.particles()[0].position, Vector3(0, 0, 0));
}

// A glow authored large under a small scale is drawn small: a local effect's particles grow
// with its object's scale when drawn, a world effect's take it when born and keep it.
TEST_F(ParticleSystemTest, ParticlesAreDrawnAtTheirSizeTimesTheScaleOfTheirObject) {
    GameObject& parent = Create("Container");
    parent.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    holder.transform().SetParent(&parent.transform(), false);
    holder.transform().SetLocalScale({0.06f, 0.02f, 0.06f});
    ParticleSystem& world = Create("World").AddComponent<ParticleSystem>();
    MakePlain(world);
    world.simulationSpace = ParticleSystem::Space::World;
    // The object takes on the parent's 0.5 on top of its own scale of 1.
    world.transform().SetParent(&parent.transform(), false);
    effect.startSize = {20.0f, 20.0f};
    world.startSize = {20.0f, 20.0f};
    Load();
    effect.Emit(1);
    world.Emit(1);
    // The largest axis counts: 20 * 0.5 * 0.06 = 0.6. The y scale of 0.02 would give 0.2.
    EXPECT_FLOAT_EQ(effect.particles()[0].size * effect.DrawnSizeScale(), 0.6f);
    EXPECT_FLOAT_EQ(world.particles()[0].size * world.DrawnSizeScale(), 10.0f);
    parent.transform().SetLocalScale({1, 1, 1});
    // The parent's scale doubles and the local particle grows with it. The world particle took 20
    // * 0.5 = 10 at birth and keeps it.
    EXPECT_FLOAT_EQ(effect.particles()[0].size * effect.DrawnSizeScale(), 1.2f);
    EXPECT_FLOAT_EQ(world.particles()[0].size * world.DrawnSizeScale(), 10.0f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAfreshEachTimeTheObjectComesBack) {
    effect.playOnAwake = true;
    Load();
    EXPECT_TRUE(effect.isPlaying());
    Step(30);
    EXPECT_EQ(effect.particleCount(), 5u);
    holder.SetActive(false);
    Step(30);
    // Coming back drops the old particles and restarts the clock, so the first new one needs the
    // full six frames again.
    holder.SetActive(true);
    EXPECT_EQ(effect.particleCount(), 0u);
    Step(6);
    EXPECT_EQ(effect.particleCount(), 1u);

    // A clone starts with the authored settings and none of the particles.
    ParticleSystem& copy = *runtime.scene().Instantiate(holder)->GetComponent<ParticleSystem>();
    // The copy plays without a call because playOnAwake is among the settings it takes over.
    EXPECT_EQ(copy.rateOverTime, 10.0f);
    EXPECT_EQ(copy.particleCount(), 0u);
    EXPECT_TRUE(copy.isPlaying());
}

}  // namespace
}  // namespace tarnwick
