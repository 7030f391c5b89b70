/*
 * Covers copying object trees, finding objects, transform arithmetic and seeded random numbers.
 * The object tests load a small scene and compare pointers, which tells a copy from its template
 * even where names match. A component type named in a scene must be registered before the load.
 * The random tests need no world: they draw from RandomSource with fixed seeds, so each run sees
 * the same numbers.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/core/random.h"
#include "recorder.h"
#include "sandbox/register_sandbox.h"
#include "support/test_world.h"

namespace ls::test {
namespace {

TEST(Instantiate, RemapsReferencesInsideTheCopy) {
    registerComponent<Recorder>(); // the scene below names it
    TestWorld w;
    // Must exist before the scene below loads, since that scene refers to it by path.
    GameObject* outside = w.create("Outside");
    // "./Child" is looked up from the object that holds the component, "/Outside" from the top of
    // the world. The same path can fill an object reference or a component reference; the field's
    // type decides.
    GameObject* tmpl = w.fromJson(R"({"name": "T", "components": [
          {"type": "Recorder", "other": "./Child", "otherRecorder": "./Child", "list": ["./Child", "/Outside"]}],
        "children": [{"name": "Child", "components": [{"type": "Recorder", "other": "/Outside"}]}]})");
    GameObject* copy = w.world().instantiate(*tmpl);
    ASSERT_NE(copy, tmpl);
    auto* rec = copy->getComponent<Recorder>();
    GameObject* copyChild = &copy->transform().child(0)->gameObject();
    EXPECT_EQ(rec->other.get(), copyChild);
    EXPECT_EQ(rec->otherRecorder.get(), copyChild->getComponent<Recorder>());
    ASSERT_EQ(rec->list.size(), 2u);
    EXPECT_EQ(rec->list[0].get(), copyChild);
    EXPECT_EQ(rec->list[1].get(), outside) << "references outside the tree stay";
    EXPECT_EQ(copyChild->getComponent<Recorder>()->other.get(), outside);
    // Copying must not redirect the template's own references.
    EXPECT_EQ(tmpl->getComponent<Recorder>()->other.get(),
              &tmpl->transform().child(0)->gameObject());
}

TEST(Instantiate, PlacesTheCopyAndKeepsItsActiveFlag) {
    TestWorld w;
    GameObject* tmpl = w.fromJson(R"({"name": "T", "active": false, "position": [1, 2, 3]})");
    // The given pose replaces the template's position of 1, 2, 3.
    GameObject* a = w.world().instantiate(*tmpl, Vec3(5, 0, 5), quatFromEuler({0, 90, 0}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_NEAR(a->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);
}

TEST(Instantiate, PrefabTemplatesStayDormant) {
    sandbox::registerSandbox(); // the scene below names their components
    registerComponent<Recorder>();
    TestWorld w;
    GameObject* host = w.fromJson(
        R"({"name": "Host", "components": [{"type": "Recorder", "other": "prefab:sandbox_probe"}]})");
    // A "prefab:" reference yields an object to copy from, not one that takes part in the scene.
    GameObject* tmpl = host->getComponent<Recorder>()->other.get();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_EQ(w.world().find("Probe"), nullptr) << "templates are not found by searches";
    GameObject* copy = w.world().instantiate(*tmpl);
    // The template's dormancy is not passed on to the copy.
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(w.world().find("Probe"), copy);
}

TEST(Find, ByNameTagPathAndChild) {
    TestWorld w;
    w.fromJson(R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "Panel", "active": false, "children": [{"name": "Label", "tag": "coin"}]},
            {"name": "Other", "tag": "coin"}]},
        {"name": "Coin", "tag": "coin"}]})");
    World& wd = w.world();
    EXPECT_EQ(wd.find("Label"), nullptr) << "inactive objects are not found by name";
    ASSERT_NE(wd.findPath("/Canvas/Panel/Label"), nullptr) << "paths reach inactive objects";
    // Three objects carry the tag, but Label lies under the inactive Panel, which leaves Other and
    // Coin.
    EXPECT_EQ(wd.findAllWithTag("coin").size(), 2u);
    GameObject* canvas = wd.find("Canvas");
    EXPECT_EQ(canvas->transform().child(1)->gameObject().name(), "Other");
    // Canvas has children 0 and 1; an index past the end gives null.
    EXPECT_EQ(canvas->transform().child(2), nullptr);
    // The path starts below Canvas and passes through the inactive Panel.
    EXPECT_EQ(canvas->transform().find("Panel/Label")->gameObject().tag(), "coin");
    EXPECT_EQ(wd.findPath("/Canvas/Panel/Label")->path(), "/Canvas/Panel/Label");
}

TEST(TransformTest, WorldPoseAndEulerAngles) {
    TestWorld w;
    GameObject* p =
        w.fromJson(R"({"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2,
        "children": [{"name": "C", "position": [0, 0, 1]}]})");
    Transform& c = *p->transform().child(0);
    // The child's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0),
    // then moved by the parent's 10 to x = 12.
    Vec3 wp = c.position();
    EXPECT_NEAR(wp.x, 12, 1e-4);
    EXPECT_NEAR(wp.z, 0, 1e-4);
    c.setParent(nullptr, true);
    EXPECT_NEAR(c.position().x, 12, 1e-4) << "worldPositionStays keeps the pose";
    struct Case {
        Vec3 set, expect;
    };
    // Angles read back are brought into one positive turn: -90 returns as 270, -10 as 350 and 720
    // as 0.
    for (Case k : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{30, 45, 0}, {30, 45, 0}},
                   Case{{0, 0, -10}, {0, 0, 350}}, Case{{0, 720, 0}, {0, 0, 0}}}) {
        p->transform().setLocalEulerAngles(k.set);
        Vec3 e = p->transform().localEulerAngles();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(e[i], k.expect[i], 1e-3) << "axis " << i << " set " << k.set[i];
    }
    // Forward (+Z) turned 90 degrees about Y faces +X.
    p->transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(p->transform().forward().x, 1, 1e-5);
}

TEST(RandomTest, IntegerBoundsIncludingReversed) {
    RandomSource r(42);
    struct Case {
        int a, b, lo, hi;
    };
    // The first bound can be drawn and the second cannot, in either order: range(0, 5) gives 0 to
    // 4, range(5, 0) gives 1 to 5. Equal bounds give that number.
    for (Case k : {Case{0, 5, 0, 4}, Case{-2, -5, -4, -2}, Case{5, 0, 1, 5}, Case{3, 3, 3, 3},
                   Case{0, 1, 0, 0}}) {
        // Start beyond the opposite ends, so the first draw replaces both.
        int seenLo = 1 << 30, seenHi = -(1 << 30);
        // With at most five possible values, 2000 draws are ample to meet both ends.
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(k.a, k.b);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        EXPECT_EQ(seenLo, k.lo) << "range(" << k.a << ", " << k.b << ")";
        EXPECT_EQ(seenHi, k.hi) << "range(" << k.a << ", " << k.b << ")";
    }
    for (int i = 0; i < 1000; ++i) {
        // Reversed float bounds are accepted as well, and here either end may be drawn.
        float f = r.range(2.0f, -1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
    }
    RandomSource x(7), y(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(x.range(0, 1000), y.range(0, 1000)) << "same seed, same draws";
}

// The draws are written out rather than left to the C++ library (whose
// method is its own): the browser build's library must draw what the
// desktop's does, and the desktop's recorded seeds must keep their runs.
TEST(RandomTest, SeededDrawsAreTheDesktopLibrarysOnEveryPlatform) {
#ifdef __GLIBCXX__
    struct Case {
        int a, b;
    };
    // The last pair spans more than an int can hold, so a width worked out in int would overflow.
    for (Case k :
         {Case{0, 1000}, Case{-7, 9}, Case{5, 0}, Case{1, 6}, Case{-2147483647, 2147483647}}) {
        RandomSource ours(7);
        std::mt19937_64 engine(7);
        // The library includes both its bounds, so the excluded one moves in by one: (5, 0)
        // becomes 1 to 5 and (1, 6) becomes 1 to 5.
        int lo = k.a < k.b ? k.a : k.b + 1, hi = k.a < k.b ? k.b - 1 : k.a;
        std::uniform_int_distribution<int> library(lo, hi);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(ours.range(k.a, k.b), library(engine))
                << "range(" << k.a << ", " << k.b << "), draw " << i;
    }
    RandomSource ours(11);
    std::mt19937_64 engine(11);
    // A float draw is a whole number from 0 to 2^24 divided by 2^24, then scaled: 2^23 gives -1 +
    // 4 * 0.5 = 1. Floats hold all these whole numbers exactly, and the comparison below allows no
    // rounding difference.
    std::uniform_int_distribution<uint32_t> library(0, 1u << 24);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(ours.range(-1.0f, 3.0f), -1.0f + 4.0f * (static_cast<float>(library(engine)) /
                                                           static_cast<float>(1u << 24)))
            << "draw " << i;
#endif
    // What a seed gives, to the draw, whatever library builds it.
    RandomSource seven(7);
    std::vector<int> first;
    for (int i = 0; i < 6; ++i)
        first.push_back(seven.range(0, 1000));
    EXPECT_EQ(first, (std::vector<int>{754, 949, 117, 891, 141, 55}));
}

} // namespace
} // namespace ls::test
