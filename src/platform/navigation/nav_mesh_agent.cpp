/*
 * Passes an agent's calls on to the one NavigationWorld, which holds the crowd and writes velocity
 * and remaining distance back into the agent. With no world, setting a destination or warping
 * returns false and enabling or disabling does nothing. Enabling joins the crowd and disabling
 * leaves it, but the destination and path flag survive, so a re-enabled agent walks on.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/navigation/navigation_world.h"

namespace ls {

LS_COMPONENT_TYPE(NavMeshAgent)

void NavMeshAgent::reflect(Reflector<NavMeshAgent>& r) {
    r.field("speed", &NavMeshAgent::speed);
    r.field("acceleration", &NavMeshAgent::acceleration);
    r.field("angularSpeed", &NavMeshAgent::angularSpeed);
    r.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    r.field("radius", &NavMeshAgent::radius);
    r.field("height", &NavMeshAgent::height);
    r.field("baseOffset", &NavMeshAgent::baseOffset);
    r.field("updateRotation", &NavMeshAgent::updateRotation);
    r.field("isStopped", &NavMeshAgent::isStopped);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    auto* n = NavigationWorld::instance();
    if (!n) return false;
    return n->agentDestination(*this, target);
}

void NavMeshAgent::resetPath() {
    // Cleared before the world is told, and even without one, so a later attach finds no path to
    // request again.
    hasPath_ = false;
    remaining_ = std::numeric_limits<float>::infinity();
    if (auto* n = NavigationWorld::instance()) n->agentStop(*this);
}

bool NavMeshAgent::warp(Vec3 position) {
    auto* n = NavigationWorld::instance();
    return n && n->agentWarp(*this, position);
}

void NavMeshAgent::onEnable() {
    if (auto* n = NavigationWorld::instance()) n->agentEnabled(*this);
}

void NavMeshAgent::onDisable() {
    if (auto* n = NavigationWorld::instance()) n->agentDisabled(*this);
}

} // namespace ls
