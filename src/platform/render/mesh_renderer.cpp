#include "platform/render/mesh_renderer.h"

#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace ls {

LS_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::reflect(Reflector<MeshRenderer>& r) {
    r.field("mesh", &MeshRenderer::mesh);
    r.field("material", &MeshRenderer::shared_);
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

Material& MeshRenderer::material() {
    if (!own_) {
        const Material& base = shared_ ? *shared_ : *Materials::fallback();
        own_ = std::make_shared<Material>(base);
        own_->name = base.name + " (Instance)";
    }
    return *own_;
}

void MeshRenderer::setMaterial(MaterialPtr m) {
    shared_ = std::move(m);
    own_.reset();
}

const Material& MeshRenderer::drawnMaterial() const {
    if (own_) return *own_;
    return shared_ ? *shared_ : *Materials::fallback();
}

void MeshRenderer::worldBounds(Vec3& mn, Vec3& mx) const {
    Vec3 lo = mesh ? mesh->boundsMin() : Vec3(-0.5f), hi = mesh ? mesh->boundsMax() : Vec3(0.5f);
    const Mat4& m = transform().localToWorld();
    Vec3 c = Vec3(m * Vec4((lo + hi) * 0.5f, 1)), e = (hi - lo) * 0.5f;
    // Extent of a transformed box: sum of the absolute axis contributions.
    Vec3 ext = glm::abs(Vec3(m[0])) * e.x + glm::abs(Vec3(m[1])) * e.y + glm::abs(Vec3(m[2])) * e.z;
    mn = c - ext;
    mx = c + ext;
}

} // namespace ls
