/*
 * Replaces the meshes under an object with flying, fading fragments. explode() records the meshes,
 * materials and transforms and hides the renderers; update() then only advances the age. rebuild()
 * does the costly part when asked: it cuts the recorded meshes through shatter() the first time,
 * then places each fragment from its start values and the age. Each source mesh becomes one piece,
 * a mesh and material that its fragments share.
 */
#include "platform/render/mesh_explosion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registry.h"

namespace ls {

LS_COMPONENT_TYPE(MeshExplosion)

void MeshExplosion::reflect(Reflector<MeshExplosion>& r) {
    r.field("force", &MeshExplosion::force);
    r.field("upward", &MeshExplosion::upward);
    r.field("spin", &MeshExplosion::spin);
    r.field("gravity", &MeshExplosion::gravity);
    r.field("duration", &MeshExplosion::duration);
    r.field("maxFragments", &MeshExplosion::maxFragments);
}

MeshExplosion::~MeshExplosion() {
    RenderRegistry<MeshExplosion>::remove(this);
}

void MeshExplosion::onEnable() {
    RenderRegistry<MeshExplosion>::add(this);
    explode();
}

// Drops everything, so enabling the component again starts from a new explode().
void MeshExplosion::onDisable() {
    RenderRegistry<MeshExplosion>::remove(this);
    playing_ = false;
    fragments_.clear();
    pieces_.clear();
    sources_.clear();
}

void MeshExplosion::update() {
    simulate(Time::deltaTime());
}

float MeshExplosion::fade() const {
    if (!playing_) return 0;
    // Falls in a straight line: after 0.5 of 2 seconds it is 0.75. The lower limit keeps a zero
    // duration from dividing by zero.
    return glm::clamp(1 - age_ / std::max(0.01f, duration), 0.0f, 1.0f);
}

void MeshExplosion::explode() {
    // The same slot gives the same random sequence each time.
    rng_.seed(slot());
    fragments_.clear();
    pieces_.clear();
    sources_.clear();
    age_ = 0;
    auto renderers = gameObject().getComponentsInChildren<MeshRenderer>();
    for (auto* r : renderers) {
        if (!r->enabled() || !r->mesh || r->mesh->triangleCount() == 0) continue;
        // The transform is recorded now, so the fragments start where the mesh was, even if the
        // object moves before they are cut.
        sources_.push_back({r->mesh, r->drawnMaterial(), r->transform().localToWorld()});
        // The intact mesh is replaced by its fragments.
        r->setEnabled(false);
    }
    centre_ = transform().position();
    playing_ = !sources_.empty();
    dirty_ = playing_;
}

// Cuts the recorded meshes into fragments: done when they are first drawn
// or counted, so a run that draws nothing never cuts anything.
void MeshExplosion::shatter() {
    size_t triangles = 0;
    for (const Source& src : sources_)
        triangles += src.mesh->triangleCount();
    size_t cap = static_cast<size_t>(std::max(1, maxFragments));
    for (const Source& source : sources_) {
        int piece = static_cast<int>(pieces_.size());
        Piece p;
        p.mesh = std::make_shared<Mesh>();
        p.material = source.material;
        // Works on the piece's own copy, so fading leaves the renderer's material alone.
        p.material.setMode(RenderMode::Fade);
        p.baseAlpha = p.material.color.a;
        pieces_.push_back(std::move(p));
        const Mat4& m = source.world;
        const Mesh& src = *source.mesh;
        // Each renderer's share of the fragment cap, but a small part still
        // breaks into a few pieces (a cube into its faces).
        size_t tris = src.triangleCount();
        // With 1000 triangles in all and a cap of 100, a cube's 12 earn a share of 1 but get 6,
        // hence groups of 2: its faces. A part of 988 gets 98, hence groups of 11 and 90
        // fragments. Small parts can therefore push the total above the cap.
        size_t budget = std::max(std::min<size_t>(tris, 6), cap * tris / triangles);
        size_t group = (tris + budget - 1) / budget;
        for (size_t t = 0; t < src.triangleCount(); t += group) {
            Fragment f;
            f.piece = piece;
            size_t end = std::min(src.triangleCount(), t + group);
            for (size_t k = t * 3; k < end * 3; ++k)
                f.local.push_back(Vec3(m * Vec4(src.vertices[src.indices[k]].position, 1)));
            // Corners are kept relative to the fragment's centre, so that it spins about itself
            // and not about the world origin.
            Vec3 c(0);
            for (auto& v : f.local)
                c += v;
            c /= static_cast<float>(f.local.size());
            for (auto& v : f.local)
                v -= c;
            f.start = c;
            Vec3 out = c - centre_;
            float len = glm::length(out);
            // A fragment at the very centre has no outward direction and flies up.
            out = len > 1e-4f ? out / len : Vec3(0, 1, 0);
            f.velocity =
                out * force * (0.5f + rng_.next01()) + Vec3(0, upward * (0.5f + rng_.next01()), 0);
            Vec3 axis(rng_.next01() - 0.5f, rng_.next01() - 0.5f, rng_.next01() - 0.5f);
            f.spinAxis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : Vec3(0, 1, 0);
            f.spinSpeed = spin * kDeg2Rad * rng_.next01();
            fragments_.push_back(std::move(f));
        }
    }
    sources_.clear();
}

void MeshExplosion::simulate(float dt) {
    // Written as !(dt > 0) so that a NaN step is refused along with zero and negative ones.
    if (!playing_ || !(dt > 0)) return;
    age_ += dt;
    if (age_ >= duration) {
        playing_ = false;
        fragments_.clear();
        pieces_.clear();
        sources_.clear();
        return;
    }
    // Fragments fly on closed-form arcs, worked out only when drawn.
    dirty_ = true;
}

void MeshExplosion::rebuild() {
    dirty_ = false;
    // Has to come before the loops, since it creates the pieces and fragments they go through.
    if (!sources_.empty()) shatter();
    for (auto& p : pieces_) {
        p.mesh->vertices.clear();
        p.mesh->indices.clear();
    }
    const Vec3 g(0, -9.81f * gravity, 0);
    for (auto& f : fragments_) {
        Mesh& m = *pieces_[static_cast<size_t>(f.piece)].mesh;
        // Start + velocity · t + ½ g t²: with gravity 1, a fragment has dropped 4.905 units after
        // one second. Working from the age and not from the last position makes the path
        // independent of the frame rate.
        Vec3 at = f.start + f.velocity * age_ + 0.5f * g * age_ * age_;
        Quat turn = glm::angleAxis(f.spinSpeed * age_, f.spinAxis);
        for (size_t k = 0; k + 2 < f.local.size(); k += 3)
            m.addTriangle(at + turn * f.local[k], at + turn * f.local[k + 1],
                          at + turn * f.local[k + 2]);
    }
    float a = fade();
    for (auto& p : pieces_) {
        p.mesh->changed();
        // Scales the original alpha, not the current one, which would shrink faster with each
        // rebuild: a base of 0.5 at fade 0.5 gives 0.25.
        p.material.color.a = a * p.baseAlpha;
    }
}

} // namespace ls
