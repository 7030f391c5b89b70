/*
 * Turns a press and a slide off the ball into one throw. onPointerDown records the start,
 * onPointerExit applies the force, and newBall spends the ball and asks Basketball for the next.
 * The body's kinematic flag marks a ball not yet thrown.
 */
#include "bonus/Shooting.h"

#include "bonus/Basketball.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Shooting)

void Shooting::reflect(Reflector<Shooting>& r) {
    r.field("forceX", &Shooting::forceX);
    r.field("forceY", &Shooting::forceY);
    r.field("forceZ", &Shooting::forceZ);
    r.routine("newBall", &Shooting::newBall);
}

void Shooting::update() {
    Log::info(std::to_string(Basketball::chance));
    if (Basketball::gameOver) destroy(&gameObject());
}

void Shooting::onPointerDown() {
    shooting = true;
    Vec2 p = Input::pointerPosition();
    start = Vec3(p, 0);
}

// Only sideways drag counts: with forceX 2, sliding from x 100 to 150 gives 100 N.
Vec3 Shooting::throwForce(Vec3 from, Vec3 to) const {
    return {(to.x - from.x) * static_cast<float>(forceX), static_cast<float>(forceY),
            static_cast<float>(forceZ)};
}

void Shooting::onPointerExit() {
    if (!Input::pointerHeld() || !shooting) return;
    // Cleared before the checks, so a refused throw needs a new press.
    shooting = false;
    auto* body = getComponent<Rigidbody>();
    // Only a ball still resting can be thrown, and only while balls are left:
    // a ball in flight keeps this component for 0.3 s and must not be thrown
    // again (that would spend a sixth ball).
    if (!body || !body->isKinematic() || Basketball::chance <= 0) return;
    Vec2 p = Input::pointerPosition();
    end = Vec3(p, 0);
    // Must come before addForce, since a kinematic body does not respond to forces.
    body->setKinematic(false);
    body->addForce(throwForce(start, end), ForceMode::Force);
    if (auto* whoosh = getComponent<AudioSource>()) whoosh->play();
    startRoutine(newBall());
}

Routine Shooting::newBall() {
    Basketball::chance -= 1;
    GameObject* cam = world().find("Main Camera");
    Basketball* game = cam ? cam->getComponent<Basketball>() : nullptr;
    // Read after the decrement: the first throw takes 5 to 4 and hides icon 4.
    int icon = Basketball::chance;
    if (game && icon >= 0 && icon < static_cast<int>(game->ballSprite.size()) &&
        game->ballSprite[static_cast<size_t>(icon)])
        game->ballSprite[static_cast<size_t>(icon)]->setActive(false);
    co_await wait(0.3f);
    // Looked up again because the camera may have gone during the wait.
    cam = world().find("Main Camera");
    if (Basketball* g = cam ? cam->getComponent<Basketball>() : nullptr) g->spawnBall();
    // Removes only this component; the ball object flies on.
    destroy(this);
}

} // namespace game
