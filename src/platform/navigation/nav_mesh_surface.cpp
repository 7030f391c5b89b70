/*
 * Supplies the sizes and geometry for the nav mesh. The navigation world takes its settings from
 * the first surface it finds and triangles from each of them, as boxes around the colliders of the
 * listed objects. Enabling or disabling a surface only marks the mesh out of date; start, or the
 * world's next move or destination, builds it, so several surfaces changing together cost one
 * build.
 */
#include "platform/navigation/nav_mesh_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"

namespace ls {

LS_COMPONENT_TYPE(NavMeshSurface)

void NavMeshSurface::reflect(Reflector<NavMeshSurface>& r) {
    r.field("floors", &NavMeshSurface::floors);
    r.field("obstacles", &NavMeshSurface::obstacles);
    r.field("agentRadius", &NavMeshSurface::agentRadius);
    r.field("agentHeight", &NavMeshSurface::agentHeight);
    r.field("maxClimb", &NavMeshSurface::maxClimb);
    r.field("maxSlope", &NavMeshSurface::maxSlope);
    r.field("cellSize", &NavMeshSurface::cellSize);
}

NavMeshSettings NavMeshSurface::settings() const {
    NavMeshSettings s;
    // Zero, negative, infinite and NaN values fall back with an error naming the field: a cellSize
    // of 0 is logged and becomes 0.15.
    auto pick = [this](float v, float fallback, const char* field) {
        if (std::isfinite(v) && v > 0) return v;
        Log::error("NavMeshSurface " + gameObject().path() + ": field '" + field + "' is " +
                   std::to_string(v) + ", must be positive; using " + std::to_string(fallback));
        return fallback;
    };
    s.agentRadius = pick(agentRadius, 0.5f, "agentRadius");
    s.agentHeight = pick(agentHeight, 2, "agentHeight");
    // Zero is allowed here, so this cannot go through pick; a negative or non-finite climb becomes
    // 0.4 without a log line.
    s.maxClimb = std::isfinite(maxClimb) && maxClimb >= 0 ? maxClimb : 0.4f;
    s.maxSlope = std::isfinite(maxSlope) ? std::clamp(maxSlope, 0.0f, 89.0f) : 45;
    s.cellSize = pick(cellSize, 0.15f, "cellSize");
    return s;
}

namespace {
// Boxes of the object's colliders and its children's; false when none.
bool addColliders(const GameObject& go, NavTriangles& out) {
    bool any = false;
    for (Collider* c : go.getComponentsInChildren<Collider>(true)) {
        ColliderShape s = c->shape();
        // Other shapes add nothing, so an object that has only those returns false, as if it had
        // no collider.
        if (s.kind != ColliderShape::Kind::Box) continue;
        out.addBox(c->transform().localToWorld(), c->center(), s.halfExtents);
        any = true;
    }
    return any;
}
} // namespace

void NavMeshSurface::collect(NavTriangles& out) const {
    for (size_t i = 0; i < floors.size(); ++i) {
        const GameObject* go = floors[i].get();
        if (!go) {
            Log::error("NavMeshSurface " + gameObject().path() + ": field 'floors' element " +
                       std::to_string(i) + " names no object; skipped");
            continue;
        }
        if (!addColliders(*go, out))
            Log::error("NavMeshSurface " + gameObject().path() + ": floor " + go->path() +
                       " has no box or mesh collider; skipped");
    }
    // Unlike floors, an empty entry or an obstacle without boxes is passed over in silence.
    for (auto& o : obstacles)
        if (const GameObject* go = o.get()) addColliders(*go, out);
}

void NavMeshSurface::onEnable() {
    if (auto* n = NavigationWorld::instance()) n->surfacesChanged();
}

void NavMeshSurface::onDisable() {
    if (auto* n = NavigationWorld::instance()) n->surfacesChanged();
}

void NavMeshSurface::start() {
    if (auto* n = NavigationWorld::instance()) n->build();
}

} // namespace ls
