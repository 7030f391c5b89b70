/*
 * Resolves each slot in a fixed order: the renderer's own copy, then the shared material, then the
 * fallback. Asking for a writable material fills the own list lazily, while the const lookups
 * never create a copy. Replacing shared materials drops the copies they would otherwise be hidden
 * behind. The renderer is listed in the registry between enable and disable, and the destructor
 * removes it as well.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace ls {

LS_COMPONENT_TYPE(MeshRenderer)

void MeshRenderer::reflect(Reflector<MeshRenderer>& r) {
    r.field("mesh", &MeshRenderer::mesh);
    r.property("material", &MeshRenderer::sharedMaterial, &MeshRenderer::setMaterial);
    r.field("materials", &MeshRenderer::shared_);
    r.field("castShadows", &MeshRenderer::castShadows);
    r.field("receiveShadows", &MeshRenderer::receiveShadows);
}

MeshRenderer::~MeshRenderer() {
    RenderRegistry<MeshRenderer>::remove(this);
}
void MeshRenderer::onEnable() {
    RenderRegistry<MeshRenderer>::add(this);
}
void MeshRenderer::onDisable() {
    RenderRegistry<MeshRenderer>::remove(this);
}

Material& MeshRenderer::material(size_t slot) {
    // materialCount() is at least 1, so the subtraction cannot wrap; with two materials, slot 5
    // edits slot 1.
    slot = std::min(slot, materialCount() - 1);
    if (own_.size() <= slot) own_.resize(slot + 1);
    if (!own_[slot]) {
        const Material& base =
            slot < shared_.size() && shared_[slot] ? *shared_[slot] : *Materials::fallback();
        own_[slot] = std::make_shared<Material>(base);
        own_[slot]->name = base.name + " (Instance)";
    }
    return *own_[slot];
}

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < materialCount(); ++i)
        out.push_back(&material(i));
    return out;
}

void MeshRenderer::setMaterial(MaterialPtr m) {
    if (shared_.empty())
        shared_.push_back(std::move(m));
    else
        shared_[0] = std::move(m);
    // Without this the old copy would still win in drawnMaterial. Copies in other slots stay.
    if (!own_.empty()) own_[0].reset();
}

void MeshRenderer::setMaterials(std::vector<MaterialPtr> list) {
    shared_ = std::move(list);
    own_.clear();
}

const Material& MeshRenderer::drawnMaterial(size_t slot) const {
    if (slot < own_.size() && own_[slot]) return *own_[slot];
    if (slot < shared_.size() && shared_[slot]) return *shared_[slot];
    return *Materials::fallback();
}

const Material& MeshRenderer::subMeshMaterial(size_t subMesh) const {
    return drawnMaterial(std::min(subMesh, materialCount() - 1));
}

void MeshRenderer::worldBounds(Vec3& mn, Vec3& mx) const {
    // Without a mesh, a unit cube about the origin stands in.
    Vec3 lo = mesh ? mesh->boundsMin() : Vec3(-0.5f), hi = mesh ? mesh->boundsMax() : Vec3(0.5f);
    const Mat4& m = transform().localToWorld();
    // The centre moves as a point (w = 1), the half extents only by the axes: half extents of 1
    // turned 45° about Y reach 0.707 + 0.707 = 1.414 along X.
    Vec3 c = Vec3(m * Vec4((lo + hi) * 0.5f, 1)), e = (hi - lo) * 0.5f;
    // Extent of a transformed box: sum of the absolute axis contributions.
    Vec3 ext = glm::abs(Vec3(m[0])) * e.x + glm::abs(Vec3(m[1])) * e.y + glm::abs(Vec3(m[2])) * e.z;
    mn = c - ext;
    mx = c + ext;
}

} // namespace ls
