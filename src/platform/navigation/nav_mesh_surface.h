// NavMeshSurface: marks the floor objects a nav mesh is built from when the
// scene starts. Each floor (and its children) adds its box and mesh
// colliders (box bounds); `obstacles` are rasterised too, so agents walk
// round them. All live surfaces build one mesh together.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace ls {

class NavMeshSurface final : public Behaviour {
    LS_COMPONENT(NavMeshSurface)
public:
    static void reflect(Reflector<NavMeshSurface>& r);

    std::vector<Ref<GameObject>> floors;
    std::vector<Ref<GameObject>> obstacles;
    float agentRadius = 0.5f; // units
    float agentHeight = 2;    // units
    float maxClimb = 0.4f;    // units
    float maxSlope = 45;      // degrees
    float cellSize = 0.15f;   // units

    NavMeshSettings settings() const;

    // Adds this surface's triangles; logs each floor that gives none.
    void collect(NavTriangles& out) const;

    void onEnable() override;
    void onDisable() override;
    void start() override;
};

} // namespace ls
