// Mesh: triangles with normals, on the CPU. The primitives (cube, sphere,
// capsule, cylinder, plane, quad) are shared; generated meshes are made by
// code and handed to a MeshRenderer. The GL backend uploads a mesh once and
// again whenever its version changes.
//
// Winding: seen from outside, (b − a) × (c − a) points along the outward
// normal.
//
// Sub-meshes split the index list into runs that a renderer draws with one
// material each (a two-colour ball: white panels in one, black in the other).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace ls {

// `tint` (RGBA bytes) multiplies the material colour: white leaves it as is.
struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    uint8_t tint[4] = {255, 255, 255, 255};
};

// A run of a mesh's index list: `indexCount` indices from `firstIndex`.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh();
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // three per triangle
    // Empty: the whole index list is the one sub-mesh.
    std::vector<SubMesh> subMeshes;

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    // Call after editing vertices or indices: refreshes bounds and the upload.
    void changed();
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }
    Vec3 boundsCenter() const { return (min_ + max_) * 0.5f; }
    size_t triangleCount() const { return indices.size() / 3; }
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    // Sub-mesh i, clipped to the index list (a bad run draws nothing).
    SubMesh subMesh(size_t i) const;

    // Appends one flat triangle (its own three vertices).
    void addTriangle(Vec3 a, Vec3 b, Vec3 c);

private:
    uint64_t id_;
    uint64_t version_ = 0;
    Vec3 min_{0}, max_{0};
};

using MeshPtr = std::shared_ptr<Mesh>;

namespace Meshes {
// Unit primitives: cube 1×1×1, sphere diameter 1, capsule and cylinder of
// height 2 and radius 0.5 (along Y), plane 10×10 facing +Y, quad 1×1 facing −Z
// (towards a camera looking down +Z). Null for another name.
MeshPtr primitive(const std::string& name);
// The primitive, or a cube with one error line per unknown name.
MeshPtr get(const std::string& name);
const std::vector<std::string>& primitiveNames();
// How much of a round primitive's tessellation an object needs, by how big
// it shows on screen.
enum class Detail { Full, Middle, Far };
// The coarser twin of a round primitive (sphere, capsule, cylinder) at that
// detail; null at Full and for every other mesh.
const MeshPtr& coarser(const Mesh& mesh, Detail detail);
} // namespace Meshes

// Scene fields hold a primitive by name: "mesh": "capsule".
template <> struct FieldTraits<MeshPtr> {
    static const char* name() { return "mesh"; }
    static std::string load(MeshPtr& v, const Json& j, FieldLoad&);
    static Json save(const MeshPtr& v);
    static void copy(const MeshPtr& s, MeshPtr& d, const Remap&) { d = s; }
};

} // namespace ls
