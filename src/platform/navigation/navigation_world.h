// NavigationWorld: the module that owns the Detour nav mesh, its query and
// the crowd of agents. Builds the mesh from the live NavMeshSurfaces (when
// the scene starts, or when an agent first needs it) and moves the agents at
// FramePhase::Animate, after update.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/module.h"

namespace ls {

class NavMeshAgent;

class NavigationWorld final : public Module {
public:
    NavigationWorld();
    ~NavigationWorld() override;
    static NavigationWorld* instance();

    void run(FramePhase phase) override;
    unsigned phases() const override { return phaseBit(FramePhase::Animate); }
    void sceneUnloading() override;

    // Builds now if the surfaces changed since the last build.
    void build();
    void surfacesChanged();
    bool hasMesh() const;

    // One frame of agent movement (seconds).
    void moveAgents(float dt);

    // Nearest point on the mesh within `reach` units (each axis); false if none.
    bool nearestPoint(Vec3 near, Vec3 reach, Vec3& out) const;
    // Length of the shortest path over the mesh (units), or infinity.
    float pathLength(Vec3 from, Vec3 to) const;

    // Called by the agents.
    void agentEnabled(NavMeshAgent& a);
    void agentDisabled(NavMeshAgent& a);
    bool agentDestination(NavMeshAgent& a, Vec3 target);
    void agentStop(NavMeshAgent& a);
    bool agentWarp(NavMeshAgent& a, Vec3 position);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ls
