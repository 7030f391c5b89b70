/*
 * Turns triangles into a Detour nav mesh by way of Recast. addBox gathers box faces into one
 * shared triangle list; buildNavMesh then voxelises that list, keeps the surfaces an agent can
 * stand on, traces them into polygons and packs these into a single tile. Each stage reads the
 * result of the one before, so their order is fixed, and a failure sets `error` and returns null.
 */
#include "platform/navigation/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ls {

// Appends 8 vertices' worth of shape as 24 vertices and 12 triangles, because each of the six
// faces brings its own four corners. Corners are transformed before the winding is chosen, so
// rotated and mirrored boxes come out right as well.
void NavTriangles::addBox(const Mat4& boxToWorld, Vec3 centre, Vec3 h) {
    // Each face as four corners; winding fixed so the normal points outward
    // (Recast tells floors from walls by the triangle normal).
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // The two other axes in cyclic order, so the corners wind round the positive axis. For
            // axis 1 (y), u is z and v is x, and z cross x points up. The face with sign -1
            // therefore needs the flip, unless the matrix mirrors the box.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 corner[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                Vec3 p(0);
                p[axis] = sign * h[axis];
                p[u] = su[k] * h[u];
                p[v] = sv[k] * h[v];
                corner[k] = Vec3(boxToWorld * Vec4(centre + p, 1));
            }
            Vec3 outward = Vec3(boxToWorld * Vec4(centre, 1));
            // The sum of two opposite corners is twice the face centre, hence twice the box centre
            // is taken away. Only the direction matters for the sign test below.
            outward = corner[0] + corner[2] - 2.0f * outward; // from the box centre to the face
            Vec3 n = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
            bool flip = glm::dot(n, outward) < 0;
            int base = static_cast<int>(verts.size() / 3);
            for (auto& c : corner)
                verts.insert(verts.end(), {c.x, c.y, c.z});
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; k += 3) {
                tris.push_back(base + order[k]);
                // Swapping the last two indices reverses the triangle: 0, 1, 2 becomes 0, 2, 1.
                tris.push_back(base + (flip ? order[k + 2] : order[k + 1]));
                tris.push_back(base + (flip ? order[k + 1] : order[k + 2]));
            }
        }
}

namespace {
// One deleter with an overload for each Recast type, so every early return in buildNavMesh frees
// what was allocated so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RcPtr = std::unique_ptr<T, HeightfieldFree>;
} // namespace

dtNavMesh* buildNavMesh(const NavTriangles& in, const NavMeshSettings& s, std::string& error) {
    const int nverts = static_cast<int>(in.verts.size() / 3);
    const int ntris = static_cast<int>(in.tris.size() / 3);
    // Must come before rcCalcBounds, which reads the first vertex without checking that there is
    // one.
    if (ntris == 0) {
        error = "no floor triangles";
        return nullptr;
    }
    rcContext ctx(false);
    rcConfig cfg{};
    float bmin[3], bmax[3];
    rcCalcBounds(in.verts.data(), nverts, bmin, bmax);
    cfg.cs = s.cellSize;
    // Keep the grid within 2048 cells a side on large floors.
    float span = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // At the default 0.15 this takes effect once a side exceeds 307.2 units; a 614.4 unit floor
    // gets cells of 0.3. Later values in cells must use cfg.cs, not s.cellSize.
    cfg.cs = std::max(cfg.cs, span / 2048);
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Recast wants these limits in whole cells. Height and radius round up and climb rounds down,
    // so rounding never lets the agent through where it would not fit. With the defaults, a radius
    // of 0.5 over 0.15 is 3.33 and becomes 4 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, so the ground they cover grows with the square of cfg.cs.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    cfg.bmax[1] += s.agentHeight; // headroom above the highest floor
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                    cfg.ch)) {
        error = "could not allocate the height field";
        return nullptr;
    }
    // Areas start at 0, not walkable; rcMarkWalkableTriangles changes only those of triangles
    // within the slope limit.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nverts, in.tris.data(),
                            ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, in.verts.data(), nverts, in.tris.data(), areas.data(), ntris,
                              *hf, cfg.walkableClimb)) {
        error = "could not rasterise the floor";
        return nullptr;
    }
    // Low obstacles are made walkable first, then ledges and spans without headroom are ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    // The checks run left to right and stop at the first failure. Erosion by the agent's radius
    // comes before the distance field, and the regions are grown from that field.
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build walkable regions";
        return nullptr;
    }
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!cset || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh)) {
        error = "could not build polygons";
        return nullptr;
    }
    // An empty result is not a failure for Recast, so it is caught here to give a clear message.
    if (pmesh->npolys == 0) {
        error = "no walkable area (floors smaller than the agent, or too steep)";
        return nullptr;
    }
    // Detour's query filter passes over polygons whose flags match none of its include bits, so
    // walkable ones need a bit set.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "could not create the nav-mesh data";
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds. Until then it is still ours,
    // so the failure path frees both.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        error = "could not initialise the nav mesh";
        return nullptr;
    }
    return mesh;
}

} // namespace ls
