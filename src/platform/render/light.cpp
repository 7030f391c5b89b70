/*
 * Gives a light's settings their names for reflection and keeps enabled lights in
 * RenderRegistry<Light>, from which main() takes the front one.
 */
#include "platform/render/light.h"

#include "platform/render/render_registry.h"

namespace ls {

LS_COMPONENT_TYPE(Light)

void Light::reflect(Reflector<Light>& r) {
    r.field("color", &Light::color);
    r.field("intensity", &Light::intensity);
    r.field("ambient", &Light::ambient);
    r.field("shadows", &Light::shadows);
    r.field("shadowStrength", &Light::shadowStrength);
    r.field("shadowDistance", &Light::shadowDistance);
}

// Removes it here too, so that the registry keeps no pointer to a destroyed light.
Light::~Light() {
    RenderRegistry<Light>::remove(this);
}
void Light::onEnable() {
    RenderRegistry<Light>::add(this);
}
void Light::onDisable() {
    RenderRegistry<Light>::remove(this);
}

Light* Light::main() {
    auto& all = RenderRegistry<Light>::all();
    return all.empty() ? nullptr : all.front();
}

} // namespace ls
