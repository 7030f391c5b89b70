// NavigationWorld on Detour.
//
// Sections: the mesh and its build · agents in the crowd · paths ·
// per-frame movement · module registration.
#include "platform/navigation/navigation_world.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/finite.h"

namespace ls {

namespace {

// The first world constructed, not owned here; null before that and again once that world is
// destroyed.
NavigationWorld* gNavigation = nullptr;

constexpr int kMaxAgents = 256;
// Both the clamp in paramsOf and the limit given to the crowd at init, so no agent exceeds what
// the crowd was set up for.
constexpr float kMaxAgentRadius = 4; // units
constexpr int kMaxPath = 256;        // polygons
constexpr float kOnMeshSlack = 0.1f; // units across: a destination this close counts as on the mesh
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Free {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Turns the agent's public fields into crowd parameters, replacing non-finite values before they
// reach Detour. It runs again for each attached, enabled agent in every move, so a field changed
// at run time takes effect at the next one.
dtCrowdAgentParams paramsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(std::isfinite(a.radius) ? a.radius : 0.5f, 0.01f, kMaxAgentRadius);
    p.height = std::isfinite(a.height) && a.height > 0 ? a.height : 2;
    p.maxAcceleration = std::isfinite(a.acceleration) ? std::max(a.acceleration, 0.0f) : 8;
    // Stopping is a top speed of 0 rather than a cleared target, so the crowd keeps the route and
    // the agent resumes when isStopped goes false.
    p.maxSpeed = a.isStopped || !std::isfinite(a.speed) ? 0 : std::max(a.speed, 0.0f);
    // Both ranges grow with the body: a radius of 0.5 looks 6 units round for neighbours and 15
    // units along the path for shortcuts.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    return p;
}

} // namespace

// Between calls mesh, query and crowd are either all set or all null, so testing one is enough.
// The query and crowd point into the mesh, so they are declared after it and destroyed before it.
struct NavigationWorld::Impl {
    std::unique_ptr<dtNavMesh, Free> mesh;
    std::unique_ptr<dtNavMeshQuery, Free> query;
    std::unique_ptr<dtCrowd, Free> crowd;
    dtQueryFilter filter;
    NavMeshSettings settings;
    bool dirty = true;
    // Holds disabled agents too; entries go only when their object is gone, in move.
    std::vector<Ref<NavMeshAgent>> agents;

    // ---- the mesh --------------------------------------------------------

    void drop() {
        // Indices belong to the crowd about to be freed. Left in place, they would keep attach
        // from adding the agent to the next crowd.
        for (auto& r : agents)
            if (NavMeshAgent* a = r.get()) a->crowdIndex_ = -1;
        crowd.reset();
        query.reset();
        mesh.reset();
    }

    void build() {
        if (!dirty) return;
        // Cleared before the work, so a failed build logs once and is not retried each frame; a
        // surface change or scene unload sets it again.
        dirty = false;
        drop();
        auto surfaces = world().findObjectsOfType<NavMeshSurface>();
        if (surfaces.empty()) return;
        NavTriangles tris;
        // One mesh has one set of sizes: the first surface found decides them, while all surfaces
        // add triangles.
        settings = surfaces.front()->settings();
        for (NavMeshSurface* s : surfaces)
            s->collect(tris);
        std::string error;
        dtNavMesh* m = buildNavMesh(tris, settings, error);
        if (!m) {
            Log::error("NavMeshSurface " + surfaces.front()->gameObject().path() +
                       ": no nav mesh: " + error);
            return;
        }
        mesh.reset(m);
        query.reset(dtAllocNavMeshQuery());
        crowd.reset(dtAllocCrowd());
        if (!query || dtStatusFailed(query->init(mesh.get(), 4096)) || !crowd ||
            !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) {
            Log::error("NavMeshSurface: could not start the nav-mesh query");
            // Drops the mesh as well, so hasMesh does not report a mesh that nothing can query.
            drop();
        }
    }

    // ---- agents ------------------------------------------------------------

    bool nearest(Vec3 near, Vec3 reach, Vec3& out, dtPolyRef& ref) const {
        if (!query || !isFinite(near)) return false;
        float pt[3];
        ref = 0;
        // Detour reports success with a zero ref when no polygon lies in the search box, so both
        // are checked. `reach` is the half size of that box.
        if (dtStatusFailed(query->findNearestPoly(&near.x, &reach.x, &filter, &ref, pt)) || !ref)
            return false;
        out = {pt[0], pt[1], pt[2]};
        return true;
    }

