// Frustum culling: what lies outside the camera's view is not drawn, and a
// shadow caster outside it still throws its shadow in.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "support/pixels.h"
#include "support/test_world.h"

namespace ls {
namespace culling_test {

TEST(FrustumBox, InsideOutsideAndStraddling) {
    // Looking down −Z from the origin, 90° wide, near 1, far 10.
    Frustum f = Frustum::of(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 10.0f));
    struct Case {
        const char* what;
        Vec3 min, max;
        bool seen;
    } cases[] = {
        {"ahead", {-0.5f, -0.5f, -5.5f}, {0.5f, 0.5f, -4.5f}, true},
        {"behind", {-0.5f, -0.5f, 2}, {0.5f, 0.5f, 3}, false},
        {"past the far plane", {-0.5f, -0.5f, -13}, {0.5f, 0.5f, -12}, false},
        {"off to the left", {-9, -0.5f, -3.5f}, {-7, 0.5f, -2.5f}, false},
        {"across the left edge", {-4, -0.5f, -3.5f}, {-2.5f, 0.5f, -2.5f}, true},
        {"across the right edge", {2.5f, -0.5f, -3.5f}, {4, 0.5f, -2.5f}, true},
        {"across the top edge", {-0.5f, 2.5f, -3.5f}, {0.5f, 4, -2.5f}, true},
        {"across the bottom edge", {-0.5f, -4, -3.5f}, {0.5f, -2.5f, -2.5f}, true},
        {"above the view", {-0.5f, 7, -3.5f}, {0.5f, 9, -2.5f}, false},
        {"below the view", {-0.5f, -9, -3.5f}, {0.5f, -7, -2.5f}, false},
        {"around the camera", {-50, -50, -50}, {50, 50, 50}, true},
    };
    for (auto& c : cases)
        EXPECT_EQ(f.seesBox(c.min, c.max), c.seen) << c.what;
}

// A box out of view whose sweep (a shadow along the light) may reach into it.
TEST(FrustumBox, SweptAlongTheLight) {
    Frustum f = Frustum::of(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 10.0f));
    const Vec3 behindMin{-0.5f, -0.5f, 2}, behindMax{0.5f, 0.5f, 3};
    struct Case {
        const char* what;
        Vec3 direction;
        float length;
        bool seen;
    } cases[] = {
        {"towards the view", {0, 0, -1}, 10, true},
        {"towards it but too short", {0, 0, -1}, 2, false},
        {"away from the view", {0, 0, 1}, 10, false},
        {"sideways", {1, 0, 0}, 10, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(f.seesSweptBox(behindMin, behindMax, c.direction, c.length), c.seen) << c.what;
}

constexpr int kW = 200, kH = 200;

class Culling : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::haveDisplay()) GTEST_SKIP() << "no display";
        tw = std::make_unique<test::TestWorld>([](EngineOptions& o) {
            o.headless = false;
            o.windowWidth = kW;
            o.windowHeight = kH;
        });
        ASSERT_TRUE(RenderModule::instance());
        GameObject* cam = tw->create("Main Camera");
        cam->addComponent<Camera>()->clearWithSky = false;
    }
    GameObject* cube(Vec3 at, float size = 1) {
        GameObject* g = tw->create("Cube");
        g->transform().setPosition(at);
        g->transform().setLocalScale(Vec3(size));
        auto* r = g->addComponent<MeshRenderer>();
        r->mesh = Meshes::primitive("cube");
        r->setMaterial(Materials::find("red"));
        return g;
    }
    GlRenderer& renderer() { return RenderModule::instance()->renderer(); }
    std::unique_ptr<test::TestWorld> tw;
};

TEST_F(Culling, OnlyWhatTheCameraSeesIsDrawn) {
    // Camera at the origin looking along +Z: one cube ahead, three out of view.
    cube({0, 0, 5});
    cube({0, 0, -5});
    cube({40, 0, 5});
    cube({0, 0, 2000});
    tw->step();
    EXPECT_EQ(renderer().stats().drawn, 1);
    EXPECT_EQ(renderer().stats().culled, 3);
    long long culledTriangles = renderer().stats().triangles;

    renderer().setCulling(false);
    tw->step();
    EXPECT_EQ(renderer().stats().drawn, 4);
    EXPECT_EQ(renderer().stats().culled, 0);
    EXPECT_EQ(renderer().stats().triangles, 4 * culledTriangles);
    renderer().setCulling(true);
}

