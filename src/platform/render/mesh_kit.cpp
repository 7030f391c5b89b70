/*
 * Builds a catalogue of ready-made meshes by name: make finds a maker function in a table, runs it
 * at the requested detail and returns a new shared mesh. The makers feed profiles, outlines and
 * paths to a few general builders that emit vertices and triangles wound counter-clockwise as seen
 * from outside. They then shade the result with vertex tints and join parts with append, which
 * also splits a model into submeshes, called slots here. Order matters throughout: shading touches
 * just the vertices present at that moment, and a part appended without a new slot lands in the
 * slot opened last.
 */
#include "platform/render/mesh_kit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace ls::MeshKit {

namespace {

constexpr float kPi = 3.14159265358979f;

// Clamping before the scaling lets callers pass factors above 1: they saturate at 255 instead of
// wrapping round in the byte.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Tints compound: the new colour scales what is already stored, so a gradient laid over a tint
// keeps both. Each pass rounds back to bytes, so many passes lose a little precision.
void multiply(Vertex& v, Color c) {
    v.tint[0] = toByte(v.tint[0] / 255.0f * c.r);
    v.tint[1] = toByte(v.tint[1] / 255.0f * c.g);
    v.tint[2] = toByte(v.tint[2] / 255.0f * c.b);
    v.tint[3] = toByte(v.tint[3] / 255.0f * c.a);
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

uint32_t at(size_t i) {
    return static_cast<uint32_t>(i);
}

// The normal is taken as given and not derived from the corners, so the caller must list them
// counter-clockwise as seen from the side the normal points to. The quad is split along a–c.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    auto base = at(m.vertices.size());
    for (Vec3 p : {a, b, c, d})
        m.vertices.push_back({p, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Steps round a rounded box's edges: none on the far twin.
int rounding(Meshes::Detail d) {
    // The result is the `rounding` argument of roundedBox: 2 gives two steps round an edge, 1 a
    // single chamfer, 0 plain faces.
    return d == Meshes::Detail::Full ? 2 : d == Meshes::Detail::Middle ? 1 : 0;
}

// Segments for a detail: the far twin keeps a third of the round steps.
int steps(int full, Meshes::Detail d, int least = 5) {
    float f = d == Meshes::Detail::Full ? 1.0f : d == Meshes::Detail::Middle ? 0.55f : 0.33f;
    // The floor keeps round shapes from collapsing, and it can also raise the full detail. With
    // the default of 5, 28 steps become 28, 15 and 9 across the three details, while 4 steps
    // become 5 at each of them.
    return std::max(least, static_cast<int>(std::lround(static_cast<float>(full) * f)));
}

Mat4 place(Vec3 pos, Vec3 scale = Vec3(1), Vec3 eulerDeg = Vec3(0)) {
    // Read from the right: scale first, then rotate, then move. The scale therefore acts along the
    // part's own axes before it is turned, and the position is not scaled.
    return glm::translate(Mat4(1), pos) * glm::mat4_cast(quatFromEuler(eulerDeg)) *
           glm::scale(Mat4(1), scale);
}

// An ellipse arc in the profile plane, from `a0` to `a1` radians about `c`.
void arc(std::vector<Vec2>& p, Vec2 c, Vec2 r, float a0, float a1, int n) {
    // Both ends are included, so n steps append n + 1 points; n must be at least 1 or the division
    // is zero by zero. Points go after those already in the profile, which lets callers chain arcs
    // with straight runs.
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        p.push_back(c + Vec2(std::cos(a) * r.x, std::sin(a) * r.y));
    }
}

} // namespace

void tint(Mesh& m, Color c, size_t first) {
    // Starting at `first` lets a caller colour just the part it has added, by noting the vertex
    // count beforehand.
    for (size_t i = first; i < m.vertices.size(); ++i)
        multiply(m.vertices[i], c);
}

void gradient(Mesh& m, Color bottom, Color top, size_t first) {
    if (first >= m.vertices.size()) return;
    // The height range is measured over the shaded vertices alone, so the two end colours land
    // exactly on the lowest and highest of them, whatever else the mesh holds.
    float lo = m.vertices[first].position.y, hi = lo;
    for (size_t i = first; i < m.vertices.size(); ++i) {
        lo = std::min(lo, m.vertices[i].position.y);
        hi = std::max(hi, m.vertices[i].position.y);
    }
    // A flat part has no height; the tiny floor avoids dividing by zero and gives it the bottom
    // colour throughout.
    float span = std::max(hi - lo, 1e-6f);
    for (size_t i = first; i < m.vertices.size(); ++i)
        multiply(m.vertices[i], mix(bottom, top, (m.vertices[i].position.y - lo) / span));
}

void append(Mesh& into, const Mesh& part, const Mat4& m, bool newSubMesh) {
    // A mesh without a submesh list counts as one piece. Before a second slot can be opened, the
    // triangles already there must be recorded as slot 0, or they would belong to no slot.
    if (newSubMesh && into.subMeshes.empty() && !into.indices.empty())
        into.subMeshes.push_back({0, at(into.indices.size())});
    auto base = at(into.vertices.size());
    // Normals need the inverse transpose to stay perpendicular to the surface under uneven
    // scaling. The placement must therefore not flatten any axis to zero, as such a matrix has no
    // inverse.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // Whole vertices are copied, so a part keeps the tints it was given before joining. `part`
    // must be a different mesh from `into`, since growing the vector would invalidate this loop.
    for (const Vertex& v : part.vertices) {
        Vertex w = v;
        w.position = Vec3(m * Vec4(v.position, 1));
        w.normal = glm::normalize(nm * v.normal);
        into.vertices.push_back(w);
    }
    auto first = at(into.indices.size());
    // A mirroring placement turns the triangles inside out: swap two corners.
    bool flip = glm::determinant(glm::mat3(m)) < 0;
    // Only the part's vertices and indices are read. Any slots of its own are merged into the one
    // it lands in, so a part with several slots has to be built up directly in the target.
    for (size_t i = 0; i < part.indices.size(); i += 3) {
        uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        if (flip) std::swap(b, c);
        into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
    }
    // Slots are contiguous index ranges, so a part without a new slot can only extend the last
    // one. If no slots exist yet nothing is recorded, and the mesh stays a single piece.
    auto count = at(into.indices.size()) - first;
    if (newSubMesh)
        into.subMeshes.push_back({first, count});
    else if (!into.subMeshes.empty())
        into.subMeshes.back().indexCount += count;
}

Mesh lathe(const std::vector<Vec2>& profile, int segments, float sweep) {
    Mesh m;
    const size_t n = profile.size();
    // A profile is a list of (radius, height) points spun about the Y axis. It has to run upwards
    // along the outside: the edge normal is the direction turned to its right, so going up at
    // radius 0.5 faces outwards, and a reversed profile would come out inside out.
    if (n < 2) return m;
    // Smooth normals along the profile; a repeated point is a crease.
    std::vector<Vec2> normals(n, Vec2(1, 0));
    auto edge = [&](size_t i) { // outward normal of profile segment i → i+1
        Vec2 t = profile[i + 1] - profile[i];
        return glm::normalize(Vec2(t.y, -t.x));
    };
    for (size_t i = 0; i < n; ++i) {
        Vec2 s(0);
        // Each point averages the normals of its two neighbouring segments. Zero-length segments
        // are left out because normalizing them would give NaN, and that is what makes a crease:
        // the first of two equal points sees just the segment before, the second just the one
        // after.
        if (i > 0 && glm::length(profile[i] - profile[i - 1]) > 1e-6f) s += edge(i - 1);
        if (i + 1 < n && glm::length(profile[i + 1] - profile[i]) > 1e-6f) s += edge(i);
        if (glm::length(s) > 1e-6f) normals[i] = glm::normalize(s);
    }
    // Each ring has segments + 1 vertices, the last one repeating the first position on a full
    // turn. Triangles can then use s + 1 without wrapping, and idx relies on this row width.
    for (size_t r = 0; r < n; ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = sweep * static_cast<float>(s) / static_cast<float>(segments);
            float ca = std::cos(a), sa = std::sin(a);
            Vec2 p = profile[r], q = normals[r];
            m.vertices.push_back({{p.x * ca, p.y, p.x * sa}, {q.x * ca, q.y, q.x * sa}});
        }
    auto idx = [&](size_t r, int s) { return at(r * static_cast<size_t>(segments + 1)) + at(s); };
    for (size_t r = 0; r + 1 < n; ++r) {
        // The two rings of a crease lie on top of each other; joining them would only add
        // triangles without area.
        if (glm::length(profile[r + 1] - profile[r]) < 1e-6f) continue;
        for (int s = 0; s < segments; ++s) {
            uint32_t a = idx(r, s), b = idx(r, s + 1), c = idx(r + 1, s + 1), d = idx(r + 1, s);
            m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
        }
    }
    // Despite its name, `loop` also covers partial sweeps. A closed profile has no open ends, and
    // a wedge would get a fan that fits no hole, so neither is capped.
    bool loop = glm::length(profile.front() - profile.back()) < 1e-6f || sweep < 2 * kPi - 1e-3f;
    for (int end = 0; end < 2 && !loop; ++end) {
        Vec2 p = end ? profile.back() : profile.front();
        // An end on the axis leaves no hole. The tolerance is needed because an arc ending at a
        // quarter turn gives a cosine that is nearly, but not exactly, zero.
        if (p.x <= 1e-6f) continue;
        Vec3 nrm(0, end ? 1.0f : -1.0f, 0);
        auto centre = at(m.vertices.size());
        m.vertices.push_back({{0, p.y, 0}, nrm});
        // The rim is duplicated instead of sharing the wall's vertices, so the cap has its own
        // flat normal and the edge stays sharp. A cap takes 3 × segments indices, and the cap at
        // the profile's end comes last in the list, which bottle depends on.
        for (int s = 0; s <= segments; ++s) {
            float a = sweep * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back({{p.x * std::cos(a), p.y, p.x * std::sin(a)}, nrm});
        }
        for (int s = 0; s < segments; ++s) {
            uint32_t a = centre + 1 + at(s), b = a + 1;
            if (end)
                m.indices.insert(m.indices.end(), {centre, b, a});
            else
                m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
    return m;
}

Mesh extrude(const std::vector<Vec2>& outline, float height, float bevel) {
    Mesh m;
    const size_t n = outline.size();
    // The outline lies in (x, z) and the solid rises from y = 0 to `height`. Neighbouring points
    // must differ, since each edge is normalized, and a repeated closing point must be left out,
    // because the last edge wraps to the first point.
    if (n < 3) return m;
    Vec2 c(0);
    for (Vec2 p : outline)
        c += p;
    // The average of the corners is the hub of both end fans, so the outline must be visible in
    // full from that point; a deeply notched shape would get overlapping triangles.
    c /= static_cast<float>(n);
    // Outward edge normals in (x, z); counter-clockwise in (x, z) means the
    // outside is to the right of each edge.
    std::vector<Vec2> en(n), vn(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 t = outline[(i + 1) % n] - outline[i];
        en[i] = glm::normalize(Vec2(t.y, -t.x));
    }
    for (size_t i = 0; i < n; ++i)
        vn[i] = glm::normalize(en[i] + en[(i + n - 1) % n]);
    std::vector<Vec2> inset(n);
    // Dividing by the cosine between corner and edge normal moves both adjoining edges inwards by
    // exactly `bevel`. At a square corner the cosine is 0.707, so the corner itself moves 1.41 ×
    // bevel. The floor of 0.3 limits very sharp corners to about 3.3 × bevel, where they would
    // otherwise shoot across the shape.
    for (size_t i = 0; i < n; ++i)
        inset[i] = outline[i] - vn[i] * bevel / std::max(glm::dot(vn[i], en[i]), 0.3f);
    // The wall stops short of the top by the bevel, and the sloping strip climbs the rest. A bevel
    // larger than the height leaves no wall, not a negative one.
    float side = std::max(height - bevel, 0.0f);
    auto v3 = [](Vec2 p, float y) { return Vec3(p.x, y, p.y); };
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        // Round outlines shade smooth, corners stay sharp.
        Vec2 ni = glm::dot(en[i], en[(i + n - 1) % n]) > 0.8f ? vn[i] : en[i];
        // The 0.8 threshold is a turn of about 37 degrees. Both edges at a corner make the same
        // test, so they agree on one shared normal or each keep their own.
        Vec2 nj = glm::dot(en[i], en[j]) > 0.8f ? vn[j] : en[i];
        auto base = at(m.vertices.size());
        m.vertices.push_back({v3(outline[i], 0), v3(ni, 0)});
        m.vertices.push_back({v3(outline[j], 0), v3(nj, 0)});
        m.vertices.push_back({v3(outline[j], side), v3(nj, 0)});
        m.vertices.push_back({v3(outline[i], side), v3(ni, 0)});
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        if (bevel > 0) {
            // The bevel strip has vertices of its own, with the wall normal tilted halfway up, so
            // it catches light as a separate facet.
            Vec3 bi = glm::normalize(v3(ni, 0) + Vec3(0, 1, 0));
            Vec3 bj = glm::normalize(v3(nj, 0) + Vec3(0, 1, 0));
            base = at(m.vertices.size());
            m.vertices.push_back({v3(outline[i], side), bi});
            m.vertices.push_back({v3(outline[j], side), bj});
            m.vertices.push_back({v3(inset[j], height), bj});
            m.vertices.push_back({v3(inset[i], height), bi});
            m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
    for (int top = 0; top < 2; ++top) {
        // The bottom uses the full outline and the top the inset one, matching where the wall and
        // the bevel end.
        const auto& ring = top ? inset : outline;
        float y = top ? height : 0;
        Vec3 nrm(0, top ? 1.0f : -1.0f, 0);
        auto centre = at(m.vertices.size());
        m.vertices.push_back({v3(c, y), nrm});
        for (Vec2 p : ring)
            m.vertices.push_back({v3(p, y), nrm});
        for (size_t i = 0; i < n; ++i) {
            uint32_t a = centre + 1 + at(i), b = centre + 1 + at((i + 1) % n);
            if (top)
                m.indices.insert(m.indices.end(), {centre, b, a});
            else
                m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
    return m;
}

Mesh roundedBox(Vec3 size, float radius, int rounding) {
    Mesh m;
    Vec3 h = size * 0.5f;
    // A radius above half the shortest side would turn the inner box inside out, so it is limited
    // to that. The surface is then the points at distance r from the inner box.
    float r = std::min({radius, h.x, h.y, h.z});
    Vec3 inner = h - Vec3(r);
    // Grid lines of a face: the flat part and two steps round each edge.
    auto lines = [&](int axis) {
        // 0.414 is the tangent of 22.5 degrees: a grid line that far beyond the flat part is
        // projected to halfway between the face and the 45 degree line of the edge, which spaces
        // the two steps evenly.
        float e = h[axis], i = inner[axis], k = r * 0.414f;
        if (rounding <= 0 || r <= 0) return std::vector<float>{-e, e};
        if (rounding == 1) return std::vector<float>{-e, -i, i, e};
        return std::vector<float>{-e, -i - k, -i, i, i + k, e};
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // The two axes follow in cyclic order, so u × v points along +axis. Swapping them for
            // the negative face turns the product round, and one index order serves all six faces.
            int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            if (sign < 0) std::swap(ua, va);
            auto us = lines(ua), vs = lines(va);
            auto base = at(m.vertices.size());
            for (float v : vs)
                for (float u : us) {
                    Vec3 q(0);
                    q[axis] = h[axis] * static_cast<float>(sign);
                    q[ua] = u;
                    q[va] = v;
                    // The grid point on the sharp box is pulled to the nearest point of the inner
                    // box and pushed out again by r. On a flat area that changes nothing; near
                    // edges and corners it gives the rounding and the normal together. Adjoining
                    // faces compute the same positions and normals along their border, so no seam
                    // shows.
                    Vec3 c = glm::clamp(q, -inner, inner);
                    Vec3 d = q - c;
                    Vec3 nrm = glm::length(d) > 1e-7f ? glm::normalize(d) : Vec3(0);
                    // With a radius of zero there is no offset to take a direction from, so the
                    // face's own axis serves as normal and the box keeps hard edges.
                    if (glm::length(d) <= 1e-7f) nrm[axis] = static_cast<float>(sign);
                    m.vertices.push_back({c + nrm * r, nrm});
                }
            auto w = at(us.size());
            for (uint32_t j = 0; j + 1 < at(vs.size()); ++j)
                for (uint32_t i = 0; i + 1 < w; ++i) {
                    uint32_t a = base + j * w + i, b = a + 1, c = a + w + 1, d = a + w;
                    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
                }
        }
    return m;
}

Mesh tube(const std::vector<Vec3>& path, float radius, int segments, Vec2 taper) {
    Mesh m;
    const size_t n = path.size();
    if (n < 2) return m;
    std::vector<Vec3> tangents(n);
    // The direction at each point runs from the previous to the next one, and at the ends to the
    // single neighbour. Those points must not coincide, or the normalization has nothing to work
    // on.
    for (size_t i = 0; i < n; ++i)
        tangents[i] = glm::normalize(path[std::min(i + 1, n - 1)] - path[i > 0 ? i - 1 : 0]);
    // Parallel transport keeps the rings from twisting along the curve.
    Vec3 up = std::abs(tangents[0].y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    Vec3 nrm = glm::normalize(glm::cross(glm::cross(tangents[0], up), tangents[0]));
    for (size_t i = 0; i < n; ++i) {
        Vec3 t = tangents[i];
        // The previous ring's normal, with its part along the new direction removed, becomes this
        // ring's start. `nrm` carries over from one pass to the next, so the rings must be built
        // in order.
        nrm = glm::normalize(nrm - t * glm::dot(nrm, t));
        Vec3 b = glm::cross(t, nrm);
        float f = static_cast<float>(i) / static_cast<float>(n - 1);
        // `taper` holds radius factors for the start and the end. The blend goes by point number,
        // not by length, so unevenly spaced points taper unevenly.
        float rad = radius * (taper.x + (taper.y - taper.x) * f);
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 dir = nrm * std::cos(a) + b * std::sin(a);
            m.vertices.push_back({path[i] + dir * rad, dir});
        }
    }
    auto w = at(segments + 1);
    for (uint32_t i = 0; i + 1 < at(n); ++i)
        for (uint32_t s = 0; s < at(segments); ++s) {
            uint32_t a = i * w + s, b = a + 1, c = a + w + 1, d = a + w;
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
    for (int end = 0; end < 2; ++end) {
        size_t ring = end ? n - 1 : 0;
        Vec3 cn = end ? tangents[ring] : -tangents[ring];
        auto centre = at(m.vertices.size());
        m.vertices.push_back({path[ring], cn});
        // The end ring's positions are copied with the cap's flat normal. This has to follow the
        // wall, whose vertices are indexed from zero by ring and step.
        for (uint32_t s = 0; s <= at(segments); ++s)
            m.vertices.push_back({m.vertices[ring * w + s].position, cn});
        for (uint32_t s = 0; s < at(segments); ++s) {
            uint32_t a = centre + 1 + s, b = a + 1;
            if (end)
                m.indices.insert(m.indices.end(), {centre, a, b});
            else
                m.indices.insert(m.indices.end(), {centre, b, a});
        }
    }
    return m;
}

Mesh lumpySphere(int segments, int rings, float lumps, unsigned seed) {
    // A few seeded waves over the directions: smooth, repeatable lumps.
    Vec3 waves[4];
    float phase[4];
    unsigned s = seed * 2654435761u + 1;
    auto rnd = [&] {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a value from 0 up to, but not including, 1, and a
        // float holds 24 bits exactly.
        return static_cast<float>(s >> 8) / 16777216.0f;
    };
    for (int k = 0; k < 4; ++k) {
        waves[k] = glm::normalize(Vec3(rnd() - 0.5f, rnd() - 0.5f, rnd() - 0.5f) + Vec3(1e-3f)) *
                   (3.0f + 2.0f * rnd());
        phase[k] = rnd() * 2 * kPi;
    }
    auto radius = [&](Vec3 d) {
        float sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += std::sin(glm::dot(d, waves[k]) + phase[k]);
        // The four sines average to between -1 and 1, so dividing by 1 + lumps keeps the shape
        // inside radius 0.5. With lumps at 0.35 the radius runs from about 0.24 to 0.5. `lumps`
        // must stay below 1, or the radius can reach zero.
        return 0.5f * (1 + lumps * sum * 0.25f) / (1 + lumps);
    };
    auto point = [&](float u, float v) {
        float th = kPi * (v - 0.5f), ph = 2 * kPi * u;
        Vec3 d(std::cos(th) * std::cos(ph), std::sin(th), std::cos(th) * std::sin(ph));
        return d * radius(d);
    };
    Mesh m;
    float du = 0.5f / static_cast<float>(segments), dv = 0.5f / static_cast<float>(rings);
    for (int r = 0; r <= rings; ++r)
        for (int q = 0; q <= segments; ++q) {
            float u = static_cast<float>(q) / static_cast<float>(segments);
            float v = static_cast<float>(r) / static_cast<float>(rings);
            Vec3 p = point(u, v);
            // The normal from the neighbouring surface points, clamped off the poles.
            float vc = std::clamp(v, dv, 1 - dv);
            Vec3 n = glm::cross(point(u, vc + dv) - point(u, vc - dv),
                                point(u + du, vc) - point(u - du, vc));
            n = glm::length(n) > 1e-9f ? glm::normalize(n) : glm::normalize(p);
            if (glm::dot(n, p) < 0) n = -n;
            // All vertices of a pole ring share one position. Giving them the same outward
            // direction avoids a pinched, star-like highlight there.
            if (r == 0 || r == rings) n = glm::normalize(p);
            m.vertices.push_back({p, n});
        }
    auto w = at(segments + 1);
    for (uint32_t r = 0; r < at(rings); ++r)
        for (uint32_t q = 0; q < at(segments); ++q) {
            uint32_t a = r * w + q, b = a + 1, c = a + w + 1, d = a + w;
            m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
        }
    return m;
}

namespace {

using Detail = Meshes::Detail;
using Maker = std::function<Mesh(Detail)>;

Mesh sphere(int seg, Detail d) {
    std::vector<Vec2> p;
    // The half circle runs from the bottom pole to the top pole, the direction lathe needs. Half
    // as many steps go up as round, subject to the minimum in steps.
    arc(p, Vec2(0), Vec2(0.5f), -kPi / 2, kPi / 2, steps(seg / 2, d));
    return lathe(p, steps(seg, d));
}

// Flat floors of 10×10 like the plane, in tiles whose shade varies and a
// darker grout between them, fading darker towards the rim.
Mesh tiles(int count, float grout, bool boards) {
    Mesh m;
    float size = 10.0f / static_cast<float>(count);
    // One quad just below the tiles shows through the gaps as grout. It is tinted before any tile
    // exists, so the darker colour stays on it alone.
    addQuad(m, {-5, -0.01f, -5}, {-5, -0.01f, 5}, {5, -0.01f, 5}, {5, -0.01f, -5}, {0, 1, 0});
    tint(m, Color(0.78f, 0.76f, 0.74f));
    int rows = boards ? 1 : count;
    float depth = boards ? 10.0f : size;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < rows; ++j) {
            // The grout is taken off both sides of each tile, so the visible gap is twice as wide:
            // with 10 tiles and 0.04 a tile is 0.92 wide and the gap 0.08.
            float x0 = -5 + size * static_cast<float>(i) + grout,
                  x1 = -5 + size * static_cast<float>(i + 1) - grout;
            float z0 = -5 + depth * static_cast<float>(j) + grout,
                  z1 = -5 + depth * static_cast<float>(j + 1) - grout;
            auto first = m.vertices.size();
            addQuad(m, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {0, 1, 0});
            unsigned h = static_cast<unsigned>(i * 7 + j * 13) * 2654435761u;
            // The hash picks one of five shades, 0.92 to 1.0 in steps of 0.02. It depends on the
            // tile's place alone, so a rebuilt floor looks the same.
            float shade = 0.92f + 0.08f * static_cast<float>((h >> 12) % 5) / 4.0f;
            for (size_t v = first; v < m.vertices.size(); ++v) {
                Vec3 p = m.vertices[v].position;
                float rim = std::max(std::abs(p.x), std::abs(p.z)) / 5.0f;
                float f = shade * (1.0f - 0.12f * rim * rim);
                multiply(m.vertices[v], Color(f, f, f));
            }
        }
    return m;
}

Mesh roundedCylinder(Detail d) {
    std::vector<Vec2> p{{0, -1}};
    // The gap between the two arcs becomes the straight wall. The profile starts and ends on the
    // axis, so the flat ends are part of it and lathe adds no caps.
    arc(p, {0.4f, -0.9f}, {0.1f, 0.1f}, -kPi / 2, 0, steps(4, d));
    arc(p, {0.4f, 0.9f}, {0.1f, 0.1f}, 0, kPi / 2, steps(4, d));
    p.push_back({0, 1});
    Mesh m = lathe(p, steps(28, d));
    gradient(m, Color(0.85f, 0.85f, 0.85f), Color::white());
    return m;
}

Mesh apple(Detail d) {
    std::vector<Vec2> p{{0, -0.4f},     {0.16f, -0.47f}, {0.34f, -0.42f}, {0.46f, -0.22f},
                        {0.5f, 0.04f},  {0.46f, 0.28f},  {0.34f, 0.43f},  {0.18f, 0.45f},
                        {0.07f, 0.38f}, {0, 0.34f}};
    Mesh m = lathe(p, steps(22, d));
    gradient(m, Color(0.8f, 0.8f, 0.8f), Color::white());
    // The stalk opens slot 1 and starts below the dip in the fruit, so its lower end is hidden.
    // The leaf is then appended without a new slot and shares the stalk's.
    append(m, tube({{0, 0.3f, 0}, {0.02f, 0.45f, 0}, {0.07f, 0.58f, 0}}, 0.035f, 5), Mat4(1), true);
    Mesh leaf = extrude({{0, 0}, {0.1f, -0.05f}, {0.22f, 0}, {0.1f, 0.05f}}, 0.02f, 0);
    append(m, leaf, place({0.05f, 0.52f, 0}, Vec3(1), {0, 0, 25}));
    return m;
}

Mesh pear(Detail d) {
    std::vector<Vec2> p{{0, -0.5f},     {0.3f, -0.46f}, {0.44f, -0.3f},
                        {0.45f, -0.1f}, {0.34f, 0.08f}, {0.22f, 0.25f},
                        {0.19f, 0.4f},  {0.12f, 0.5f},  {0, 0.52f}};
    Mesh m = lathe(p, steps(20, d));
    gradient(m, Color(0.85f, 0.85f, 0.8f), Color::white());
    append(m, tube({{0, 0.48f, 0}, {0.03f, 0.62f, 0}}, 0.03f, 5), Mat4(1), true);
    return m;
}

Mesh banana(Detail d) {
    std::vector<Vec3> path;
    int n = steps(10, d);
    for (int i = 0; i <= n; ++i) {
        float a = -0.9f + 1.8f * static_cast<float>(i) / static_cast<float>(n);
        path.push_back({std::sin(a) * 0.5f, 0.5f - std::cos(a) * 0.5f - 0.1f, 0});
    }
    Mesh m = tube(path, 0.13f, steps(10, d), {0.35f, 0.5f});
    // Thick in the middle: push the rings out by how far they are from an end.
    for (auto& v : m.vertices) {
        float t = 1 - std::abs(v.position.x) / 0.4f;
        // Moving along the normals fattens the tube without bending it. At x = 0 the tapered
        // radius of about 0.055 grows by 0.06, while near the tips at x = ±0.39 hardly anything is
        // added.
        v.position += v.normal * 0.06f * std::max(t, 0.0f);
    }
    return m;
}

Mesh grapes(Detail d) {
    Mesh m;
    Mesh berry = sphere(10, d);
    const Vec3 spots[] = {{0, -0.3f, 0},        {-0.12f, -0.15f, 0.08f}, {0.12f, -0.15f, 0.06f},
                          {0, -0.14f, -0.12f},  {-0.2f, 0.02f, -0.04f},  {0.2f, 0.02f, -0.02f},
                          {0, 0.02f, 0.16f},    {0.02f, 0.04f, -0.18f},  {-0.14f, 0.18f, 0.1f},
                          {0.14f, 0.18f, 0.1f}, {0, 0.2f, -0.12f},       {0, 0.26f, 0.02f}};
    for (Vec3 s : spots)
        append(m, berry, place(s, Vec3(0.22f)));
    // Shading after the berries are joined runs one gradient over the whole bunch; doing it per
    // berry would repeat it on each. The stalk follows later and so stays unshaded.
    gradient(m, Color(0.75f, 0.75f, 0.8f), Color::white());
    append(m, tube({{0, 0.3f, 0}, {0.03f, 0.46f, 0}}, 0.025f, 5), Mat4(1), true);
    return m;
}

Mesh loaf(Detail d) {
    Mesh m = roundedBox({1, 0.5f, 0.55f}, 0.22f, rounding(d));
    // A domed top: the crust rises towards the middle.
    for (auto& v : m.vertices)
        if (v.position.y > 0) v.position.y += 0.12f * (1 - 4 * v.position.z * v.position.z);
    gradient(m, Color(0.72f, 0.66f, 0.6f), Color::white());
    Mesh slash = roundedBox({0.08f, 0.05f, 0.36f}, 0.025f, rounding(d));
    // The top now peaks at 0.25 + 0.12 = 0.37, so slashes centred at 0.35 and 0.05 high just break
    // the surface. The first one opens slot 1 and the other two join it.
    for (int i = -1; i <= 1; ++i)
        append(m, slash, place({0.28f * static_cast<float>(i), 0.35f, 0}, Vec3(1), {0, 30, 0}),
               i == -1);
    return m;
}

Mesh bun(Detail d) {
    std::vector<Vec2> p{{0, -0.25f}, {0.42f, -0.25f}};
    arc(p, {0.38f, -0.17f}, {0.12f, 0.08f}, -kPi / 2, 0, 3);
    arc(p, {0, -0.1f}, {0.5f, 0.38f}, 0, kPi / 2, steps(8, d));
    Mesh m = lathe(p, steps(22, d));
    gradient(m, Color(0.7f, 0.64f, 0.58f), Color::white());
    return m;
}

Mesh cake(Detail d) {
    int seg = steps(28, d);
    std::vector<Vec2> sponge{{0, -0.3f}, {0.48f, -0.3f}, {0.5f, -0.27f}, {0.5f, 0.18f}, {0, 0.18f}};
    Mesh m = lathe(sponge, seg);
    gradient(m, Color(0.82f, 0.8f, 0.78f), Color::white());
    // Icing over the top, with a rolled rim and drips down the side.
    std::vector<Vec2> icing{{0, 0.16f}, {0.53f, 0.16f}};
    arc(icing, {0.47f, 0.22f}, {0.06f, 0.08f}, -kPi / 2, kPi / 2, 4);
    icing.push_back({0, 0.3f});
    append(m, lathe(icing, seg), Mat4(1), true);
    Mesh drip = tube({{0, 0.18f, 0}, {0, 0.06f, 0}, {0, 0.0f, 0}}, 0.05f, 6, {1, 0.8f});
    for (int i = 0; i < 10; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 10.0f;
        float len = (i % 3 == 0) ? 1.4f : 1.0f;
        // The offset cancels the stretch at the drip's upper end: 0.18 × len + 0.18 × (1 - len) +
        // 0.02 is 0.2 for both lengths. Only the lower end moves, from 0.02 to about -0.05 for the
        // long ones. The drips come before the ball on top so that they share the icing's slot.
        append(m, drip,
               place({std::cos(a) * 0.5f, 0.18f * (1 - len) + 0.02f, std::sin(a) * 0.5f},
                     {1, len, 1}));
    }
    append(m, sphere(12, d), place({0, 0.38f, 0}, Vec3(0.16f)), true);
    return m;
}

// A cup with a wall, its drink as slot 1 and (`handle`) a loop on the side.
Mesh vessel(const std::vector<Vec2>& outside, float wall, float fill, bool handle, Detail d) {
    int seg = steps(24, d);
    std::vector<Vec2> p = outside;
    Vec2 rim = outside.back();
    // `outside` must start on the axis at the bottom and end at the rim, as its first and last
    // points are used as such. The way back down repeats this point first, which lathe treats as a
    // crease, so the lip has a crisp inner edge. Points too near the axis or the floor are dropped
    // to leave a base as thick as the wall.
    p.push_back({rim.x - wall, rim.y});
    for (auto it = outside.rbegin(); it != outside.rend(); ++it)
        if (it->x > wall && it->y > outside.front().y + wall) p.push_back({it->x - wall, it->y});
    p.push_back({0, outside.front().y + wall});
    Mesh m = lathe(p, seg);
    gradient(m, Color(0.85f, 0.85f, 0.85f), Color::white());
    if (handle) {
        std::vector<Vec3> loop;
        for (int i = 0; i <= 8; ++i) {
            float a = -kPi / 2 + kPi * static_cast<float>(i) / 8.0f;
            loop.push_back({rim.x - 0.02f + std::cos(a) * 0.18f, 0.02f + std::sin(a) * 0.2f, 0});
        }
        // The handle has to be appended before the drink: at this point no slot is open, so it
        // becomes part of the cup's own material.
        append(m, tube(loop, 0.04f, 6), Mat4(1));
    }
    float y = outside.front().y + (rim.y - outside.front().y) * fill;
    float r = rim.x - wall;
    // The radius comes from the first outline point at or above the drink's level. In a cup that
    // widens upwards this is slightly too wide, which tucks the edge into the wall: for "cup" the
    // level is 0.24 and the radius 0.36, where the inner wall stands at about 0.35.
    for (const Vec2& q : outside)
        if (q.y >= y) {
            r = q.x - wall;
            break;
        }
    std::vector<Vec2> top{{r, y - 0.01f}, {0, y}};
    append(m, lathe(top, seg), Mat4(1), true);
    return m;
}

Mesh bottle(Detail d) {
    int seg = steps(20, d);
    std::vector<Vec2> p{{0, -0.5f},     {0.2f, -0.5f}, {0.22f, -0.46f}, {0.22f, 0.08f},
                        {0.17f, 0.22f}, {0.08f, 0.3f}, {0.07f, 0.42f}};
    Mesh m = lathe(p, seg);
    // The profile starts on the axis and ends at radius 0.07, so lathe makes one cap, whose seg
    // triangles close the index list. They must be cut before anything else is appended.
    m.indices.erase(m.indices.end() - 3 * seg, m.indices.end()); // open under the cap
    // The label is a band 0.005 wider than the body, so the two surfaces do not flicker through
    // each other. The bottle top after it becomes slot 2.
    append(m, lathe({{0.225f, -0.3f}, {0.225f, 0.0f}}, seg), Mat4(1), true);
    append(m, lathe({{0, 0.4f}, {0.085f, 0.4f}, {0.085f, 0.5f}, {0, 0.5f}}, seg), Mat4(1), true);
    return m;
}

Mesh plate(Detail d) {
    std::vector<Vec2> p{{0, -0.05f},    {0.3f, -0.05f}, {0.36f, -0.02f}, {0.5f, 0.04f},
                        {0.49f, 0.05f}, {0.34f, 0.0f},  {0, 0.0f}};
    return lathe(p, steps(28, d));
}

Mesh trunk(Detail d) {
    std::vector<Vec2> p{{0, -1},      {0.5f, -1}, {0.32f, -0.85f}, {0.24f, -0.5f},
                        {0.2f, 0.4f}, {0.16f, 1}, {0, 1}};
    Mesh m = lathe(p, steps(12, d));
    gradient(m, Color(0.7f, 0.68f, 0.66f), Color::white());
    // Two boughs reaching into the crown.
    for (int side = -1; side <= 1; side += 2) {
        float s = static_cast<float>(side);
        // The boughs are joined after the gradient, so they keep their full colour, and without a
        // new slot, so the trunk remains one piece.
        append(m,
               tube({{0, 0.1f, 0}, {0.2f * s, 0.5f, 0.05f}, {0.35f * s, 0.9f, 0.1f}}, 0.1f,
                    steps(8, d), {1, 0.5f}),
               Mat4(1));
    }
    return m;
}

Mesh foliage(Detail d) {
    Mesh m = lumpySphere(steps(22, d), steps(14, d), 0.35f, 7);
    // Factors above 1 are clamped, so white vertices reach full red at about 85 percent of the
    // height and the upper crown is evenly bright.
    gradient(m, Color(0.72f, 0.78f, 0.72f), Color(1.05f, 1.05f, 1.0f));
    return m;
}

Mesh cone(Detail d) {
    // The profile starts at radius 0.5, off the axis, so lathe closes the base with a flat cap.
    return lathe({{0.5f, -0.5f}, {0, 0.5f}}, steps(20, d));
}

Mesh dome(Detail d) {
    std::vector<Vec2> p;
    arc(p, Vec2(0), Vec2(0.5f), 0, kPi / 2, steps(8, d));
    return lathe(p, steps(22, d));
}

Mesh torus(Detail d) {
    std::vector<Vec2> p;
    arc(p, {0.4f, 0}, Vec2(0.1f), -kPi, kPi, steps(10, d));
    // Joining the ends exactly makes lathe see a closed profile and leave out the caps. The join
    // sits on the inner side, at radius 0.3.
    p.back() = p.front();
    return lathe(p, steps(24, d));
}

// A bead of the carved outline: a shallow dish, so a row of them reads as a
// groove pressed into the honey.
Mesh groove(Detail d) {
    std::vector<Vec2> p{{0.5f, -0.5f}, {0.5f, 0.2f}, {0.44f, 0.5f}, {0.3f, 0.3f}, {0, 0.0f}};
    Mesh m = lathe(p, steps(12, d));
    // The gradient spans -0.5 to 0.5, so the dish's middle at height 0 gets 0.9 and the lip stays
    // at full brightness.
    gradient(m, Color(0.8f, 0.8f, 0.8f), Color::white());
    return m;
}

Mesh chip(Detail) {
    std::vector<Vec2> o{{0.5f, 0.05f}, {0.22f, 0.42f},  {-0.2f, 0.48f},
                        {-0.5f, 0.1f}, {-0.36f, -0.4f}, {0.14f, -0.5f}};
    Mesh m = extrude(o, 1.0f, 0.3f);
    // extrude builds upwards from y = 0; this centres the chip on the origin. The detail is
    // ignored because the outline has no round steps to drop.
    for (auto& v : m.vertices)
        v.position.y -= 0.5f;
    return m;
}

Mesh cookie(Detail d) {
    // A honey disc puffed on both faces, its rim rounded: it reads the same
    // lying on a tray or held up to the camera.
    std::vector<Vec2> p{{0, -1}, {0.25f, -0.96f}};
    arc(p, {0.42f, 0}, {0.08f, 0.92f}, -kPi / 2, kPi / 2, steps(8, d));
    p.push_back({0.25f, 0.96f});
    p.push_back({0, 1});
    Mesh m = lathe(p, steps(36, d));
    // Darker towards the rim, where it baked longest.
    for (auto& v : m.vertices) {
        float r = std::min(glm::length(Vec2(v.position.x, v.position.z)) / 0.5f, 1.0f);
        // The cube keeps most of the disc pale: halfway out the factor is still about 0.97, and at
        // the rim it is 0.78. Green and blue are cut a little more than red, which browns the
        // edge.
        float f = 1.0f - 0.22f * r * r * r;
        multiply(v, Color(f, f * 0.97f, f * 0.92f));
    }
    return m;
}

// The groove facing −Z, for a cookie held up to the camera.
Mesh grooveFront(Detail d) {
    Mesh m;
    append(m, groove(d), place(Vec3(0), Vec3(1), {-90, 0, 0}));
    return m;
}

Mesh hand(Detail d) {
    Mesh m = sphere(12, d);
    for (auto& v : m.vertices)
        v.position *= Vec3(0.9f, 1.0f, 0.7f);
    // A thumb is lost in a few pixels: the far twin keeps the mitten.
    if (d != Detail::Far)
        append(m, sphere(6, d), place({0.28f, 0.1f, 0.1f}, Vec3(0.42f, 0.5f, 0.4f)));
    return m;
}

// An eye: a shallow dome of diameter 1 facing +Z, from z = 0 to 0.5.
Mesh eye(Detail d) {
    std::vector<Vec2> p;
    // Lower minimums than usual, as an eye is tiny: the arc takes 4, 2 and 2 steps and the turn
    // 14, 8 and 6.
    arc(p, Vec2(0), Vec2(0.5f), 0, kPi / 2, steps(4, d, 2));
    Mesh dome = lathe(p, steps(14, d, 6));
    Mesh m;
    // Turning by +90 degrees about X brings the dome's top from +Y to +Z; grooveFront uses -90 to
    // face the other way.
    append(m, dome, place(Vec3(0), Vec3(1), {90, 0, 0}));
    return m;
}

Mesh shoe(Detail d) {
    // Small on screen even up close: one step round the edges at most.
    Mesh m = roundedBox({0.6f, 0.4f, 1.0f}, 0.19f, rounding(d) - 1);
    // The toe is lower than the heel.
    for (auto& v : m.vertices)
        if (v.position.y > 0 && v.position.z > 0)
            v.position.y -= 0.18f * v.position.z * v.position.y / 0.2f;
    append(m, roundedBox({0.6f, 0.1f, 1.0f}, 0.05f, 0), place({0, -0.2f, 0}), true);
    return m;
}

// A mouth: a smile along an arc (`curve` > 0), a frown (< 0), a flat line (0).
Mesh mouth(float curve, Detail d) {
    std::vector<Vec3> path;
    int n = steps(8, d, 3);
    for (int i = 0; i <= n; ++i) {
        float x = -0.5f + static_cast<float>(i) / static_cast<float>(n);
        // The ends stay at height 0 and the middle sinks by a quarter of `curve`: -0.25 for the
        // smile, -0.55 for the grin, and +0.25 for the frown.
        path.push_back({x, curve * (4 * x * x - 1) * 0.25f, 0});
    }
    return tube(path, 0.12f, steps(6, d, 4));
}

// Hair over a head of diameter 1: a shell from the crown down to `down`
// (and to `back` at the nape), `spikes` cones on top, a `bun` or a tail.
enum class Style { Short, Bob, Spiky, Bun, Tail, Curly };
Mesh hair(Style style, Detail d) {
    int seg = steps(20, d);
    Mesh m;
    if (style == Style::Curly) {
        Mesh curl = sphere(10, d);
        for (int i = 0; i < 14; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / 14.0f;
            // Alternating heights break up the ring of balls, and a flattened one closes the
            // crown. This style needs no shell, so it returns before one is built.
            float y = (i % 2) ? 0.2f : 0.32f;
            append(m, curl,
                   place({std::cos(a) * 0.36f, y, std::sin(a) * 0.36f - 0.04f}, Vec3(0.3f)));
        }
        append(m, curl, place({0, 0.42f, -0.04f}, Vec3(0.5f, 0.3f, 0.5f)));
        return m;
    }
    float down = style == Style::Bob ? -0.34f : -0.14f;
    std::vector<Vec2> p{{0.0f, 0.44f}};
    for (int i = 0; i <= 6; ++i) {
        float a = kPi / 2 - (kPi / 2 + std::asin(std::clamp(down / 0.53f, -1.0f, 1.0f))) *
                                static_cast<float>(i) / 6.0f;
        p.push_back({std::cos(a) * 0.53f, std::sin(a) * 0.53f});
    }
    // Back outside down to the tip, then in at the tip.
    std::reverse(p.begin(), p.end());
    std::vector<Vec2> shell{{p.front().x - 0.04f, p.front().y - 0.01f}};
    shell.insert(shell.end(), p.begin(), p.end());
    if (shell.back().x > 1e-4f) shell.push_back({0, shell.back().y});
    m = lathe(shell, seg);
    // Off the face: the shell's triangles over the forehead and below go.
    std::vector<uint32_t> kept;
    // One corner in the face region is enough to drop a triangle. Only indices are removed; the
    // vertices stay, so the remaining indices need no renumbering.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        bool face = false;
        for (size_t k = 0; k < 3; ++k) {
            Vec3 p = m.vertices[m.indices[t + k]].position;
            face = face || (p.z > 0.2f && p.y < 0.2f);
        }
        if (!face)
            kept.insert(kept.end(), m.indices.begin() + static_cast<long>(t),
                        m.indices.begin() + static_cast<long>(t) + 3);
    }
    m.indices = std::move(kept);
    if (style == Style::Spiky) {
        Mesh spike = cone(d);
        const Vec3 at3[] = {{0, 0.5f, 0},          {0.2f, 0.45f, 0.1f},    {-0.2f, 0.45f, 0.1f},
                            {0.15f, 0.42f, -0.2f}, {-0.15f, 0.42f, -0.2f}, {0, 0.42f, 0.25f}};
        for (Vec3 s : at3) {
            // The sideways parts of the direction become lean angles, so each spike tips away from
            // the centre and the middle one stands upright. The front one, at (0, 0.42, 0.25),
            // leans forward by about 20 degrees.
            Vec3 tilt = glm::normalize(s) * 40.0f;
            append(m, spike, place(s, {0.2f, 0.3f, 0.2f}, {tilt.z, 0, -tilt.x}));
        }
    } else if (style == Style::Bun) {
        append(m, sphere(12, d), place({0, 0.5f, -0.22f}, Vec3(0.34f)));
    } else if (style == Style::Tail) {
        append(m,
               tube({{0, 0.3f, -0.45f}, {0, 0.05f, -0.58f}, {0, -0.25f, -0.55f}}, 0.12f,
                    steps(8, d), {1, 0.5f}),
               Mat4(1));
    }
    return m;
}

Mesh cap(Detail d) {
    Mesh m = dome(d);
    std::vector<Vec2> brim{
        {-0.42f, 0.1f}, {0.42f, 0.1f}, {0.3f, 0.42f}, {0, 0.52f}, {-0.3f, 0.42f}};
    append(m, extrude(brim, 0.05f, 0.02f), place({0, 0.0f, 0.12f}, Vec3(1), {-8, 0, 0}));
    append(m, sphere(8, d), place({0, 0.5f, 0}, Vec3(0.1f)), true);
    return m;
}

Mesh topHat(Detail d) {
    int seg = steps(22, d);
    Mesh m =
        lathe({{0, 0}, {0.6f, 0}, {0.6f, 0.04f}, {0.36f, 0.05f}, {0.36f, 0.75f}, {0, 0.75f}}, seg);
    // The ribbon is 0.005 wider than the hat's wall so it lies visibly on top, and it has a slot
    // of its own for a second colour.
    append(m, lathe({{0.365f, 0.06f}, {0.365f, 0.2f}}, seg), Mat4(1), true);
    return m;
}

Mesh beanie(Detail d) {
    std::vector<Vec2> p{{0.54f, -0.02f}, {0.56f, 0.1f}, {0.52f, 0.16f}};
    arc(p, Vec2(0, 0.16f), {0.5f, 0.4f}, 0, kPi / 2, steps(8, d));
    Mesh m = lathe(p, steps(22, d));
    append(m, lumpySphere(steps(10, d), steps(8, d), 0.4f, 3), place({0, 0.6f, 0}, Vec3(0.26f)),
           true);
    return m;
}

Mesh crown(Detail d) {
    int seg = steps(24, d);
    Mesh m = lathe({{0.5f, 0}, {0.5f, 0.25f}, {0.44f, 0.25f}, {0.44f, 0.02f}}, seg);
    Mesh point = cone(d);
    for (int i = 0; i < 6; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 6.0f;
        // Each point is 0.32 high and centred at 0.4, so its foot at 0.24 sinks just below the
        // band's top at 0.25 and no gap shows.
        append(m, point,
               place({std::cos(a) * 0.47f, 0.4f, std::sin(a) * 0.47f}, {0.2f, 0.32f, 0.2f}));
    }
    Mesh gem = sphere(8, d);
    for (int i = 0; i < 6; ++i) {
        // The half step places the gems between the points. Only the first opens slot 1; opening
        // it for each would make six slots.
        float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 6.0f;
        append(m, gem, place({std::cos(a) * 0.5f, 0.13f, std::sin(a) * 0.5f}, Vec3(0.1f)), i == 0);
    }
    return m;
}

Mesh headphones(Detail d) {
    std::vector<Vec3> band;
    for (int i = 0; i <= 10; ++i) {
        float a = kPi * static_cast<float>(i) / 10.0f;
        band.push_back({std::cos(a) * 0.56f, std::sin(a) * 0.6f, 0});
    }
    Mesh m = tube(band, 0.05f, steps(8, d));
    Mesh pad = roundedCylinder(d);
    for (int side = -1; side <= 1; side += 2)
        append(m, pad,
               place({0.56f * static_cast<float>(side), 0, 0}, {0.28f, 0.06f, 0.28f}, {0, 0, 90}),
               side == -1);
    return m;
}

// A contact shadow: a disc darkest in the middle that fades to the bare
// material at its rim, in tint and alpha alike: opaque in the floor's own
// colour it melts into the floor in one batch for a whole crowd.
Mesh softShadow(Detail d) {
    Mesh m;
    int seg = steps(24, d);
    const float radii[] = {0, 0.22f, 0.38f, 0.5f};
    const float dark[] = {0.55f, 0.62f, 0.82f, 1};
    for (int r = 0; r < 4; ++r)
        for (int s = 0; s <= seg; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(seg);
            Vertex v{{radii[r] * std::cos(a), 0, radii[r] * std::sin(a)}, {0, 1, 0}};
            v.tint[0] = v.tint[1] = v.tint[2] = toByte(dark[r]);
            // Alpha is rescaled so that the darkest ring, 0.55, is fully opaque and the bare rim,
            // 1, fully clear; the ring at 0.82 gets 0.4. Changing the darkest value means changing
            // the 0.45 as well.
            v.tint[3] = toByte((1 - dark[r]) / 0.45f);
            m.vertices.push_back(v);
        }
    auto w = at(seg + 1);
    // In the innermost band the whole inner ring is one point, so one triangle of each pair has no
    // area. That keeps the same indexing for all three bands.
    for (uint32_t r = 0; r < 3; ++r)
        for (uint32_t s = 0; s < at(seg); ++s) {
            uint32_t a = r * w + s, b = a + 1, c = a + w + 1, e = a + w;
            m.indices.insert(m.indices.end(), {a, b, c, a, c, e});
        }
    return m;
}

// Stage steps or a podium block: a rounded box whose face darkens downwards.
Mesh block(Detail d) {
    Mesh m = roundedBox(Vec3(1), 0.08f, rounding(d));
    gradient(m, Color(0.78f, 0.78f, 0.8f), Color::white());
    return m;
}

// A wall panel: lighter at the top, darker towards the floor, with a skirting
// trim (slot 1) along its foot and a rail (slot 1) near the top.
Mesh wall(Detail d) {
    Mesh m = roundedBox(Vec3(1), 0.03f, rounding(d));
    gradient(m, Color(0.8f, 0.8f, 0.82f), Color::white());
    append(m, roundedBox({1.04f, 0.08f, 1.04f}, 0.02f, rounding(d)), place({0, -0.46f, 0}), true);
    // No new slot here, so the rail shares the skirting's material. Both are slightly larger than
    // the panel and stand out from its faces.
    append(m, roundedBox({1.02f, 0.03f, 1.02f}, 0.01f, rounding(d)), place({0, 0.32f, 0}));
    return m;
}

// The tug of war's blade: a heavy back (slot 0) over a thin bright edge
// (slot 1).
Mesh blade(Detail d) {
    Mesh m = roundedBox({1, 0.6f, 0.3f}, 0.08f, rounding(d));
    // Raised by 0.2 the back covers -0.1 to 0.5 and the edge below it -0.5 to -0.1, so the whole
    // blade is again 1 high and centred.
    for (auto& v : m.vertices)
        v.position.y += 0.2f;
    gradient(m, Color(0.8f, 0.8f, 0.82f), Color::white());
    append(m, roundedBox({0.98f, 0.4f, 0.1f}, 0.04f, rounding(d)), place({0, -0.3f, 0}), true);
    return m;
}

Mesh flagPole(Detail d) {
    Mesh m = lathe({{0, -1},
                    {0.5f, -1},
                    {0.5f, -0.9f},
                    {0.35f, -0.85f},
                    {0.3f, 0.9f},
                    {0.42f, 0.92f},
                    {0.42f, 1},
                    {0, 1}},
                   steps(16, d));
    gradient(m, Color(0.8f, 0.8f, 0.8f), Color::white());
    return m;
}

// A melon: a sphere in dark and light stripes from pole to pole.
Mesh melon(Detail d) {
    // An even count is needed for dark and light to alternate across the closing join: 24, 13 and
    // 8 steps become 24, 12 and 8 stripes.
    int seg = steps(24, d) / 2 * 2;
    Mesh m;
    for (int k = 0; k < seg; ++k) {
        // Each stripe is its own band so the tints do not blend across it.
        std::vector<Vec2> p;
        arc(p, Vec2(0), Vec2(0.5f), -kPi / 2, kPi / 2, steps(12, d));
        Mesh band = lathe(p, 2, 2 * kPi / static_cast<float>(seg));
        float shade = k % 2 ? 1.0f : 0.62f;
        tint(band, Color(shade, shade, shade));
        // lathe sweeps from +X towards +Z, which is a negative turn about +Y. Rotating about -Y
        // follows the same direction, so each wedge starts where the last one ended.
        append(m, band,
               glm::rotate(Mat4(1), 2 * kPi * static_cast<float>(k) / static_cast<float>(seg),
                           Vec3(0, -1, 0)));
    }
    return m;
}

// A finish line's strip: a flat 1×1 facing up in a two-row checker of dark
// and bare squares.
Mesh checker(Detail) {
    Mesh m;
    const int cols = 16, rows = 2;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            float x0 = -0.5f + static_cast<float>(i) / cols, x1 = x0 + 1.0f / cols;
            float z0 = -0.5f + static_cast<float>(j) / rows, z1 = z0 + 1.0f / rows;
            auto first = m.vertices.size();
            addQuad(m, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {0, 1, 0});
            // Passing `first` darkens just the square added now; without it the earlier squares
            // would be darkened again on each pass.
            if ((i + j) % 2) tint(m, Color(0.16f, 0.17f, 0.22f), first);
        }
    return m;
}

const std::map<std::string, Maker>& makers() {
    // The table is built on first use and then kept, so it does not depend on the order in which
    // globals are initialised. Being a map it is sorted by name, whatever the order of the entries
    // here.
    static const std::map<std::string, Maker> m = {
        {"apple", apple},
        {"banana", banana},
        {"beanie", beanie},
        {"blade", blade},
        {"block", block},
        {"bottle", bottle},
        {"bun", bun},
        {"cake", cake},
        {"cap", cap},
        {"checker", checker},
        {"chip", chip},
        {"cone", cone},
        {"cookie", cookie},
        {"crown", crown},
        {"cup",
         [](Detail d) {
             return vessel({{0, -0.4f}, {0.3f, -0.4f}, {0.36f, -0.3f}, {0.4f, 0.4f}}, 0.04f, 0.8f,
                           true, d);
         }},
        {"dome", dome},
        {"eye", eye},
        {"floor boards", [](Detail) { return tiles(12, 0.02f, true); }},
        {"floor tiles", [](Detail) { return tiles(10, 0.04f, false); }},
        {"foliage", foliage},
        {"glass",
         [](Detail d) {
             return vessel({{0, -0.5f}, {0.24f, -0.5f}, {0.3f, 0.5f}}, 0.03f, 0.75f, false, d);
         }},
        {"grapes", grapes},
        {"hair bob", [](Detail d) { return hair(Style::Bob, d); }},
        {"hair bun", [](Detail d) { return hair(Style::Bun, d); }},
        {"hair curly", [](Detail d) { return hair(Style::Curly, d); }},
        {"hair short", [](Detail d) { return hair(Style::Short, d); }},
        {"hair spiky", [](Detail d) { return hair(Style::Spiky, d); }},
        {"hair tail", [](Detail d) { return hair(Style::Tail, d); }},
        {"hand", hand},
        {"headphones", headphones},
        {"loaf", loaf},
        {"melon", melon},
        {"mouth flat", [](Detail d) { return mouth(0, d); }},
        {"mouth frown", [](Detail d) { return mouth(-1, d); }},
        {"mouth grin", [](Detail d) { return mouth(2.2f, d); }},
        {"mouth open",
         [](Detail d) {
             Mesh m = eye(d);
             // The round dome is stretched into an oval 0.7 wide, 1.4 high and 0.25 deep. The mesh
             // is a fresh one, so the eye itself is unaffected.
             for (auto& v : m.vertices)
                 v.position *= Vec3(0.7f, 1.4f, 0.5f);
             return m;
         }},
        {"mouth smile", [](Detail d) { return mouth(1, d); }},
        {"pear", pear},
        {"plate", plate},
        {"post", flagPole},
        {"rounded cube", [](Detail d) { return roundedBox(Vec3(1), 0.15f, rounding(d)); }},
        {"rounded cylinder", roundedCylinder},
        {"shoe", shoe},
        {"soft shadow", softShadow},
        {"top hat", topHat},
        {"torus", torus},
        {"trunk", trunk},
        {"wall", wall},
        {"groove", groove},
        {"groove front", grooveFront},
    };
    return m;
}

} // namespace

MeshPtr make(const std::string& name, Meshes::Detail detail) {
    auto it = makers().find(name);
    // An unknown name is not an error here: the caller gets a null pointer and has to check for
    // it.
    if (it == makers().end()) return nullptr;
    // Each call builds a new mesh and nothing is cached, so callers can alter theirs freely but
    // should hold on to it instead of asking again each frame.
    auto m = std::make_shared<Mesh>(it->second(detail));
    m->name = name;
    m->changed();
    return m;
}

const std::vector<std::string>& names() {
    // Copied from the table once, on the first call, so the names come in sorted order and the
    // returned reference stays valid while the program runs.
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (auto& [k, _] : makers())
            v.push_back(k);
        return v;
    }();
    return n;
}

} // namespace ls::MeshKit
