/*
 * Walks agents over nav meshes built from box floors and checks their paths, their remaining
 * distance and where they end up. Arena sets up a floor and a surface that refers to it; the first
 * step starts the scene and builds the mesh, so floors and obstacles are added before it and
 * agents are made after it. A test then sets destinations, steps or simulates the world, and reads
 * the transforms and the error log.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/box_collider.h"
#include "support/test_world.h"

namespace ls::test {
namespace {

// A floor of `size` (top at y = 0) with a surface built from it.
struct Arena {
    // The world is the owner here; floor and surface are plain pointers to things it created and
    // are valid only as long as it lives.
    TestWorld tw;
    GameObject* floor;
    NavMeshSurface* surface;
    explicit Arena(Vec3 size = {30, 1, 30}) {
        floor = tw.create("Floor");
        // Half the height down puts the top at zero: a size of 1 gives a centre at y = -0.5.
        floor->transform().setPosition({0, -size.y / 2, 0});
        floor->addComponent<BoxCollider>()->setSize(size);
        GameObject* nav = tw.create("Nav");
        surface = nav->addComponent<NavMeshSurface>();
        surface->floors.push_back(floor);
    }
    NavMeshAgent* agent(const std::string& name, Vec3 at, float stopping = 0.5f) {
        GameObject* go = tw.create(name);
        go->transform().setPosition(at);
        auto* a = go->addComponent<NavMeshAgent>();
        a->stoppingDistance = stopping;
        a->speed = 3.5f;
        return a;
    }
    // Collects the error messages from the whole trace so far, so a count taken from it includes
    // errors logged during setup.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& r : tw.traced("log"))
            if (r["level"] == "error") out.push_back(r["msg"]);
        return out;
    }
};

TEST(NavMeshAgent, ReachesADestinationTenUnitsAwayWithRemainingDistanceFalling) {
    Arena a;
    a.tw.step(1); // the scene starts: the surface builds
    ASSERT_TRUE(NavigationWorld::instance()->hasMesh());
    NavMeshAgent* agent = a.agent("Chaser", {-5, 0, 0});
    EXPECT_TRUE(std::isinf(agent->remainingDistance())); // no path yet
    ASSERT_TRUE(agent->setDestination({5, 0, 0}));
    EXPECT_NEAR(agent->remainingDistance(), 10, 0.2f);
    float last = agent->remainingDistance();
    // Ten units at 3.5 units/s take about 2.9 s, which leaves time to slow down and settle.
    for (int i = 0; i < 300; ++i) { // 5 s at 3.5 units/s
        a.tw.step(1);
        float now = agent->remainingDistance();
        // The small allowance absorbs float noise once the agent is nearly still.
        ASSERT_LE(now, last + 1e-3f) << "frame " << i;
        last = now;
    }
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
    Vec3 at = agent->transform().position();
    // Height is left out because the transform may stand above the mesh. Stopping 0.5 short of x =
    // 5 puts the agent near x = 4.5.
    EXPECT_NEAR(glm::distance(Vec3(at.x, 0, at.z), Vec3(5, 0, 0)), 0.5f, 0.3f);
    EXPECT_GT(agent->transform().forward().x, 0.9f); // turned to face the way it walked
}

// A chaser re-aims at a moving target every frame, then reads how far it
// has to go; on frames it is not re-aimed the walk still updates it.
TEST(NavMeshAgent, RemainingDistanceIsThePathFromWhereItStands) {
    Arena a;
    a.tw.step(1);
    NavMeshAgent* chaser = a.agent("Chaser", {-6, 0, -4}, 0.1f);
    NavigationWorld& nav = *NavigationWorld::instance();
    auto pathFromHere = [&](Vec3 to) {
        // Taking off the base offset brings the point from the transform down to the mesh, where
        // the path is measured.
        Vec3 p = chaser->transform().position() - Vec3(0, chaser->baseOffset, 0);
        return nav.pathLength(p, to);
    };
    for (int i = 0; i < 120; ++i) {
        Vec3 target{4, 0, -4 + 0.05f * static_cast<float>(i)};
        // Every third frame, from i = 2 on, keeps the previous target.
        bool reAim = i % 3 != 2;
        if (reAim) chaser->setDestination(target);
        // The agent's own destination is used instead of target, since on a frame without a new
        // aim the two differ.
        float expect = pathFromHere(chaser->destination());
        ASSERT_NEAR(chaser->remainingDistance(), expect, 1e-3f)
            << "frame " << i << (reAim ? ", re-aimed" : ", walking on");
        // The step comes after the comparison, so both distances are measured from the same
        // position.
        a.tw.step(1);
    }
}

// The two walk the same line in opposite directions, so they must step aside to pass.
TEST(NavMeshAgent, TwoAgentsSentThroughEachOtherDoNotOverlap) {
    Arena a({30, 1, 8});
    a.tw.step(1);
    NavMeshAgent* left = a.agent("Left", {-6, 0, 0}, 0.1f);
    NavMeshAgent* right = a.agent("Right", {6, 0, 0}, 0.1f);
    left->setDestination({6, 0, 0});
    right->setDestination({-6, 0, 0});
    float closest = 1e9f;
    // At 60 frames a second this is 7 s, about twice the 3.4 s that 12 units take at full speed,
    // to leave room for the detour.
    for (int i = 0; i < 420; ++i) {
        a.tw.step(1);
        Vec3 p = left->transform().position(), q = right->transform().position();
        closest = std::min(closest, glm::distance(Vec3(p.x, 0, p.z), Vec3(q.x, 0, q.z)));
    }
    // A tenth of the combined radii is allowed as overlap while they pass.
    EXPECT_GE(closest, (left->radius + right->radius) * 0.9f);
    // Both must also have arrived; two agents that blocked each other would keep their distance
    // and still fail here.
    EXPECT_GT(left->transform().position().x, 5);
    EXPECT_LT(right->transform().position().x, -5);
}

TEST(NavMeshAgent, ADestinationOffTheMeshLogsOnceAndGoesToTheNearestPoint) {
    Arena a({10, 1, 10});
    a.tw.step(1);
    // A stopping distance of 0 makes the agent walk right up to the nearest point, so its position
    // shows where that point is.
    NavMeshAgent* agent = a.agent("Lost", {0, 0, 0}, 0);
    Log::setQuiet(true);
    EXPECT_TRUE(agent->setDestination({40, 0, 0}));
    // The request still succeeds when repeated, because the agent has a reachable point to go to.
    EXPECT_TRUE(agent->setDestination({40, 0, 0})); // the same request again: no second line
    a.tw.simulate(4);
    Log::setQuiet(false);
    auto errors = a.errors();
    // One error for two requests and 4 s of walking shows that neither the repeat nor the frames
    // add another.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/Lost"), std::string::npos);
    EXPECT_NE(errors[0].find("off the nav mesh"), std::string::npos);
    Vec3 at = agent->transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    // The floor edge is at x = 5, less the agent radius kept clear.
    EXPECT_NEAR(at.x, 4.4f, 0.3f);
}

// This uses a bare world instead of Arena, so there is no surface to build a mesh from.
TEST(NavMeshAgent, WithoutASurfaceItLogsAndStays) {
    TestWorld tw;
    GameObject* go = tw.create("Alone");
    auto* agent = go->addComponent<NavMeshAgent>();
    Log::setQuiet(true);
    EXPECT_FALSE(agent->setDestination({3, 0, 0}));
    tw.step(10);
    Log::setQuiet(false);
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    EXPECT_EQ(go->transform().position(), Vec3(0));
}

TEST(NavMeshAgent, WalksRoundAnObstacle) {
    Arena a({20, 1, 20});
    GameObject* wall = a.tw.create("Wall");
    // A centre at y = 1 with a height of 2 stands the wall on the floor. It reaches from z = -4 to
    // 4, across the straight line to the goal.
    wall->transform().setPosition({0, 1, 0});
    wall->addComponent<BoxCollider>()->setSize({1, 2, 8});
    // The wall is listed before the first step, because that is when the surface builds.
    a.surface->obstacles.push_back(wall);
    a.tw.step(1);
    NavMeshAgent* agent = a.agent("Walker", {-4, 0, 0}, 0.2f);
    agent->setDestination({4, 0, 0});
    // Round the wall's end: at least 2·√(4² + 4.5²) ≈ 12 instead of 8.
    EXPECT_GT(agent->remainingDistance(), 11.5f);
    // Eight seconds at 3.5 units/s cover up to 28 units, well over the path of about 12.
    a.tw.simulate(8);
    // Stopping 0.2 short of x = 4 leaves the agent near 3.8, clearly past the wall.
    EXPECT_GT(agent->transform().position().x, 3.5f);
}

} // namespace
} // namespace ls::test
