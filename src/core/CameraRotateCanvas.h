// Keeps a label or canvas facing the way the main camera looks (a billboard),
// optionally about some axes only, pushed along its forward by an offset.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class CameraRotateCanvas : public ls::Behaviour {
    LS_COMPONENT(CameraRotateCanvas)
public:
    bool BillboardX = true;
    bool BillboardY = true;
    bool BillboardZ = true;
    float OffsetToCamera = 0; // units along the object's forward
    ls::Vec3 localStartPosition{0};
    static void reflect(ls::Reflector<CameraRotateCanvas>& r);

    void start() override;
    void lateUpdate() override;
};

} // namespace game
