/*
 * Builds the shared primitive meshes in code and looks them up by name, for callers and for scene
 * fields. The round shapes come from one lathe function that turns a profile about Y, the flat
 * ones from quads. Meshes::primitive() makes a mesh on first request and keeps it, so everyone
 * asking for a name shares one object; coarser() does the same for the reduced versions. Code that
 * edits a mesh has to call changed() afterwards, since bounds and version are not updated by the
 * edits themselves.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/mesh_kit.h"

namespace ls {

namespace {
// Atomic, so meshes made on different threads still get different ids. Unlike an address, an id is
// not used again after its mesh is gone.
std::atomic<uint64_t> nextMeshId{1};
constexpr float kPi = 3.14159265358979f;
} // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

// The version goes up for an empty mesh too, so a cleared mesh also counts as changed. Bounds
// cover all vertices, whether or not an index uses them.
void Mesh::changed() {
    ++version_;
    if (vertices.empty()) {
        min_ = max_ = Vec3(0);
        return;
    }
    min_ = max_ = vertices[0].position;
    for (auto& v : vertices) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
}

SubMesh Mesh::subMesh(size_t i) const {
    const auto total = static_cast<uint32_t>(indices.size());
    // Without a list only index 0 has triangles; any other gets an empty run at the end.
    if (subMeshes.empty()) return i == 0 ? SubMesh{0, total} : SubMesh{total, 0};
    if (i >= subMeshes.size()) return {total, 0};
    SubMesh s = subMeshes[i];
    // With 36 indices, a run of 12 from 30 becomes 6 from 30, and a run from 40 becomes 0 from 36.
    // Clamping the start first keeps the subtraction below from wrapping round.
    s.firstIndex = std::min(s.firstIndex, total);
    s.indexCount = std::min(s.indexCount, total - s.firstIndex);
    return s;
}

// Leaves bounds and version alone, so many triangles can be added before one call to changed().
void Mesh::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // A triangle without area has no direction to normalise; it gets an upward normal instead of a
    // division by zero.
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

namespace {

// Adds a quad a b c d (counter-clockwise seen from the side its normal faces).
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Four vertices of its own per quad, so that neighbouring faces keep separate normals and hard
    // edges. The two triangles share the diagonal a–c.
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (Vec3 p : {a, b, c, d})
        m.vertices.push_back({p, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshPtr makeCube() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            Vec3 n(0);
            n[axis] = static_cast<float>(sign);
            Vec3 u(0), v(0);
            // Taking the next two axes in cyclic order makes u × v point along +axis: for axis 0,
            // Y × Z = X.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            // Swapping u and v turns the winding round, so the negative faces also look outwards.
            if (sign < 0) std::swap(u, v);
            Vec3 c = n * h;
            addQuad(*m, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h,
                    n);
        }
    return m;
}

// A surface of revolution about Y: `profile(t)` gives (radius, y) for t in
// 0…1 from the bottom pole to the top; normals from `normalAt`.
MeshPtr makeLathe(int segments, int rings, const std::function<Vec2(float)>& profile,
                  const std::function<Vec2(float)>& normalAt) {
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / static_cast<float>(rings);
        Vec2 p = profile(t), n = normalAt(t);
        // One vertex more than there are segments: the last repeats the first position, so the
        // index code needs no wrap-around. 24 segments and 16 rings give 25 × 17 = 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float ca = std::cos(a), sa = std::sin(a);
            m->vertices.push_back(
                {{p.x * ca, p.y, p.x * sa}, glm::normalize(Vec3(n.x * ca, n.y, n.x * sa))});
        }
    }
    auto idx = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The corners of one patch: a and b on the lower ring, d and c above them. The order
            // a, c, b and a, d, c faces outwards. Where the profile has radius 0, one triangle of
            // the patch has no area.
            uint32_t a = idx(r, s), b = idx(r, s + 1), c = idx(r + 1, s + 1), d = idx(r + 1, s);
            // Going round with increasing angle runs from +X towards +Z.
            m->indices.insert(m->indices.end(), {a, c, b, a, d, c});
        }
    return m;
}

MeshPtr makeSphereAt(int segments, int rings) {
    return makeLathe(
        segments, rings,
        [](float t) {
            // The angle runs from −90° at the bottom over 0 at the equator to +90° at the top.
            float a = kPi * (t - 0.5f);
            return Vec2(0.5f * std::cos(a), 0.5f * std::sin(a));
        },
        [](float t) {
            float a = kPi * (t - 0.5f);
            return Vec2(std::cos(a), std::sin(a));
        });
}

MeshPtr makeSphere() {
    return makeSphereAt(24, 16);
}

MeshPtr makeCapsuleAt(int segments, int rings) {
    // Hemisphere, straight part, hemisphere: 1/4, 1/2, 1/4 of the profile.
    auto arc = [](float t) { // 0…1 along the whole height
        // The angle of the surface normal: t = 0 gives −90°, t = 0.125 gives −45°, and the
        // straight part stays at 0, pointing sideways.
        if (t < 0.25f) return -kPi / 2 + (t / 0.25f) * kPi / 2;
        if (t > 0.75f) return (t - 0.75f) / 0.25f * kPi / 2;
        return 0.0f;
    };
    return makeLathe(
        segments, rings,
        [arc](float t) {
            float a = arc(t);
            // The lower hemisphere is centred at y = −0.5 and the upper at +0.5, so the ends lie
            // at −1 and +1.
            if (t < 0.25f) return Vec2(0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a));
            if (t > 0.75f) return Vec2(0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
            // Meets both hemispheres without a gap: y is −0.5 at t = 0.25 and +0.5 at t = 0.75.
            return Vec2(0.5f, -0.5f + (t - 0.25f) / 0.5f);
        },
        [arc](float t) {
            float a = arc(t);
            return Vec2(std::cos(a), std::sin(a));
        });
}

MeshPtr makeCapsule() {
    return makeCapsuleAt(20, 18);
}

MeshPtr makeCylinderAt(int seg) {
    // The side needs just two rings, as it is straight; the lathe leaves both ends open.
    auto m = makeLathe(
        seg, 1, [](float t) { return Vec2(0.5f, -1 + 2 * t); }, [](float) { return Vec2(1, 0); });
    for (int side = -1; side <= 1; side += 2) {
        // Serves both as the cap's normal and, because the half height is 1, as its centre. The
        // rim vertices are repeated with this normal so that the edge stays sharp.
        Vec3 n(0, static_cast<float>(side), 0);
        auto centre = static_cast<uint32_t>(m->vertices.size());
        m->vertices.push_back({n, n});
        for (int s = 0; s <= seg; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / seg;
            m->vertices.push_back({{0.5f * std::cos(a), n.y, 0.5f * std::sin(a)}, n});
        }
        // The angle runs from +X to +Z, which seen from above is clockwise, so the top cap takes
        // its rim vertices in reverse.
        for (int s = 0; s < seg; ++s) {
            uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
            if (side > 0)
                m->indices.insert(m->indices.end(), {centre, b, a});
            else
                m->indices.insert(m->indices.end(), {centre, a, b});
        }
    }
    return m;
}

MeshPtr makeCylinder() {
    return makeCylinderAt(24);
}

// Coarser versions of the round primitives for objects shown small: the
// same outline at that size in a third (middle) or a sixth (far) of the
// triangles. The capsule keeps an even ring count so its straight part
// starts on a ring.
MeshPtr makeMiddleSphere() {
    return makeSphereAt(14, 10);
}
// With 12 rings the straight part starts at ring 3, as 3/12 = 0.25; with the 8 of the far version,
// at ring 2.
MeshPtr makeMiddleCapsule() {
    return makeCapsuleAt(12, 12);
}
MeshPtr makeMiddleCylinder() {
    return makeCylinderAt(16);
}
MeshPtr makeFarSphere() {
    return makeSphereAt(10, 6);
}
MeshPtr makeFarCapsule() {
    return makeCapsuleAt(8, 8);
}
MeshPtr makeFarCylinder() {
    return makeCylinderAt(10);
}

MeshPtr makePlane() {
    auto m = std::make_shared<Mesh>();
    addQuad(*m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return m;
}

MeshPtr makeQuad() {
    auto m = std::make_shared<Mesh>();
    addQuad(*m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

const std::map<std::string, MeshPtr (*)()>& makers() {
    static const std::map<std::string, MeshPtr (*)()> m = {
        {"cube", makeCube},         {"sphere", makeSphere}, {"capsule", makeCapsule},
        {"cylinder", makeCylinder}, {"plane", makePlane},   {"quad", makeQuad}};
    return m;
}

} // namespace

namespace Meshes {

// The built-in makers come first, so a MeshKit mesh cannot replace one of their names. A null
// result is not cached, and an unknown name is tried again on each call.
MeshPtr primitive(const std::string& name) {
    static std::map<std::string, MeshPtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto mk = makers().find(name);
    MeshPtr m;
    if (mk != makers().end()) {
        m = mk->second();
        m->name = name;
        // The makers only fill in vertices and indices; this works out the bounds.
        m->changed();
    } else {
        m = MeshKit::make(name, Detail::Full);
    }
    if (!m) return nullptr;
    return cache[name] = m;
}

// The returned reference stays valid: `none` is static, and map entries keep their place when the
// map grows.
const MeshPtr& coarser(const Mesh& mesh, Detail detail) {
    using Maker = MeshPtr (*)();
    struct Twins {
        Maker middle, far;
    };
    static const std::map<std::string, Twins> makers = {
        {"sphere", {makeMiddleSphere, makeFarSphere}},
        {"capsule", {makeMiddleCapsule, makeFarCapsule}},
        {"cylinder", {makeMiddleCylinder, makeFarCylinder}}};
    static const MeshPtr none;
    if (detail == Detail::Full) return none;
    // True for every name outside the table above, cube and plane included; MeshKit then decides
    // whether there is a twin, and may return null.
    bool kit = makers.find(mesh.name) == makers.end();
    static std::unordered_map<const Mesh*, std::pair<MeshPtr, MeshPtr>> cache;
    // `made` is true only on a mesh's first visit, so a mesh without twins is remembered as a null
    // pair and not examined again.
    auto [it, made] = cache.try_emplace(&mesh);
    auto mk = makers.find(mesh.name);
    // Only the shared primitives have twins: a generated mesh that happens
    // to share a name keeps its own triangles.
    if (made && kit && primitive(mesh.name).get() == &mesh) {
        it->second = {MeshKit::make(mesh.name, Detail::Middle),
                      MeshKit::make(mesh.name, Detail::Far)};
        if (it->second.first) it->second.first->name += " (middle)";
        if (it->second.second) it->second.second->name += " (far)";
    } else if (made && mk != makers.end() && primitive(mesh.name).get() == &mesh) {
        auto twin = [&](Maker make, const char* suffix) {
            MeshPtr m = make();
            m->name = mesh.name + suffix;
            m->changed();
            return m;
        };
        it->second = {twin(mk->second.middle, " (middle)"), twin(mk->second.far, " (far)")};
    }
    return detail == Detail::Middle ? it->second.first : it->second.second;
}

MeshPtr get(const std::string& name) {
    if (auto m = primitive(name)) return m;
    static std::set<std::string> reported;
    // insert() reports whether the name is new, which limits the error to one line per name.
    if (reported.insert(name).second) Log::error("meshes: unknown mesh '" + name + "'");
    return primitive("cube");
}

const std::vector<std::string>& primitiveNames() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v = {"cube", "sphere", "capsule", "cylinder", "plane", "quad"};
        for (auto& k : MeshKit::names())
            v.push_back(k);
        return v;
    }();
    return n;
}

} // namespace Meshes

// Returns the error text, empty on success. A value that is not a string leaves `v` as it was,
// while an unknown name sets the cube.
std::string FieldTraits<MeshPtr>::load(MeshPtr& v, const Json& j, FieldLoad&) {
    if (!j.is_string()) return std::string("expected a mesh name, got ") + j.type_name();
    std::string n = j.get<std::string>();
    v = Meshes::primitive(n);
    if (!v) {
        v = Meshes::primitive("cube");
        std::string all;
        for (auto& p : Meshes::primitiveNames())
            all += (all.empty() ? "" : ", ") + p;
        return "unknown mesh '" + n + "' (one of " + all + ")";
    }
    return {};
}

Json FieldTraits<MeshPtr>::save(const MeshPtr& v) {
    if (!v) return nullptr;
    return v->name;
}

} // namespace ls
