#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/transform.h"

namespace ls::test {
namespace continuous_test {

constexpr float kRadius = 0.1f; // a marble
constexpr int kPhases = 8;      // start offsets spread over one step's travel

struct WallCase {
    float speed;     // units/s towards the wall
    float thickness; // units
    bool tunnelsWithout;
};

// A sphere shot along +z at a static wall centred on z = 0 from `phase`
// eighths of a step's travel further back. Returns where it ends.
float shoot(const WallCase& c, int phase, bool continuous) {
    PhysicsFixture f;
    f.box("Wall", {0, 0, 0}, {4, 4, c.thickness});
    float travel = c.speed * 0.02f;
    float start = -2 - travel * static_cast<float>(phase) / kPhases;
    auto* rb = f.sphere("Marble", {0, 0, start}, kRadius, true)->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setContinuousCollision(continuous);
    rb->setVelocity({0, 0, c.speed});
    f.steps(static_cast<int>(4 / travel) + 10);
    return rb->transform().position().z;
}

TEST(ContinuousCollision, FastSpheresStopAtThinWallsOnlyWithIt) {
    const WallCase cases[] = {
        {4, 0.02f, false}, // 0.08 a step: discrete contacts catch it
        {20, 0.02f, true}, {20, 0.05f, true}, {20, 0.1f, true},
        {50, 0.2f, true},  {50, 0.5f, true},  {100, 1.0f, true},
    };
    for (const auto& c : cases) {
        bool anyTunnel = false;
        for (int phase = 0; phase < kPhases; ++phase) {
            anyTunnel = anyTunnel || shoot(c, phase, false) > 0;
            float z = shoot(c, phase, true);
            EXPECT_LT(z, -c.thickness / 2)
                << c.speed << " units/s, wall " << c.thickness << ", phase " << phase;
        }
        EXPECT_EQ(anyTunnel, c.tunnelsWithout)
            << c.speed << " units/s, wall " << c.thickness << " without sweeps";
    }
}

TEST(ContinuousCollision, ReadFromASceneEntryAndKeptWhenAKinematicBodyIsReleased) {
    PhysicsFixture f;
    f.box("Wall", {0, 0, 0}, {4, 4, 0.02f});
    GameObject* go = f.tw().fromJson(R"({"name": "Marble", "position": [0, 0, -2],
        "components": [{"type": "SphereCollider", "radius": 0.1},
                       {"type": "Rigidbody", "isKinematic": true, "useGravity": false,
                        "continuousCollision": true}]})");
    ASSERT_NE(go, nullptr);
    auto* rb = go->getComponent<Rigidbody>();
    EXPECT_TRUE(rb->continuousCollision());
    f.steps(3);
    rb->setKinematic(false);
    rb->setVelocity({0, 0, 20});
    f.steps(30);
    EXPECT_LT(go->transform().position().z, -0.01f);
}

} // namespace continuous_test
} // namespace ls::test
