#include <gtest/gtest.h>

#include "platform/render/mesh_kit.h"
#include "support/test_world.h"

namespace ls {
namespace {

using Detail = Meshes::Detail;

// Every kit mesh, at every detail: triangles wound the way their normals
// point (the renderer culls back faces), indices inside the vertex list, and
// coarser twins with fewer triangles but the same sub-meshes, so a renderer's
// materials land on the same parts near and far.
TEST(MeshKit, EveryMeshIsWoundOutwardAndItsTwinsAreCoarser) {
    for (const std::string& name : MeshKit::names()) {
        SCOPED_TRACE(name);
        size_t last = 0, subs = 0;
        for (Detail d : {Detail::Full, Detail::Middle, Detail::Far}) {
            MeshPtr m = MeshKit::make(name, d);
            ASSERT_TRUE(m);
            ASSERT_GT(m->triangleCount(), 0u);
            int wrong = 0, outside = 0;
            for (size_t t = 0; t < m->indices.size(); t += 3) {
                uint32_t i[3] = {m->indices[t], m->indices[t + 1], m->indices[t + 2]};
                if (i[0] >= m->vertices.size() || i[1] >= m->vertices.size() ||
                    i[2] >= m->vertices.size()) {
                    ++outside;
                    continue;
                }
                Vec3 a = m->vertices[i[0]].position, b = m->vertices[i[1]].position,
                     c = m->vertices[i[2]].position;
                Vec3 n = glm::cross(b - a, c - a);
                if (glm::length(n) < 1e-7f) continue; // a sliver at a pole or a crease
                Vec3 vn =
                    m->vertices[i[0]].normal + m->vertices[i[1]].normal + m->vertices[i[2]].normal;
                if (glm::dot(n, vn) <= 0) ++wrong;
            }
            EXPECT_EQ(outside, 0);
            EXPECT_EQ(wrong, 0) << "detail " << static_cast<int>(d);
            // Kit meshes fit the primitives' room: nothing beyond 5 units (the plane).
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(m->boundsMin()[k], -5.01f);
                EXPECT_LE(m->boundsMax()[k], 5.01f);
            }
            if (d == Detail::Full) {
                subs = m->subMeshCount();
            } else {
                EXPECT_LE(m->triangleCount(), last);
                EXPECT_EQ(m->subMeshCount(), subs);
            }
            last = m->triangleCount();
        }
    }
}

// Scene files name kit meshes like primitives; the shared mesh is cached and
// its twins come from the kit, named after it.
TEST(MeshKit, KitMeshesLoadByNameWithTwins) {
    test::TestWorld tw;
    GameObject* g = tw.fromJson(
        R"({"name": "Fruit", "components": [{"type": "MeshRenderer", "mesh": "apple"}]})");
    ASSERT_TRUE(g);
    MeshPtr apple = Meshes::primitive("apple");
    ASSERT_TRUE(apple);
    EXPECT_EQ(Meshes::get("apple"), apple);
    const MeshPtr& far = Meshes::coarser(*apple, Detail::Far);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->name, "apple (far)");
    EXPECT_LT(far->triangleCount(), apple->triangleCount());
    // A mesh made by code under a kit name keeps its own triangles.
    Mesh own;
    own.name = "apple";
    own.addTriangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    EXPECT_FALSE(Meshes::coarser(own, Detail::Far));
}

TEST(MeshKit, GradientRunsFromBottomToTopOverTheMaterial) {
    Mesh m;
    m.addTriangle({0, 0, 0}, {0, 2, 0}, {1, 0, 0});
    MeshKit::gradient(m, Color(0.5f, 0.5f, 0.5f), Color::white());
    EXPECT_EQ(m.vertices[0].tint[0], 128);
    EXPECT_EQ(m.vertices[1].tint[0], 255);
    EXPECT_EQ(m.vertices[1].tint[3], 255);
}

} // namespace
} // namespace ls
