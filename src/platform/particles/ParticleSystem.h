#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

class Transform;

// A particle effect simulated on the CPU in the particle phase. It draws from its own random
// stream, seeded by `seed` each time it starts from nothing, so it never shifts the game's
// draws and two effects with the same settings and seed make the same particles.
//
// Playing emits over time and in bursts for `duration` seconds (again and again while
// `looping`); stopping ends the emission and lets the particles in flight live out their
// lifetime; clearing removes them at once. Particles live in a buffer of `maxParticles`
// reserved when the effect wakes: an effect that is full emits nothing more, and a steady
// frame allocates nothing.
class ParticleSystem : public Component {
public:
    static constexpr Phase kPhase = Phase::Particles;

    enum class Space : uint8_t { Local, World };
    enum class Shape : uint8_t { Point, Sphere, Cone };

    // A value drawn evenly between min and max for each particle (min = max for a constant).
    struct MinMax {
        float min = 0.0f;
        float max = 0.0f;

        template <class V>
        void Fields(V& v) {
            v("min", min);
            v("max", max);
        }
    };

    struct Burst {
        // Seconds into each cycle.
        float time = 0.0f;
        int count = 0;

        template <class V>
        void Fields(V& v) {
            v("time", time);
            v("count", count);
        }
    };

    struct Particle {
        // In the effect's own space (Local) or in the world (World).
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size = 1.0f;
        // Seconds since birth, and how long it lives.
        float age = 0.0f;
        float lifetime = 1.0f;
        Color startColor;
    };

    // Main.
    float duration = 5.0f;
    bool looping = true;
    MinMax startLifetime{5.0f, 5.0f};
    MinMax startSpeed{5.0f, 5.0f};
    MinMax startSize{1.0f, 1.0f};
    // Colour of the particles born from now on; those already out keep theirs.
    Color startColor = Color::white;
    // Multiplies the colour of each particle, blended from white at birth to this at death
    // (white keeps the start colour, a clear colour fades it out).
    Color endColor = Color::white;
    // Times the world's gravity (9.81 units per second squared, downwards).
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    Space simulationSpace = Space::Local;
    int seed = 1;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    // Shape: particles leave a point along the effect's forward axis, a sphere outwards, or a
    // cone along the forward axis, opening by `angle` degrees from a disc of `radius`.
    Shape shape = Shape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;

    template <class V>
    void Fields(V& v) {
        v("duration", duration, Range{0.05, 1e6});
        v("looping", looping);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("endColor", endColor);
        v("gravityModifier", gravityModifier);
        v("maxParticles", maxParticles, Range{0, kMaxCapacity});
        v("playOnAwake", playOnAwake);
        v("simulationSpace", simulationSpace);
        v("seed", seed);
        v("rateOverTime", rateOverTime, Range{0, 1e6});
        v("bursts", bursts);
        v("shape", shape);
        v("radius", radius);
        v("angle", angle, Range{0, 90});
    }

    // Each reaches the effects on this object's descendants too unless told otherwise (an
    // effect built of a parent system with children acts as one). Playing an effect that plays
    // already changes nothing.
    void Play(bool withChildren = true);
    // Stops emitting; the particles in flight live on and fade normally.
    void Stop(bool withChildren = true);
    // Stops emitting and removes every particle at once.
    void StopAndClear(bool withChildren = true);
    // Removes every particle; a playing effect goes on emitting.
    void Clear(bool withChildren = true);
    // Makes this many particles at once, playing or not (as many as there is room for); they
    // live and move like any other.
    void Emit(int count);

    // From Play until Stop, or until an effect that does not loop has run its duration and its
    // last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime_); }

    std::span<const Particle> particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    // What a particle's size is multiplied by when drawn: the effect's object's scale (its
    // largest axis, parents included) for a local effect, so a small glow authored at a large
    // size under a small scale stays small; 1 for a world effect, whose particles took the
    // scale when they were born.
    float DrawnSizeScale() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void StepPhase() override;

private:
    static constexpr double kMaxCapacity = 100000;

    template <class Action>
    void ForTree(bool withChildren, Action action);
    template <class Action>
    static void ForDescendants(Transform& parent, Action& action);

    void StartPlaying();
    void Reserve();
    void Age(float deltaTime);
    void EmitOverCycle(float deltaTime);
    void EmitBetween(double from, double to);
    void EmitOne();
    float Draw(const MinMax& range);
    float ObjectScale() const;
    void PlaceOnShape(Vector3& position, Vector3& direction);

    Random random_;
    std::vector<Particle> particles_;
    double cycleTime_ = 0.0;
    // Particles owed by the rate but not yet made (below one).
    double owed_ = 0.0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace tarnwick
