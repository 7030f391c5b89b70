// Builds Detour nav-mesh data from world-space triangles with Recast.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

class dtNavMesh;

namespace ls {

struct NavMeshSettings {
    float agentRadius = 0.5f; // units: walkable area keeps this far from edges
    float agentHeight = 2;    // units of headroom
    float maxClimb = 0.4f;    // units: steps higher than this block
    float maxSlope = 45;      // degrees
    float cellSize = 0.15f;   // units, across
    float cellHeight = 0.1f;  // units, up
};

struct NavTriangles {
    std::vector<float> verts; // x, y, z per vertex
    std::vector<int> tris; // three vertex indices per triangle, counter-clockwise seen from outside
    void addBox(const Mat4& boxToWorld, Vec3 centre, Vec3 halfExtents);
};

// A single-tile mesh, or null with `error` set.
dtNavMesh* buildNavMesh(const NavTriangles& input, const NavMeshSettings& settings,
                        std::string& error);

} // namespace ls
