// ParticleSystem: camera-facing soft dots or crisp spinning flakes emitted
// from the object, in bursts (at the start of each cycle), at a rate and along
// the way it moves, living in world space. Runs headless too, so effects take
// the same course in every run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/effect_random.h"

namespace ls {

class Camera;

enum class ParticleShape { Dot, Flake };

class ParticleSystem : public Behaviour {
    LS_COMPONENT(ParticleSystem)
public:
    bool playOnAwake = true;
    bool looping = false;
    float duration = 1;     // seconds per cycle
    int burstCount = 20;    // particles at the start of each cycle
    float rateOverTime = 0; // particles per second during a cycle
    float lifetime = 1;     // seconds
    float startSpeed = 4;   // units per second
    float startSize = 0.3f; // units, diameter
    float endSize = 0.05f;  // units, diameter at the end of life
    Color startColor{1, 0.85f, 0.3f, 1};
    Color endColor{1, 0.3f, 0.1f, 0};
    float gravity = 1;      // multiples of 9.81 units/s² downwards
    float spreadAngle = 35; // degrees from the object's up axis; 180: all round
    int maxParticles = 500;
    // Dots are soft; flakes are crisp paper rectangles that spin and tumble.
    ParticleShape shape = ParticleShape::Dot;
    // Each particle takes one of these colours (its alpha still fades from
    // startColor's to endColor's); empty: startColor to endColor over life.
    std::vector<Color> palette;
    // Largest and smallest diameter on screen, as shares of the screen's
    // height: near the camera a particle stays a fleck instead of a blob over
    // the view, and far away it still shows.
    float maxScreenSize = 0.05f;
    float minScreenSize = 0;
    // Particles per unit moved (a trail), while moving at least minSpeed
    // units per second.
    float rateOverDistance = 0;
    float minSpeed = 0;
    static void reflect(Reflector<ParticleSystem>& r);

    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0;   // seconds
        float life = 1;  // seconds
        float spin = 0;  // radians per second (flakes)
        float phase = 0; // radians at birth (flakes)
        int colour = 0;  // index into the palette
    };

    ~ParticleSystem() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Restarts the cycle (with its burst).
    void play();
    // Ends emission; live particles fade out on their own.
    void stop();
    void clear() { particles_.clear(); }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }

    // Colour and diameter of a particle at its age.
    Color colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;
    // The diameter drawn for `p` as `cam` sees it: sizeAt, held between
    // minScreenSize and maxScreenSize of the screen's height.
    float drawnSize(const Particle& p, const Camera& cam) const;

    // Advances by `dt` seconds (update calls it with the frame time).
    void simulate(float dt);

private:
    void emit(int count);
    void emitAt(const Vec3& origin, const Quat& rot);
    void emitAlongPath(float dt);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    float distanceCarry_ = 0;
    Vec3 lastPosition_{0};
    EffectRandom rng_;
};

} // namespace ls
