/*
 * Finds the lowest ball in view by name and reports it only once it has stopped moving. look()
 * keeps the last ball, its position and a count of still frames between calls, so it has to be
 * called once a frame for the count to mean anything. shown() and press() hold no state and serve
 * the menu buttons.
 */
#include "bots/RestingBall.h"

#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"

namespace game {
using namespace ls;

bool RestingBall::shown(const char* path) {
    GameObject* g = world().findPath(path);
    return g && g->activeInHierarchy();
}

bool RestingBall::press(InputState& input, const char* path) {
    GameObject* button = world().findPath(path);
    if (!button || !button->activeInHierarchy()) return false;
    auto at = ScreenLocators::locate(*button);
    if (!at) return false;
    input.press(*at);
    return true;
}

std::optional<RestingBall::Seen> RestingBall::look() {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    // The lowest ball on screen is the one nearest the player.
    GameObject* best = nullptr;
    float lowest = 1e9f;
    for (GameObject* g : world().objects()) {
        if (!g || g->name() != name_ || !g->activeInHierarchy()) continue;
        Vec3 s = cam->worldToScreenPoint(g->transform().position());
        // A point behind the camera has no positive depth and must not win the search for the
        // lowest.
        if (s.z > 0 && s.y < lowest) {
            lowest = s.y;
            best = g;
        }
    }
    if (!best) {
        // Forgetting the ball makes the next one start its still count from zero.
        last_.reset();
        return std::nullopt;
    }
    Vec3 p = best->transform().position();
    // Compared before the two fields are overwritten below. A new ball counts 0, then 1, then 2
    // while it rests, so it is reported on the third call at the earliest.
    if (last_.get() == best && glm::length(p - lastPosition_) < 1e-4f)
        ++stillFrames_;
    else
        stillFrames_ = 0;
    last_ = Ref<GameObject>(best);
    lastPosition_ = p;
    Vec3 centre = cam->worldToScreenPoint(p);
    if (stillFrames_ < 2 || centre.y > cam->screenSize().y * 0.5f) return std::nullopt;
    // Its apparent size: a point one radius to the side, seen at its depth.
    float r = 0.5f * best->transform().lossyScale().x;
    Vec3 edge = cam->worldToScreenPoint(p + cam->transform().right() * r);
    return Seen{Vec2(centre), std::abs(edge.x - centre.x)};
}

} // namespace game
