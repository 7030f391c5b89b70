// MeshExplosion: when enabled, the meshes of its object (and its children)
// fly apart as fragments and fade out. The source renderers are switched off
// while it plays. Leave it disabled in the level design; enabling it is the
// trigger. Runs headless too: the blast keeps its timing, and the meshes are
// cut into fragments only once something draws or counts them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/effect_random.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace ls {

class MeshExplosion : public Behaviour {
    LS_COMPONENT(MeshExplosion)
public:
    float force = 5;        // units per second, outward speed of fragments
    float upward = 3;       // units per second, extra upward speed
    float spin = 540;       // degrees per second, largest tumble
    float gravity = 1;      // multiples of 9.81 units/s²
    float duration = 1.5f;  // seconds until fully faded
    int maxFragments = 300; // triangles are grouped to stay under this
    static void reflect(Reflector<MeshExplosion>& r);

    ~MeshExplosion() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    bool exploding() const { return playing_; }
    float fade() const; // 1 at the blast, 0 when gone
    size_t fragmentCount() const {
        if (!sources_.empty()) const_cast<MeshExplosion*>(this)->shatter();
        return fragments_.size();
    }

    // What to draw this frame: one world-space mesh per source material.
    struct Piece {
        MeshPtr mesh;
        Material material;
        float baseAlpha = 1;
    };
    // The fragment meshes, brought up to date on demand: a headless run,
    // which never draws them, never pays for building them each frame.
    const std::vector<Piece>& pieces() const {
        if (dirty_) const_cast<MeshExplosion*>(this)->rebuild();
        return pieces_;
    }

    void simulate(float dt);

private:
    struct Fragment {
        int piece = 0;
        std::vector<Vec3> local; // corners around the centre, world units
        Vec3 start{0};           // centre at the blast
        Vec3 velocity{0};        // at the blast
        Vec3 spinAxis{0, 1, 0};
        float spinSpeed = 0; // radians per second
    };
    // A mesh as it stood at the blast.
    struct Source {
        MeshPtr mesh;
        Material material;
        Mat4 world;
    };
    void explode();
    void shatter();
    void rebuild();

    std::vector<Source> sources_; // recorded, not yet cut into fragments
    Vec3 centre_{0};
    std::vector<Fragment> fragments_;
    std::vector<Piece> pieces_;
    bool playing_ = false;
    bool dirty_ = false;
    float age_ = 0;
    EffectRandom rng_;
};

} // namespace ls
