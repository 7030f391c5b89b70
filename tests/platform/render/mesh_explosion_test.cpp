#include <gtest/gtest.h>

#include "platform/render/mesh_explosion.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace ls {
namespace {

// Mean distance of a piece's corners from the blast centre (the origin).
float spread(const Mesh& m) {
    float sum = 0;
    for (auto& v : m.vertices)
        sum += glm::length(v.position);
    return m.vertices.empty() ? 0 : sum / static_cast<float>(m.vertices.size());
}

const char* kRig =
    R"({"name": "Car", "components": [{"type": "MeshExplosion", "enabled": false, "duration": 1,
    "maxFragments": 8}],
    "children": [
      {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "red"}]},
      {"name": "Top", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "glass"}]}
    ]})";

TEST(MeshExplosion, DisabledItWaits) {
    test::TestWorld tw;
    GameObject* car = tw.fromJson(kRig);
    tw.step(3);
    auto* e = car->getComponent<MeshExplosion>();
    EXPECT_FALSE(e->exploding());
    for (auto* r : car->getComponentsInChildren<MeshRenderer>())
        EXPECT_TRUE(r->enabled());
}

TEST(MeshExplosion, EnablingBlowsTheMeshesApartAndFadesThemOut) {
    test::TestWorld tw;
    GameObject* car = tw.fromJson(kRig);
    auto* e = car->getComponent<MeshExplosion>();
    e->setEnabled(true);
    ASSERT_TRUE(e->exploding());
    for (auto* r : car->getComponentsInChildren<MeshRenderer>())
        EXPECT_FALSE(r->enabled()) << "the intact mesh hides";
    // The sphere's share of the cap of 8, the small cube still in its 6 faces.
    EXPECT_LE(e->fragmentCount(), 8u + 6u);
    EXPECT_GE(e->fragmentCount(), 6u);
    ASSERT_EQ(e->pieces().size(), 2u);
    EXPECT_TRUE(e->pieces()[0].material.transparent());
    float before = spread(*e->pieces()[0].mesh);

    tw.simulate(0.5f);
    EXPECT_NEAR(e->fade(), 0.5f, 0.05f);
    EXPECT_NEAR(e->pieces()[0].material.color.a, 0.5f, 0.05f);
    // Outward at 5 units/s (at least half that) for 0.5 s.
    EXPECT_GT(spread(*e->pieces()[0].mesh), before + 1.0f) << "fragments fly apart";
    // The glass piece keeps its own transparency under the fade.
    EXPECT_NEAR(e->pieces()[1].material.color.a, 0.45f * e->fade(), 0.02f);

    tw.simulate(0.6f);
    EXPECT_FALSE(e->exploding());
    EXPECT_TRUE(e->pieces().empty());
}

} // namespace
} // namespace ls
