/*
 * Turns a swipe on a waiting ball into one kick. Pointer down stores a world point; pointer up
 * measures the swipe from it and launches the body. Two timed routines follow: one asks Soccer for
 * the next ball, the other sets the flag that lets update() fade and destroy this one.
 */
#include "bonus/SoccerBall.h"

#include "bonus/Soccer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(SoccerBall)

void SoccerBall::reflect(Reflector<SoccerBall>& r) {
    r.field("Force", &SoccerBall::Force);
    r.field("fadespeed", &SoccerBall::fadespeed);
    r.field("lifetime", &SoccerBall::lifetime);
    r.routine("destroyBall", &SoccerBall::destroyBall);
    r.routine("newBall", &SoccerBall::newBall);
}

bool SoccerBall::pointerPoint(Vec3& out) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    float depth = transform().position().z - cam->transform().position().z;
    out = cam->screenToWorldPoint(Vec3(Input::pointerPosition(), depth));
    return true;
}

void SoccerBall::onPointerDown() {
    pointerPoint(startPos);
}

Vec3 SoccerBall::kickVector(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    // The length is taken before z is overwritten: a swipe of (3, 4, 0) is 5 long and becomes (3,
    // 4, 5).
    d.z = glm::length(d);
    return d;
}

void SoccerBall::onPointerUp() {
    Vec3 e;
    if (!pointerPoint(e)) return;
    auto* body = getComponent<Rigidbody>();
    // A kinematic body marks a ball not yet kicked, so later swipes do nothing; a tap without
    // movement is ignored too.
    if (startPos == e || !body || !body->isKinematic()) return;
    // Forces don't move a kinematic body, so this comes before addForce.
    body->setKinematic(false);
    body->addForce(kickVector(startPos, e) * static_cast<float>(Force), ForceMode::Force);
    if (auto* thump = getComponent<AudioSource>()) thump->play();
    startRoutine(destroyBall());
    startRoutine(newBall());
}

// Only prepares the fade; update() does the destroying. With lifetime 3 and fadespeed 1 the ball
// goes about four seconds after the kick.
Routine SoccerBall::destroyBall() {
    co_await wait(static_cast<float>(lifetime));
    if (auto* r = getComponent<MeshRenderer>())
        for (Material* m : r->materials())
            m->setMode(
                RenderMode::Fade); // source alpha over one minus, no depth writes, queue 3000
    decreaseAlpha = true;
}

Routine SoccerBall::newBall() {
    co_await wait(0.3f);
    if (GameObject* cam = world().find("Main Camera"))
        if (auto* game = cam->getComponent<Soccer>()) game->spawnBall();
}

void SoccerBall::update() {
    if (decreaseAlpha) {
        if (alpha > 0) {
            alpha -= Time::deltaTime() * fadespeed;
            if (auto* r = getComponent<MeshRenderer>())
                for (Material* m : r->materials())
                    m->setAlpha(alpha);
        }
        if (alpha <= 0) destroy(&gameObject());
    }
    if (Soccer::gameOver) destroy(&gameObject());
}

} // namespace game