// A cube mostly out of view, its inner part on screen, at each edge.
TEST_F(Culling, AnObjectStickingOutPastAnyEdgeIsStillDrawn) {
    struct Case {
        const char* edge;
        Vec3 at; // 5 ahead, where the view's half-height is about 2.9
    } cases[] = {
        {"top", {0, 3.2f, 5}},
        {"bottom", {0, -3.2f, 5}},
        {"left", {3.2f, 0, 5}},
        {"right", {-3.2f, 0, 5}},
    };
    for (const Case& c : cases) {
        GameObject* g = cube(c.at);
        tw->step();
        EXPECT_EQ(renderer().stats().drawn, 1) << c.edge;
        EXPECT_EQ(renderer().stats().culled, 0) << c.edge;
        tw->world().destroyImmediate(g);
    }
}

// A round shape shown small is drawn with fewer triangles, and still drawn;
// a near one keeps every triangle, and so does a made mesh that happens to be
// named like a primitive.
TEST_F(Culling, RoundShapesShownSmallTakeFewerTriangles) {
    auto trianglesAt = [&](const MeshPtr& mesh, float distance) {
        GameObject* g = cube({0, 0, distance});
        g->getComponent<MeshRenderer>()->mesh = mesh;
        tw->step();
        long long n = renderer().stats().triangles;
        EXPECT_EQ(renderer().stats().drawn, 1) << distance;
        tw->world().destroyImmediate(g);
        return n;
    };
    const MeshPtr sphere = Meshes::primitive("sphere");
    const long long full = static_cast<long long>(sphere->triangleCount());
    // 200 px tall view: a unit sphere is about 240 px across its bounds at 1.5
    // units, 60 px at 6, 9 px at 40.
    EXPECT_EQ(trianglesAt(sphere, 1.5f), full);
    long long middle = trianglesAt(sphere, 6);
    long long far = trianglesAt(sphere, 40);
    EXPECT_LT(middle, full / 2);
    EXPECT_LT(far, middle);
    EXPECT_GT(far, 0);

    auto made = std::make_shared<Mesh>();
    made->name = sphere->name;
    made->vertices = sphere->vertices;
    made->indices = sphere->indices;
    made->changed();
    EXPECT_EQ(trianglesAt(made, 40), full) << "only the shared primitives have twins";
}

// The camera looks straight down at a floor; the light falls slanted, so a
// cube above and behind the view shades the middle of the floor.
TEST_F(Culling, CasterOutsideTheViewStillShadowsIt) {
    GameObject* cam = &Camera::main()->gameObject();
    cam->transform().setPosition({0, 5, 0});
    cam->transform().setEulerAngles({90, 0, 0});
    GameObject* sun = tw->create("Sun");
    sun->transform().setEulerAngles({45, 0, 0});
    auto* light = sun->addComponent<Light>();
    light->shadowStrength = 1;
    GameObject* floor = tw->create("Floor");
    floor->transform().setPosition({0, -1, 0});
    auto* r = floor->addComponent<MeshRenderer>();
    r->mesh = Meshes::primitive("plane");
    r->setMaterial(Materials::find("white"));

    tw->step();
    test::Rgb lit = test::grabFrame().at(kW / 2, kH / 2);
    GameObject* caster = cube({0, 2, -3}, 1.5f);
    cube({0, 2, 4}, 1.5f); // out of view too, and its shadow falls further away
    tw->step();
    EXPECT_EQ(renderer().stats().drawn, 1) << "the floor only";
    EXPECT_EQ(renderer().stats().shadowCasters, 2) << "the floor and the cube behind";
    test::Rgb shaded = test::grabFrame().at(kW / 2, kH / 2);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, lit.r + lit.g + lit.b - 60)
        << "the unseen cube's shadow falls in view";
    tw->world().destroyImmediate(caster);
}

} // namespace culling_test
} // namespace ls
