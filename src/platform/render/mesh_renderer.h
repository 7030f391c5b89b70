// MeshRenderer: draws a mesh (a primitive by name, or one made by code) with
// its materials, one per sub-mesh: sub-mesh i takes material i, and sub-meshes
// past the last material take the last one. `material()` gives the renderer
// its own copy on first use, named "<shared name> (Instance)", so colour
// changes stay on this renderer.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace ls {

class MeshRenderer : public Component {
    LS_COMPONENT(MeshRenderer)
public:
    MeshPtr mesh;
    bool castShadows = true;
    bool receiveShadows = true;
    static void reflect(Reflector<MeshRenderer>& r);

    ~MeshRenderer() override;
    void onEnable() override;
    void onDisable() override;

    // This renderer's own copy of material `slot` (made on first use).
    Material& material(size_t slot = 0);
    // Own copies of every material, in slot order (at least one).
    std::vector<Material*> materials();
    // Slots in use: the shared list's size, at least one.
    size_t materialCount() const { return shared_.empty() ? 1 : shared_.size(); }
    // Replaces the look of slot 0: the next material() copies the new one.
    void setMaterial(MaterialPtr m);
    // Replaces every slot; own copies are dropped.
    void setMaterials(std::vector<MaterialPtr> list);
    // What is drawn in `slot`: the own copy if made, else the shared material.
    const Material& drawnMaterial(size_t slot = 0) const;
    // The material sub-mesh `subMesh` is drawn with.
    const Material& subMeshMaterial(size_t subMesh) const;
    MaterialPtr sharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
    void setSharedMaterial(MaterialPtr m) { setMaterial(std::move(m)); }
    bool hasOwnMaterial() const { return !own_.empty() && own_[0] != nullptr; }

    // World-space bounds of the mesh (a box around the transformed mesh box).
    void worldBounds(Vec3& min, Vec3& max) const;

private:
    std::vector<MaterialPtr> shared_; // slot order; empty reads as the fallback
    std::vector<MaterialPtr> own_;    // own copies by slot, null where none
};

} // namespace ls