    // Widening searches, so a far-off point still finds the closest place.
    bool nearestReachable(Vec3 near, Vec3& out, dtPolyRef& ref) const {
        float h = settings.agentHeight;
        // The first box that finds a polygon wins, which keeps the usual near lookup cheap. With
        // agentHeight 2, a mesh 3 units to the side is missed by the first box (0.5 across) and
        // found by the second (4 across).
        for (Vec3 reach :
             {Vec3(0.5f, h, 0.5f), Vec3(4, 2 * h, 4), Vec3(40, 40, 40), Vec3(1000, 1000, 1000)})
            if (nearest(near, reach, out, ref)) return true;
        return false;
    }

    // Adds the agent at the mesh point nearest its transform. Does nothing when it is already in
    // the crowd or there is none, so callers may repeat it freely; move tries again each frame for
    // agents still outside.
    void attach(NavMeshAgent& a) {
        if (!crowd || a.crowdIndex_ >= 0) return;
        Vec3 at;
        dtPolyRef ref;
        if (!nearestReachable(a.transform().position(), at, ref)) return;
        dtCrowdAgentParams p = paramsOf(a);
        a.crowdIndex_ = crowd->addAgent(&at.x, &p);
        if (a.crowdIndex_ < 0) {
            Log::error("NavMeshAgent " + a.gameObject().path() + ": the crowd is full (" +
                       std::to_string(kMaxAgents) + " agents)");
            return;
        }
        // Records the present position, so the next move does not take the agent for one moved
        // from outside and add it again.
        a.lastWritten_ = a.transform().position();
        // A new crowd entry has no target; asking again lets the walk survive a rebuild, a
        // re-enable or a warp.
        if (a.hasPath_) request(a, a.destination_);
    }

    void detach(NavMeshAgent& a) {
        if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
    }

    Vec3 agentPosition(const NavMeshAgent& a) const {
        if (crowd && a.crowdIndex_ >= 0) {
            // The crowd's position lies on the mesh, without baseOffset; the fallback below
            // subtracts the offset to match.
            const float* p = crowd->getAgent(a.crowdIndex_)->npos;
            return {p[0], p[1], p[2]};
        }
        return a.transform().position() - Vec3(0, a.baseOffset, 0);
    }

    // Sets off toward the point, unless already within stopping distance.
    bool request(NavMeshAgent& a, Vec3 target) {
        Vec3 goal;
        dtPolyRef ref;
        if (!nearestReachable(target, goal, ref)) return false;
        // Stored before the crowd is checked: an agent not yet in it keeps the goal, and attach
        // requests it later.
        a.destination_ = goal;
        a.hasPath_ = true;
        a.remaining_ = pathLength(agentPosition(a), goal);
        a.measured_ = true;
        if (!crowd || a.crowdIndex_ < 0) return true;
        // With stoppingDistance 2 and 1.5 units of path left, the agent gets its path and distance
        // but no move target, so it stays put.
        if (a.remaining_ <= std::max(a.stoppingDistance, 0.0f))
            crowd->resetMoveTarget(a.crowdIndex_);
        else
            crowd->requestMoveTarget(a.crowdIndex_, ref, &goal.x);
        return true;
    }

    // ---- paths -------------------------------------------------------------

    float pathLength(Vec3 from, Vec3 to) const {
        Vec3 a, b;
        dtPolyRef ra, rb;
        if (!nearestReachable(from, a, ra) || !nearestReachable(to, b, rb)) return kInfinity;
        dtPolyRef polys[kMaxPath];
        int npolys = 0;
        // A goal that cannot be reached still succeeds with a partial path; only an outright
        // failure or an empty path counts as infinite.
        if (dtStatusFailed(
                query->findPath(ra, rb, &a.x, &b.x, &filter, polys, &npolys, kMaxPath)) ||
            !npolys)
            return kInfinity;
        // A partial path ends at the polygon nearest the goal.
        Vec3 end = b;
        // Ending the line at the goal itself would leave the last polygon, so it stops at that
        // polygon's point closest to the goal. The length is then the way to there, not to the
        // goal.
        if (polys[npolys - 1] != rb) {
            float c[3];
            query->closestPointOnPoly(polys[npolys - 1], &b.x, c, nullptr);
            end = {c[0], c[1], c[2]};
        }
        float pts[kMaxPath * 3];
        int npts = 0;
        // Pulls the polygon corridor tight into corner points. Corners (0,0,0), (3,0,0) and
        // (3,0,4) sum to 3 + 4 = 7 units.
        query->findStraightPath(&a.x, &end.x, polys, npolys, pts, nullptr, nullptr, &npts,
                                kMaxPath);
        float len = 0;
        for (int i = 1; i < npts; ++i)
            len += glm::distance(Vec3(pts[3 * i - 3], pts[3 * i - 2], pts[3 * i - 1]),
                                 Vec3(pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]));
        return len;
    }

