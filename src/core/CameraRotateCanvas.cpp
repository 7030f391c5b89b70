/*
 * Each frame, late, gives the object the main camera's orientation, zeroes the Euler angles that
 * are switched off, then places it from the local position saved in start().
 */
#include "core/CameraRotateCanvas.h"

#include "platform/core/camera.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(CameraRotateCanvas)

void CameraRotateCanvas::reflect(Reflector<CameraRotateCanvas>& r) {
    r.field("BillboardX", &CameraRotateCanvas::BillboardX);
    r.field("BillboardY", &CameraRotateCanvas::BillboardY);
    r.field("BillboardZ", &CameraRotateCanvas::BillboardZ);
    r.field("OffsetToCamera", &CameraRotateCanvas::OffsetToCamera);
}

void CameraRotateCanvas::start() {
    localStartPosition = transform().localPosition();
}

void CameraRotateCanvas::lateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform& t = transform();
    Quat r = cam->transform().rotation();
    t.lookAt(t.position() + r * Vec3(0, 0, 1), r * Vec3(0, 1, 0));
    if (!BillboardX || !BillboardY || !BillboardZ) {
        Vec3 e = t.eulerAngles();
        t.setEulerAngles({BillboardX ? e.x : 0, BillboardY ? e.y : 0, BillboardZ ? e.z : 0});
    }
    // Going back to the saved position first keeps the offset from adding up frame after frame.
    t.setLocalPosition(localStartPosition);
    t.translate(t.forward() * OffsetToCamera);
}

} // namespace game
