/*
 * Builds one sphere mesh for each pattern and gives the shared copy to the renderer on awake. Each
 * triangle goes to the base or the pattern list according to onPattern at its centre, so the drawn
 * edges follow triangle borders. The base indices are stored first and the pattern indices after
 * them, and the two sub-mesh ranges rely on that order.
 */
#include "bonus/BallPattern.h"

#include <array>
#include <cmath>

#include "platform/render/mesh_renderer.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(BallPattern)

void BallPattern::reflect(Reflector<BallPattern>& r) {
    r.field("pattern", &BallPattern::pattern, {"football", "basketball"});
}

void BallPattern::awake() {
    if (auto* r = getComponent<MeshRenderer>()) r->mesh = mesh(pattern);
}

namespace ball_pattern {

// The twelve vertices of an icosahedron: the centres of a football's
// pentagons.
const std::array<Vec3, 12>& pentagonCentres() {
    // Computed on the first call and then reused. Normalizing lets onPattern compare plain dot
    // products with a cosine.
    static const std::array<Vec3, 12> c = [] {
        const float g = (1 + std::sqrt(5.0f)) / 2;
        std::array<Vec3, 12> v = {Vec3(-1, g, 0), Vec3(1, g, 0), Vec3(-1, -g, 0), Vec3(1, -g, 0),
                                  Vec3(0, -1, g), Vec3(0, 1, g), Vec3(0, -1, -g), Vec3(0, 1, -g),
                                  Vec3(g, 0, -1), Vec3(g, 0, 1), Vec3(-g, 0, -1), Vec3(-g, 0, 1)};
        for (auto& p : v)
            p = glm::normalize(p);
        return v;
    }();
    return c;
}

MeshPtr build(BallPattern::Kind kind) {
    constexpr int kSegments = 96, kRings = 64;
    constexpr float kPi = 3.14159265358979f;
    auto m = std::make_shared<Mesh>();
    m->name = kind == BallPattern::Kind::football ? "football" : "basketball";
    for (int r = 0; r <= kRings; ++r) {
        float theta = kPi * static_cast<float>(r) / kRings; // from the bottom pole
        // Column 96 repeats the positions of column 0, so at(r, s + 1) needs no wrap-around.
        for (int s = 0; s <= kSegments; ++s) {
            float phi = 2 * kPi * static_cast<float>(s) / kSegments;
            Vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta),
                   std::sin(theta) * std::sin(phi));
            m->vertices.push_back({n * 0.5f, n});
        }
    }
    std::vector<uint32_t> base, pattern;
    // A row holds 97 vertices, so at(1, 0) is 97.
    auto at = [](int r, int s) { return static_cast<uint32_t>(r * (kSegments + 1) + s); };
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        // Normalizing the sum gives the centre's direction without dividing by three first.
        Vec3 centre = glm::normalize(m->vertices[a].position + m->vertices[b].position +
                                     m->vertices[c].position);
        auto& list = BallPattern::onPattern(kind, centre) ? pattern : base;
        list.insert(list.end(), {a, b, c});
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // Wound outward, as the primitives are.
            if (r > 0) add(at(r, s), at(r + 1, s), at(r, s + 1));
            // Rows 0 and 64 each collapse to a pole, so the quads touching them keep one triangle;
            // the other would have no area.
            if (r < kRings - 1) add(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
    m->indices = base;
    m->indices.insert(m->indices.end(), pattern.begin(), pattern.end());
    m->subMeshes = {{0, static_cast<uint32_t>(base.size())},
                    {static_cast<uint32_t>(base.size()), static_cast<uint32_t>(pattern.size())}};
    m->changed();
    return m;
}

} // namespace ball_pattern

// `n` must have length 1, since the limits below are compared with its dot product and components
// directly.
bool BallPattern::onPattern(Kind kind, Vec3 n) {
    if (kind == Kind::football) {
        // A pentagon covers about 20° around each icosahedron vertex.
        for (const Vec3& c : ball_pattern::pentagonCentres())
            if (glm::dot(n, c) > 0.94f) return true;
        return false;
    }
    // Two seams around the ball and two curved ones across its sides.
    const float w = 0.03f;
    // The curved seams cover |z| from 0.696 to 0.744, as 0.03 * 0.8 is 0.024.
    return std::abs(n.x) < w || std::abs(n.y) < w || std::abs(std::abs(n.z) - 0.72f) < w * 0.8f;
}

MeshPtr BallPattern::mesh(Kind kind) {
    // Both meshes are built on the first call, whichever kind is asked for. All balls of a kind
    // share one, so editing it changes them all.
    static MeshPtr football = ball_pattern::build(Kind::football);
    static MeshPtr basketball = ball_pattern::build(Kind::basketball);
    return kind == Kind::football ? football : basketball;
}

} // namespace game
