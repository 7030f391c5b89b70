// NavMeshAgent: walks its object over the nav mesh toward a destination,
// steering round other agents. The navigation world moves the transform
// each frame (after update); the agent stands on the mesh surface plus
// `baseOffset`.
#pragma once

#include <limits>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace ls {

class NavMeshAgent final : public Behaviour {
    LS_COMPONENT(NavMeshAgent)
public:
    static void reflect(Reflector<NavMeshAgent>& r);

    float speed = 3.5f;         // units/s
    float acceleration = 8;     // units/s²
    float angularSpeed = 120;   // degrees/s, turning to face the way it walks
    float stoppingDistance = 0; // units: stops this far from the destination
    float radius = 0.5f;        // units
    float height = 2;           // units
    float baseOffset = 0;       // units from the mesh surface to the pivot
    bool updateRotation = true;
    bool isStopped = false; // holds the agent where it is, keeping its path

    // Heads for the nearest point of the mesh to `target`. False (with one
    // error line) when there is no mesh or nothing near.
    bool setDestination(Vec3 target);
    void resetPath();
    // Path length left along the way (units); infinity while there is no path.
    float remainingDistance() const { return remaining_; }
    bool hasPath() const { return hasPath_; }
    Vec3 destination() const { return destination_; }
    Vec3 velocity() const { return velocity_; }
    // Places the agent at once (on the mesh nearest `position`).
    bool warp(Vec3 position);

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationWorld;
    int crowdIndex_ = -1;
    bool hasPath_ = false;
    bool warnedOffMesh_ = false;
    // The path was measured by a destination set since the last move (so a
    // move that walks nowhere need not measure it again).
    bool measured_ = false;
    float remaining_ = std::numeric_limits<float>::infinity();
    Vec3 destination_{0};
    Vec3 velocity_{0};
    Vec3 lastWritten_{0}; // where the world last put the transform
};

} // namespace ls