    // ---- per frame ---------------------------------------------------------

    void move(float dt) {
        build();
        // Packs the live entries to the front and cuts off the rest. The loops below dereference
        // each entry unchecked, so this must come first.
        size_t live = 0;
        for (auto& r : agents)
            if (r) agents[live++] = r;
        agents.resize(live);
        if (!crowd) return;
        for (auto& r : agents) {
            NavMeshAgent& a = *r;
            if (!a.isActiveAndEnabled()) continue;
            attach(a);
            if (a.crowdIndex_ < 0) continue;
            // Moved through its transform by someone else: start from there.
            if (a.transform().position() != a.lastWritten_) {
                detach(a);
                attach(a);
                if (a.crowdIndex_ < 0) continue;
            }
            dtCrowdAgentParams p = paramsOf(a);
            crowd->updateAgentParameters(a.crowdIndex_, &p);
        }
        // At a step of 0 the crowd does not advance, but the loop below still writes positions, so
        // a changed baseOffset shows.
        if (dt > 0) crowd->update(dt, nullptr);
        for (auto& r : agents) {
            NavMeshAgent& a = *r;
            if (!a.isActiveAndEnabled() || a.crowdIndex_ < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
            Vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
            a.velocity_ = {ag->vel[0], ag->vel[1], ag->vel[2]};
            Transform& t = a.transform();
            t.setPosition(pos + Vec3(0, a.baseOffset, 0));
            // Read back rather than reusing the value just set: conversion through a parent may
            // round it, and the exact comparison above would then see a move each frame.
            a.lastWritten_ = t.position();
            turn(a, dt);
            if (!a.hasPath_) continue;
            // The path flag stays set after arrival, so the distance keeps being updated until
            // resetPath.
            a.remaining_ = remainingAfterMove(a, *ag, pos);
            a.measured_ = false;
            // Arrival clears the target once; the state test avoids repeating it while the agent
            // stands there.
            if (a.remaining_ <= std::max(a.stoppingDistance, 0.0f) &&
                ag->targetState != DT_CROWDAGENT_TARGET_NONE)
                crowd->resetMoveTarget(a.crowdIndex_);
        }
    }

    // The way left after this frame's walk. The crowd has just laid out the
    // corridor's corners: when they reach the goal, their length is the
    // answer with no second path search. A stopped agent keeps what its
    // destination measured this frame (it only stands or is nudged).
    float remainingAfterMove(const NavMeshAgent& a, const dtCrowdAgent& ag, Vec3 pos) const {
        const int n = ag.ncorners;
        // The end flag on the last corner means the corners reach the goal. The crowd keeps only
        // the next few, so a long route fails this test and is measured below.
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && n > 0 &&
            (ag.cornerFlags[n - 1] & DT_STRAIGHTPATH_END)) {
            float len = 0;
            Vec3 from = pos;
            for (int i = 0; i < n; ++i) {
                Vec3 c(ag.cornerVerts[3 * i], ag.cornerVerts[3 * i + 1], ag.cornerVerts[3 * i + 2]);
                len += glm::distance(from, c);
                from = c;
            }
            return len;
        }
        if (a.measured_) return a.remaining_;
        return pathLength(pos, a.destination_);
    }

    // Faces the way it walks, at most angularSpeed degrees a second.
    static void turn(NavMeshAgent& a, float dt) {
        Vec3 v = a.velocity_;
        // Compares squared speed, so below 0.1 units/s across the ground the heading is left
        // alone, as it would jitter with tiny velocities.
        if (!a.updateRotation || v.x * v.x + v.z * v.z < 0.01f) return;
        Transform& t = a.transform();
        Vec3 f = t.forward();
        // Taking x before z makes 0 degrees face +z and 90 face +x.
        float now = std::atan2(f.x, f.z) * kRad2Deg;
        float want = std::atan2(v.x, v.z) * kRad2Deg;
        float maxStep = std::max(a.angularSpeed, 0.0f) * dt;
        // At 120 degrees/s and a step of 0.05 s the limit is 6: facing 0 and wanting 90 gives 6
        // this frame.
        float d = std::clamp(deltaAngle(now, want), -maxStep, maxStep);
        // Only the heading is kept; any pitch or roll the object had is set to zero.
        t.setRotation(quatFromEuler({0, now + d, 0}));
    }
};

