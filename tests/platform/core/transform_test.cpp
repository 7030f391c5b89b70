/*
 * Checks world transforms through parent chains: the composed matrix, the flag that says no scale
 * is involved, and positions after moves. The first test compares a three-level chain with a
 * matrix product worked out separately by trs. The others change local values on live hierarchies
 * and read the results between changes, so a value kept from an earlier read would show up as a
 * mismatch.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/transform.h"
#include "support/test_world.h"

namespace ls::test {
namespace transform_test {

// With column vectors the rightmost factor acts first: a point is scaled, then turned, then moved.
Mat4 trs(Vec3 t, Vec3 euler, Vec3 s) {
    return glm::translate(Mat4(1), t) * glm::mat4_cast(quatFromEuler(euler)) *
           glm::scale(Mat4(1), s);
}

// A grandparent, a parent and a child, each moved, turned and scaled.
struct Level {
    // Euler angles are in degrees, as in the 90 and 180 of the cases below.
    Vec3 position, euler, scale;
};

TEST(TransformWorld, ChainMatchesTheFullProductAndKnowsWhenItIsUnscaled) {
    struct Case {
        const char* name;
        Level levels[3];
        bool unscaled;
    };
    const Case cases[] = {
        {"no scale anywhere",
         {{{10, 0, 0}, {0, 90, 0}, Vec3(1)},
          {{0, 1, 2}, {30, 0, 10}, Vec3(1)},
          {{0, 0, 1}, {0, 0, 45}, Vec3(1)}},
         true},
        {"grandparent scaled",
         {{{10, 0, 0}, {0, 90, 0}, Vec3(2)},
          {{0, 1, 2}, {30, 0, 10}, Vec3(1)},
          {{0, 0, 1}, {0, 0, 45}, Vec3(1)}},
         false},
        {"child stretched",
         {{{-3, 2, 0}, {0, 0, 0}, Vec3(1)},
          {{0, 1, 2}, {0, 45, 0}, Vec3(1)},
          {{1, 0, 1}, {10, 20, 30}, {1, 2, 0.5f}}},
         false},
        {"parent mirrored",
         {{{0, 0, 0}, {0, 180, 0}, Vec3(1)},
          {{5, 0, 0}, {0, 0, 0}, {-1, 1, 1}},
          {{1, 1, 1}, {0, 30, 0}, Vec3(1)}},
         false},
    };
    // A new world for each case lets the names L0 to L2 be used again without leftovers.
    for (const Case& c : cases) {
        TestWorld w;
        Transform* chain[3];
        Transform* parent = nullptr;
        Mat4 want(1);
        for (int i = 0; i < 3; ++i) {
            chain[i] = &w.create("L" + std::to_string(i), parent)->transform();
            const Level& l = c.levels[i];
            chain[i]->setLocalPosition(l.position);
            chain[i]->setLocalEulerAngles(l.euler);
            chain[i]->setLocalScale(l.scale);
            // Multiplying on the right puts the child's matrix inside its parent's, so after three
            // rounds this is L0 * L1 * L2.
            want = want * trs(l.position, l.euler, l.scale);
            parent = chain[i];
        }
        const Mat4& got = chain[2]->localToWorld();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(got[col][row], want[col][row], 1e-5f)
                    << c.name << ": column " << col << " row " << row;
        // A mirrored parent counts as scaled: its factor of -1 keeps lengths but is not 1.
        EXPECT_EQ(chain[2]->worldUnscaled(), c.unscaled) << c.name;
    }
}

TEST(TransformWorld, UnscaledFollowsScaleChangesAboveAndHere) {
    TestWorld w;
    Transform& top = w.create("Top")->transform();
    Transform& child = w.create("Child", &top)->transform();
    EXPECT_TRUE(child.worldUnscaled());
    top.setLocalScale(Vec3(2));
    EXPECT_FALSE(child.worldUnscaled()) << "a scale above reaches the child";
    top.setLocalScale(Vec3(1));
    EXPECT_TRUE(child.worldUnscaled()) << "and leaves it when it goes";
    child.setLocalScale({1, 1, 3});
    EXPECT_FALSE(child.worldUnscaled());
    // The child's own scale must not travel upwards to its parent.
    EXPECT_TRUE(top.worldUnscaled());
}

// A top with a leaf and a two-level branch, moved while parts of it were
// read and parts were not: every world position follows every move.
TEST(TransformWorld, MovesReachEveryDescendantWhateverWasReadBetween) {
    TestWorld w;
    Transform& top = w.create("Top")->transform();
    Transform& leaf = w.create("Leaf", &top)->transform();
    Transform& mid = w.create("Mid", &top)->transform();
    Transform& low = w.create("Low", &mid)->transform();
    leaf.setLocalPosition({1, 0, 0});
    mid.setLocalPosition({0, 1, 0});
    low.setLocalPosition({0, 0, 1});
    struct Step {
        const char* name;
        Vec3 top, mid;
        Transform* read; // read after the move, or null
    };
    const Step steps[] = {
        {"first look", {0, 0, 0}, {0, 1, 0}, &low},
        {"top moved, low read", {5, 0, 0}, {0, 1, 0}, &low},
        {"top moved, nothing read", {6, 0, 0}, {0, 1, 0}, nullptr},
        {"top moved again, leaf read", {7, 0, 0}, {0, 1, 0}, &leaf},
        {"mid moved, mid read", {7, 0, 0}, {0, 2, 0}, &mid},
        {"top moved after mid", {8, 0, 0}, {0, 2, 0}, nullptr},
    };
    for (const Step& s : steps) {
        top.setLocalPosition(s.top);
        // Mid is set only when its value changes. In the steps that move top alone, mid gets no
        // call of its own, so top's move has to reach low through it.
        if (mid.localPosition() != s.mid) mid.setLocalPosition(s.mid);
        // The result is dropped; the call is made so that this one transform has been read since
        // the move and the others may not have been.
        if (s.read) s.read->localToWorld();
        EXPECT_EQ(leaf.position(), s.top + Vec3(1, 0, 0)) << s.name;
        EXPECT_EQ(mid.position(), s.top + s.mid) << s.name;
        // For "mid moved, mid read" this is (7, 0, 0) + (0, 2, 0) + (0, 0, 1) = (7, 2, 1). Small
        // whole numbers add exactly in floats, so plain equality works.
        EXPECT_EQ(low.position(), s.top + s.mid + Vec3(0, 0, 1)) << s.name;
    }
}

} // namespace transform_test
} // namespace ls::test
