#include <gtest/gtest.h>

#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace ls {
namespace {

// Every triangle of a closed primitive faces away from its centre; the flat
// ones face their stated side. The renderer's culling relies on this.
TEST(Meshes, PrimitivesAreWoundOutwardWithTheirStatedSizes) {
    struct Case {
        const char* name;
        Vec3 min, max;
        bool closed;
        Vec3 face; // flat primitives: the side they face
    } cases[] = {
        {"cube", Vec3(-0.5f), Vec3(0.5f), true, {}},
        {"sphere", Vec3(-0.5f), Vec3(0.5f), true, {}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, {}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, {}},
        {"plane", {-5, 0, -5}, {5, 0, 5}, false, {0, 1, 0}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false, {0, 0, -1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshPtr m = Meshes::primitive(c.name);
        ASSERT_TRUE(m);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m->boundsMin()[i], c.min[i], 0.02f);
            EXPECT_NEAR(m->boundsMax()[i], c.max[i], 0.02f);
        }
        ASSERT_EQ(m->indices.size() % 3, 0u);
        int wrong = 0;
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            Vec3 a = m->vertices[m->indices[t]].position,
                 b = m->vertices[m->indices[t + 1]].position,
                 d = m->vertices[m->indices[t + 2]].position;
            Vec3 n = glm::cross(b - a, d - a);
            if (glm::length(n) < 1e-6f) continue; // a sliver at a pole
            Vec3 out = c.closed ? (a + b + d) / 3.0f : c.face;
            if (glm::dot(n, out) <= 0) ++wrong;
            if (glm::dot(n, m->vertices[m->indices[t]].normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Meshes, UnknownMeshNameIsAnErrorAndFallsBackToACube) {
    test::TestWorld tw;
    std::string e = tw.loadError(
        R"({"name": "Thing", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]})");
    EXPECT_NE(e.find("unknown mesh 'teapot'"), std::string::npos) << e;
    EXPECT_EQ(Meshes::get("teapot"), Meshes::primitive("cube"));
}

TEST(Meshes, GeneratedMeshBoundsFollowItsTriangles) {
    Mesh m;
    m.addTriangle({0, 0, 0}, {0, 2, 0}, {3, 0, 1});
    uint64_t v = m.version();
    m.changed();
    EXPECT_GT(m.version(), v);
    EXPECT_EQ(m.boundsMax(), Vec3(3, 2, 1));
    EXPECT_EQ(m.triangleCount(), 1u);
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    test::TestWorld tw;
    GameObject* g = tw.fromJson(
        R"({"name": "Post", "position": [1, 2, 3], "scale": [2, 4, 2], "rotation": [0, 0, 90],
            "components": [{"type": "MeshRenderer", "mesh": "cube"}]})");
    Vec3 mn, mx;
    g->getComponent<MeshRenderer>()->worldBounds(mn, mx);
    // Rolled 90°: the tall axis lies along X.
    EXPECT_NEAR(mx.x - mn.x, 4, 1e-4);
    EXPECT_NEAR(mx.y - mn.y, 2, 1e-4);
    EXPECT_NEAR((mn.z + mx.z) * 0.5f, 3, 1e-4);
}

} // namespace
} // namespace ls

namespace ls {
namespace {

// A sub-mesh that runs past the index list is clipped, never read beyond it.
TEST(Meshes, SubMeshRunsAreClippedToTheIndexList) {
    Mesh m;
    for (int i = 0; i < 4; ++i)
        m.addTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    struct Case {
        std::vector<SubMesh> runs;
        size_t ask;
        uint32_t first, count;
    } cases[] = {
        {{}, 0, 0, 12}, // none: the whole mesh
        {{}, 1, 12, 0}, // none: nothing past it
        {{{0, 6}, {6, 6}}, 1, 6, 6},
        {{{0, 6}, {6, 60}}, 1, 6, 6},  // too long
        {{{0, 6}, {90, 3}}, 1, 12, 0}, // starts past the end
        {{{0, 6}}, 3, 12, 0},          // no such run
    };
    for (auto& c : cases) {
        m.subMeshes = c.runs;
        SubMesh s = m.subMesh(c.ask);
        EXPECT_EQ(s.firstIndex, c.first) << c.ask;
        EXPECT_EQ(s.indexCount, c.count) << c.ask;
    }
}

} // namespace
} // namespace ls