// ---- the module ------------------------------------------------------------

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) {
    if (!gNavigation) gNavigation = this;
}

NavigationWorld::~NavigationWorld() {
    // Agents may outlive the world, so their crowd indices are reset while the list still exists.
    impl_->drop();
    if (gNavigation == this) gNavigation = nullptr;
}

NavigationWorld* NavigationWorld::instance() {
    return gNavigation;
}

void NavigationWorld::run(FramePhase phase) {
    if (phase == FramePhase::Animate) moveAgents(Time::deltaTime());
}

void NavigationWorld::sceneUnloading() {
    // Only marks the mesh; the old one stays in use until the next build replaces it.
    impl_->dirty = true;
}

void NavigationWorld::build() {
    impl_->build();
}
void NavigationWorld::surfacesChanged() {
    impl_->dirty = true;
}
bool NavigationWorld::hasMesh() const {
    return impl_->mesh != nullptr;
}
void NavigationWorld::moveAgents(float dt) {
    impl_->move(dt);
}

// A single search in the given box, without widening. It does not trigger a build, so it returns
// false until a mesh exists.
bool NavigationWorld::nearestPoint(Vec3 near, Vec3 reach, Vec3& out) const {
    dtPolyRef ref;
    return impl_->nearest(near, reach, out, ref);
}

float NavigationWorld::pathLength(Vec3 from, Vec3 to) const {
    return impl_->pathLength(from, to);
}

void NavigationWorld::agentEnabled(NavMeshAgent& a) {
    auto& list = impl_->agents;
    // Disabling leaves the agent in the list, so enabling it again must not add a second entry,
    // which would be moved twice a frame.
    if (std::find(list.begin(), list.end(), Ref<NavMeshAgent>(&a)) == list.end())
        list.push_back(&a);
    impl_->attach(a);
}

void NavigationWorld::agentDisabled(NavMeshAgent& a) {
    impl_->detach(a);
}

bool NavigationWorld::agentDestination(NavMeshAgent& a, Vec3 target) {
    Impl& m = *impl_;
    // Build and attach come first, so a destination set before the first move already has a mesh
    // and a crowd place to work with.
    m.build();
    m.attach(a);
    if (!isFinite(target)) {
        Log::error("NavMeshAgent " + a.gameObject().path() +
                   ": destination is not finite; ignored");
        return false;
    }
    if (!m.mesh) {
        // One flag covers both this error and the off-mesh one, so an agent given a destination
        // each frame logs once.
        if (!a.warnedOffMesh_)
            Log::error("NavMeshAgent " + a.gameObject().path() +
                       ": no nav mesh to walk on (no NavMeshSurface?)");
        a.warnedOffMesh_ = true;
        return false;
    }
    Vec3 goal;
    dtPolyRef ref;
    bool found = m.nearestReachable(target, goal, ref);
    // Off means more than 0.1 units aside or more than agentHeight above or below. With height 2,
    // a target 1.5 above the floor is on the mesh; one 0.3 past its edge is off, yet still walked
    // toward.
    bool off = !found || std::hypot(goal.x - target.x, goal.z - target.z) > kOnMeshSlack ||
               std::abs(goal.y - target.y) > m.settings.agentHeight;
    if (off && !a.warnedOffMesh_) {
        a.warnedOffMesh_ = true;
        auto str = [](Vec3 v) {
            return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " +
                   std::to_string(v.z) + ")";
        };
        Log::error("NavMeshAgent " + a.gameObject().path() + ": destination " + str(target) +
                   (found ? " is off the nav mesh; heading for the nearest point " + str(goal)
                          : " is nowhere near the nav mesh; not moving"));
    }
    // A destination on the mesh rearms the warning for the next one that is off.
    if (!off) a.warnedOffMesh_ = false;
    if (!found) return false;
    return m.request(a, goal);
}

void NavigationWorld::agentStop(NavMeshAgent& a) {
    if (impl_->crowd && a.crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(a.crowdIndex_);
}

bool NavigationWorld::agentWarp(NavMeshAgent& a, Vec3 position) {
    Impl& m = *impl_;
    m.build();
    Vec3 at;
    dtPolyRef ref;
    if (!m.nearestReachable(position, at, ref)) return false;
    // The order matters: attach does nothing while the agent holds an index, and it reads the
    // transform for the new place.
    m.detach(a);
    a.transform().setPosition(at + Vec3(0, a.baseOffset, 0));
    // A disabled agent is only moved; agentEnabled adds it to the crowd from there.
    if (a.isActiveAndEnabled()) m.attach(a);
    return true;
}

} // namespace ls
