/*
 * Holds two contracts of the soccer level: which scenes the scene check refuses, and how the
 * ball's mesh is divided. The first starts from the JSON of a level that passes and spoils one
 * thing per case. The second walks the triangles of the mesh and compares each one with the rule
 * that BallPattern gives for a direction.
 */
#include <gtest/gtest.h>

#include "bonus/BallPattern.h"
#include "penalty_spot.h"

namespace game::soccer_test {
namespace {
using namespace ls;

std::vector<std::string> checkSpot(const SpotSetup& s, const std::string& from = "",
                                   const std::string& to = "") {
    std::string text = spotJson(s);
    // Only the first match goes. Cutting the isTrigger entry strips Zone30 alone, the first zone
    // in the text, so one bad zone among four must be enough for an error.
    if (!from.empty()) text.replace(text.find(from), from.size(), to);
    return test::BallGameFixture::check(text);
}

// A ball that is gone before it brings the next one would end the game, so
// the scene check refuses it; so it does missing content.
TEST(SoccerScene, RefusesABallThatCannotBringTheNextOne) {
    EXPECT_EQ(checkSpot({}), std::vector<std::string>{}) << "the fixture passes";
    // A case spoils the level either through a value in setup, which spotJson writes out, or
    // through an edit of the finished text.
    struct Case {
        SpotSetup setup;
        std::string from, to;
        const char* says;
    } cases[] = {
        {{.lifetime = 0}, "", "", "'lifetime' must be at least 1"},
        {{.fadespeed = 0}, "", "", "'fadespeed' must be above 0"},
        {{}, R"("isKinematic": true, )", "", "needs a kinematic Rigidbody"},
        {{}, R"({"name": "Score",)", R"({"name": "Points",)", "'Score'"},
        {{}, R"("isTrigger": true, )", "", "needs a trigger collider"},
    };
    for (auto& c : cases) {
        auto errors = checkSpot(c.setup, c.from, c.to);
        EXPECT_TRUE(test::BallGameFixture::says(errors, c.says))
            << c.says << ": " << ::testing::PrintToString(errors);
    }
}

// Both patterns split the whole sphere into two non-empty sub-meshes, wound
// outward (the renderer culls the inside), the pattern where it belongs.
TEST(BallPattern, TwoSubMeshesCoverTheSphereWoundOutward) {
    for (auto kind : {BallPattern::Kind::football, BallPattern::Kind::basketball}) {
        MeshPtr m = BallPattern::mesh(kind);
        ASSERT_EQ(m->subMeshCount(), 2u);
        SubMesh base = m->subMesh(0), pattern = m->subMesh(1);
        EXPECT_GT(base.indexCount, pattern.indexCount);
        EXPECT_GT(pattern.indexCount, 0u);
        EXPECT_EQ(base.indexCount + pattern.indexCount, m->indices.size());
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            Vec3 a = m->vertices[m->indices[i]].position,
                 b = m->vertices[m->indices[i + 1]].position,
                 c = m->vertices[m->indices[i + 2]].position;
            // The sphere is centred on the origin, so the middle of a triangle also serves as its
            // outward direction. A positive dot product with the edges' cross product means the
            // corners run counter-clockwise seen from outside.
            Vec3 mid = (a + b + c) / 3.0f;
            ASSERT_GT(glm::dot(glm::cross(b - a, c - a), mid), 0) << "triangle " << i / 3;
            // Both numbers count indices, not triangles. The middle of a flat triangle lies inside
            // the sphere, so it is normalized before the pattern is asked about it.
            bool onPattern = i >= pattern.firstIndex;
            ASSERT_EQ(BallPattern::onPattern(kind, glm::normalize(mid)), onPattern) << i / 3;
        }
    }
    EXPECT_TRUE(BallPattern::onPattern(BallPattern::Kind::football,
                                       glm::normalize(Vec3(0, 1, (1 + std::sqrt(5.0f)) / 2))))
        << "a pentagon sits on each icosahedron corner";
    // In the icosahedron with that corner, the y axis passes through the middle of the edge
    // between (-1, 1.618, 0) and (1, 1.618, 0). Two hexagons meet there, about 32° from either
    // pentagon's centre.
    EXPECT_FALSE(BallPattern::onPattern(BallPattern::Kind::football, Vec3(0, 1, 0)));
}

} // namespace
} // namespace game::soccer_test
