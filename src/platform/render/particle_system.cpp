/*
 * Moves, ages and emits particles in one step per frame, driven by simulate. Live particles
 * advance first and expired ones go, then the rate, the path and the end of the cycle add new
 * ones, which therefore start at age zero. Emission ends up in emitAt, which enforces the particle
 * limit and draws the random values. Fractions of a particle are carried between steps, so slow
 * rates still add up. Colour and size are not stored but worked out from age when asked for.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace ls {

LS_COMPONENT_TYPE(ParticleSystem)

void ParticleSystem::reflect(Reflector<ParticleSystem>& r) {
    r.field("playOnAwake", &ParticleSystem::playOnAwake);
    r.field("looping", &ParticleSystem::looping);
    r.field("duration", &ParticleSystem::duration);
    r.field("burstCount", &ParticleSystem::burstCount);
    r.field("rateOverTime", &ParticleSystem::rateOverTime);
    r.field("lifetime", &ParticleSystem::lifetime);
    r.field("startSpeed", &ParticleSystem::startSpeed);
    r.field("startSize", &ParticleSystem::startSize);
    r.field("endSize", &ParticleSystem::endSize);
    r.field("startColor", &ParticleSystem::startColor);
    r.field("endColor", &ParticleSystem::endColor);
    r.field("gravity", &ParticleSystem::gravity);
    r.field("spreadAngle", &ParticleSystem::spreadAngle);
    r.field("maxParticles", &ParticleSystem::maxParticles);
    r.field("shape", &ParticleSystem::shape, {"dot", "flake"});
    r.field("palette", &ParticleSystem::palette);
    r.field("maxScreenSize", &ParticleSystem::maxScreenSize);
    r.field("minScreenSize", &ParticleSystem::minScreenSize);
    r.field("rateOverDistance", &ParticleSystem::rateOverDistance);
    r.field("minSpeed", &ParticleSystem::minSpeed);
    r.method("play", &ParticleSystem::play);
    r.method("stop", &ParticleSystem::stop);
}

ParticleSystem::~ParticleSystem() {
    RenderRegistry<ParticleSystem>::remove(this);
}

void ParticleSystem::awake() {
    // Each system its own stream: effects never shift the game's random draws.
    rng_.seed(slot());
    if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
    RenderRegistry<ParticleSystem>::add(this);
}
void ParticleSystem::onDisable() {
    RenderRegistry<ParticleSystem>::remove(this);
}
void ParticleSystem::update() {
    simulate(Time::deltaTime());
}

void ParticleSystem::play() {
    emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    distanceCarry_ = 0;
    // Starts the trail here; otherwise the first step would measure from wherever the object was
    // when emission last ran. Live particles are kept and still count towards maxParticles.
    lastPosition_ = transform().position();
    emit(burstCount);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    Vec3 origin = t.position();
    Quat rot = t.rotation();
    for (int i = 0; i < count; ++i)
        emitAt(origin, rot);
}

void ParticleSystem::emitAt(const Vec3& origin, const Quat& rot) {
    // When full, the new particle is dropped before any random draw, and older ones are not
    // replaced. A negative limit counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    float spread = glm::clamp(spreadAngle, 0.0f, 180.0f) * kDeg2Rad;
    // With a spread of 35°, cosMax is about 0.819 and cz falls between that and 1; at 180° it
    // spans -1 to 1, the whole sphere.
    float cosMax = std::cos(spread);
    // Uniform over the spherical cap around +Y.
    float cz = 1 - rng_.next01() * (1 - cosMax);
    float sz = std::sqrt(std::max(0.0f, 1 - cz * cz));
    float phi = rng_.next01() * 6.2831853f;
    Vec3 dir(sz * std::cos(phi), cz, sz * std::sin(phi));
    Particle p;
    p.position = origin;
    // Speed varies from 60 to 100 % of startSpeed, so 4 gives 2.4 to 4. The order of the draws
    // matters: moving or adding one changes every later particle of this system.
    p.velocity = rot * dir * (startSpeed * (0.6f + 0.4f * rng_.next01()));
    // The floor keeps life above zero, since colorAt and sizeAt divide by it.
    p.life = std::max(0.01f, lifetime * (0.7f + 0.3f * rng_.next01()));
    // Soft dots without a palette draw nothing more, so their course stays.
    if (shape == ParticleShape::Flake) {
        p.phase = rng_.next01() * 6.2831853f;
        p.spin = (rng_.next01() * 2 - 1) * 9;
    }
    if (!palette.empty())
        p.colour = std::min(static_cast<int>(rng_.next01() * static_cast<float>(palette.size())),
                            static_cast<int>(palette.size()) - 1);
    particles_.push_back(p);
}

// Spaced evenly along the way moved since the last frame, so a fast object
// leaves an unbroken trail.
void ParticleSystem::emitAlongPath(float dt) {
    Vec3 now = transform().position();
    Vec3 from = lastPosition_;
    // Updated before the early returns, so distance covered while the trail is off or too slow is
    // not made up later.
    lastPosition_ = now;
    if (rateOverDistance <= 0) return;
    float moved = glm::length(now - from);
    // Faster than anything thrown: the object was placed, not moved.
    constexpr float kPlacedSpeed = 80;
    // Compares distances rather than speeds, which avoids dividing by dt; `moved <= 0` also
    // protects the division by `moved` below.
    if (moved < minSpeed * dt || moved <= 0 || moved > kPlacedSpeed * dt) {
        distanceCarry_ = 0;
        return;
    }
    Quat rot = transform().rotation();
    float step = 1 / rateOverDistance;
    // distanceCarry_ is the way covered since the last trail particle. At a rate of 2 the step is
    // 0.5; with 0.3 carried and 1 moved, particles land at 0.2 and 0.7, and 0.3 is carried on.
    float at = step - distanceCarry_;
    for (; at <= moved; at += step)
        emitAt(from + (now - from) * (at / moved), rot);
    distanceCarry_ = moved - (at - step);
}

void ParticleSystem::simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    Vec3 g(0, -9.81f * gravity, 0);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    cycleTime_ += dt;
    if (rateOverTime > 0) {
        rateCarry_ += rateOverTime * dt;
        // Only whole particles are emitted: 30 per second at 0.016 s adds 0.48 a step, so the
        // third step reaches 1.44, emits one and keeps 0.44.
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        emit(n);
    }
    emitAlongPath(dt);
    // Time past the end is dropped, so one call starts at most one new cycle however long dt is.
    // Without looping, emission ends and live particles run out.
    if (cycleTime_ >= std::max(0.01f, duration)) {
        if (looping) {
            cycleTime_ = 0;
            emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

Color ParticleSystem::colorAt(const Particle& p) const {
    float k = glm::clamp(p.age / p.life, 0.0f, 1.0f);
    Vec4 c = glm::mix(startColor.vec(), endColor.vec(), k);
    if (palette.empty()) return {c.r, c.g, c.b, c.a};
    // The modulo keeps the index valid if the palette has shrunk since the particle was born.
    const Color& own = palette[static_cast<size_t>(p.colour) % palette.size()];
    return {own.r, own.g, own.b, own.a * c.a};
}

float ParticleSystem::sizeAt(const Particle& p) const {
    float k = glm::clamp(p.age / p.life, 0.0f, 1.0f);
    return std::max(0.0f, startSize + (endSize - startSize) * k);
}

float ParticleSystem::drawnSize(const Particle& p, const Camera& cam) const {
    float size = sizeAt(p);
    if (maxScreenSize <= 0 && minScreenSize <= 0) return size;
    // The view looks down -Z, so negating z gives the distance ahead. In an orthographic view size
    // does not depend on depth, and 1 serves for all.
    float depth = cam.orthographic ? 1 : -(cam.viewMatrix() * Vec4(p.position, 1)).z;
    // Beside or behind the camera there is no meaningful screen size, so the limits are skipped.
    if (depth <= 0) return size;
    // The world size that spans the whole view's height at this depth.
    float view = 2 * depth / std::max(1e-6f, cam.projectionMatrix()[1][1]);
    // With a 60° vertical field of view and depth 10, `view` is 20 / 1.732 = 11.5, so a maximum of
    // 0.05 allows about 0.58 units. The maximum is applied last and wins if the two limits
    // conflict.
    if (minScreenSize > 0) size = std::max(size, minScreenSize * view);
    if (maxScreenSize > 0) size = std::min(size, maxScreenSize * view);
    return size;
}

} // namespace ls
