// Lets scripts and bots `tap` a 3D object: the screen point of its
// collider's centre (or its position) through the main camera.
#include <optional>

#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/screen_locator.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_screen_locator.h"

namespace ls {

std::optional<Vec2> locateColliderOnScreen(GameObject& obj) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vec3 at = obj.transform().position();
    for (auto* c : obj.getComponentsInChildren<Collider>())
        if (c->isActiveAndEnabled()) {
            at = c->worldCenter();
            break;
        }
    Vec3 s = cam->worldToScreenPoint(at);
    if (s.z <= 0) return std::nullopt; // behind the camera
    return Vec2(s.x, s.y);
}

} // namespace ls
