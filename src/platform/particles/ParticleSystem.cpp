/*
 * Steps an effect's particles once per frame: the living ones age and move first, then emission
 * walks the cycle and makes new ones, then an effect that has run out is marked as no longer
 * playing. Emission runs from the cycle to a span of time to single particles, and the
 * single-particle step is where the room limit is applied. Reserving must come before emitting,
 * because an effect without reserved storage has no room. The random stream is shared by all
 * draws, so their order decides what a given seed produces.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace {

constexpr float kGravity = 9.81f;
// The shortest cycle; a shorter authored duration would spin the emission loop.
constexpr double kShortestCycle = 0.05;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

}  // namespace

// The walk below starts at the children, so another effect on this same object is not reached.
template <class Action>
void ParticleSystem::ForTree(bool withChildren, Action action) {
    action(*this);
    if (withChildren) ForDescendants(transform(), action);
}

// A destroyed object is skipped together with its whole subtree. The action goes down by
// reference, so one instance serves the entire walk.
template <class Action>
void ParticleSystem::ForDescendants(Transform& parent, Action& action) {
    for (Transform* child : parent.children()) {
        GameObject& object = child->gameObject();
        if (object.destroyed()) continue;
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            if (auto* effect = dynamic_cast<ParticleSystem*>(&object.GetComponentAt(i))) {
                action(*effect);
            }
        }
        ForDescendants(*child, action);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& effect) {
        // An effect that has finished emitting but still has particles in flight counts as
        // playing, so Play does not restart it. A stopped one restarts at once and keeps its
        // living particles.
        if (!effect.playing_) effect.StartPlaying();
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& effect) {
        effect.playing_ = false;
        effect.emitting_ = false;
    });
}

void ParticleSystem::StopAndClear(bool withChildren) {
    Stop(withChildren);
    Clear(withChildren);
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& effect) { effect.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    Reserve();
    // Reseeds only when idle and empty. Otherwise a second Emit would repeat the particles that
    // are still alive.
    if (!playing_ && particles_.empty()) random_.Seed(static_cast<uint64_t>(seed));
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::Awake() {
    Reserve();
}

void ParticleSystem::OnEnable() {
    // An effect that plays on waking starts afresh each time its object comes back.
    if (!playOnAwake) return;
    // Emptying the buffer first makes StartPlaying reseed, so each return shows the same
    // particles.
    particles_.clear();
    playing_ = false;
    StartPlaying();
}

void ParticleSystem::StartPlaying() {
    Reserve();
    if (particles_.empty()) random_.Seed(static_cast<uint64_t>(seed));
    cycleTime_ = 0.0;
    owed_ = 0.0;
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Reserve() {
    const auto limit =
        static_cast<std::size_t>(std::clamp(maxParticles, 0, static_cast<int>(kMaxCapacity)));
    // Storage only grows. After maxParticles is lowered the capacity stays larger, which is why
    // EmitOne checks both.
    if (particles_.capacity() < limit) particles_.reserve(limit);
}

void ParticleSystem::StepPhase() {
    const float deltaTime = runtime().time().deltaTime();
    if (deltaTime <= 0.0f) return;
    // Aging does not depend on playing_, so particles outlive a Stop. It comes before emission so
    // that newborns begin at age zero, unmoved, until the next step.
    if (!particles_.empty()) Age(deltaTime);
    if (emitting_) EmitOverCycle(deltaTime);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Age(float deltaTime) {
    Vector3 fall = Vector3::down * (kGravity * gravityModifier * deltaTime);
    if (simulationSpace == Space::Local && gravityModifier != 0.0f) {
        // Local particles keep their velocity in the effect's space, so the world's downward pull
        // is turned into that space.
        fall = transform().InverseTransformDirection(fall);
    }
    const Color fade = endColor - Color::white;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.age += deltaTime;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap and the index stays put, so the moved one is aged in
            // this same pass. Removal is cheap, but the particles' order is not kept.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        particle.velocity += fall;
        particle.position += particle.velocity * deltaTime;
        // With an end alpha of 0, a particle halfway through its life gets 1 + (0 - 1) * 0.5 = 0.5
        // of its starting alpha.
        particle.color =
            particle.startColor * (Color::white + fade * (particle.age / particle.lifetime));
        ++i;
    }
}

// Splits a step at the cycle's end. With a duration of 5, a step of 0.3 from 4.9 emits over 4.9 to
// 5 and then, when looping, over 0 to 0.2.
void ParticleSystem::EmitOverCycle(float deltaTime) {
    const double length = std::max(static_cast<double>(duration), kShortestCycle);
    double remaining = deltaTime;
    while (emitting_ && remaining > 0.0) {
        const double from = cycleTime_;
        const double to = std::min(from + remaining, length);
        EmitBetween(from, to);
        remaining -= to - from;
        cycleTime_ = to;
        if (to < length) break;
        if (looping) {
            cycleTime_ = 0.0;
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::EmitBetween(double from, double to) {
    owed_ += (to - from) * std::max(rateOverTime, 0.0f);
    // Only whole particles are made and the fraction carries over: at 10 a second and steps of
    // 0.016, the seventh step reaches 1.12, makes one and keeps 0.12. What a full effect could not
    // make is not owed later.
    const double due = std::floor(owed_);
    owed_ -= due;
    // The rate is at most a million a second, so a frame's count fits.
    for (auto count = static_cast<int64_t>(due); count > 0; --count)
        EmitOne();
    for (const Burst& burst : bursts) {
        // The start is included and the end is not, so a burst on the border of two steps fires
        // once, and one timed at or past the cycle's length never fires.
        if (burst.time >= from && burst.time < to) {
            for (int i = 0; i < burst.count; ++i)
                EmitOne();
        }
    }
}

void ParticleSystem::EmitOne() {
    // Staying within the capacity keeps push_back from reallocating. Leaving before any draw means
    // a full effect does not advance the random stream.
    const std::size_t limit =
        std::min(particles_.capacity(), static_cast<std::size_t>(std::max(maxParticles, 0)));
    if (particles_.size() >= limit) return;
    Vector3 position;
    Vector3 direction;
    PlaceOnShape(position, direction);
    const float speed = Draw(startSpeed);
    const float lifetime = Draw(startLifetime);
    float size = Draw(startSize);
    // A world particle takes the object's pose and scale once, at birth, and no longer follows it.
    if (simulationSpace == Space::World) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
        size *= ObjectScale();
    }
    particles_.push_back(
        {position, direction * speed, startColor, size, 0.0f, lifetime, startColor});
}

float ParticleSystem::ObjectScale() const {
    const Vector3 scale = transform().lossyScale();
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

float ParticleSystem::DrawnSizeScale() const {
    return simulationSpace == Space::Local ? ObjectScale() : 1.0f;
}

float ParticleSystem::Draw(const MinMax& range) {
    return random_.Range(range.min, range.max);
}

void ParticleSystem::PlaceOnShape(Vector3& position, Vector3& direction) {
    position = Vector3::zero;
    direction = Vector3::forward;
    if (shape == Shape::Point) return;
    const float spread = random_.Range(0.0f, 1.0f);
    const float turn = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float depth = random_.Range(0.0f, 1.0f);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    if (shape == Shape::Sphere) {
        // An even draw of z covers the sphere's surface evenly. The cube root below does the same
        // for the volume: a depth of 0.125 lands at half the radius.
        const float z = 2.0f * spread - 1.0f;
        const float across = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {across * c, across * s, z};
        position = direction * (radius * std::cbrt(depth));
        return;
    }
    // Cone: a point on the base disc, leaning outwards the further it lies from the axis.
    const float out = std::sqrt(spread);
    position = {radius * out * c, radius * out * s, 0.0f};
    const float opening = angle * kDegrees;
    // An angle of 25 tilts a point halfway out by 12.5 degrees. Without a disc there is no
    // distance to go by, so the cosine is drawn evenly between 1 and that of the opening, which
    // fills the cone evenly.
    const float tilt =
        radius > 0.0f ? opening * out : std::acos(1.0f + (std::cos(opening) - 1.0f) * depth);
    direction = {std::sin(tilt) * c, std::sin(tilt) * s, std::cos(tilt)};
}

}  // namespace tarnwick
