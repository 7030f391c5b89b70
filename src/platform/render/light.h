// Light: the scene's directional light (the first live one is used), shining
// along its transform's forward axis, with the scene's ambient light.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace ls {

class Light : public Component {
    LS_COMPONENT(Light)
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    Color ambient{0.5f, 0.52f, 0.58f, 1}; // sky-tinted fill light
    bool shadows = true;
    float shadowStrength = 0.6f; // 0: no darkening, 1: full
    float shadowDistance = 40;   // units from the camera covered by the shadow map
    static void reflect(Reflector<Light>& r);

    ~Light() override;
    void onEnable() override;
    void onDisable() override;

    // The first live light, or null.
    static Light* main();
};

} // namespace ls
