// MeshRenderer: draws a mesh (a primitive by name, or one made by code) with
// a material. `material()` gives the renderer its own copy on first use,
// named "<shared name> (Instance)", so colour changes stay on this renderer.
#pragma once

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

    // This renderer's own material (made from the shared one on first use).
    Material& material();
    // Replaces the look: the next material() copies the new one.
    void setMaterial(MaterialPtr m);
    // What is drawn: the own copy if made, else the shared material.
    const Material& drawnMaterial() const;
    MaterialPtr sharedMaterial() const { return shared_; }
    void setSharedMaterial(MaterialPtr m) { setMaterial(std::move(m)); }
    bool hasOwnMaterial() const { return own_ != nullptr; }

    // World-space bounds of the mesh (a box around the transformed mesh box).
    void worldBounds(Vec3& min, Vec3& max) const;

private:
    MaterialPtr shared_;
    MaterialPtr own_;
};

} // namespace ls
