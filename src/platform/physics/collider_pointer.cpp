/*
 * Turns the frame's pointer state into press, release and leave hooks on the active behaviours of
 * the collider a camera ray hits. over_ and pressed_ remember colliders between frames. update()
 * settles leave, then press, then release, so a press and release within one frame reach the same
 * collider.
 */
#include "platform/physics/collider_pointer.h"

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace ls {

namespace {

enum class Hook { Down, Up, Exit };

void send(Collider* c, Hook hook) {
    if (!c) return;
    GameObject& go = c->gameObject();
    Ref<GameObject> alive(&go);
    auto& comps = go.components();
    // Goes by index and rereads the size, since a hook may add or remove components while the loop
    // runs.
    for (size_t i = 0; i < comps.size() && alive; ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (hook == Hook::Down)
            b->onPointerDown();
        else if (hook == Hook::Up)
            b->onPointerUp();
        else
            b->onPointerExit();
    }
}

} // namespace

void ColliderPointer::update(PhysicsWorld& world) {
    const InputState& in = Input::state();
    // What lies under a resting, untouched pointer is looked at again only
    // when it moves or touches (a ray costs a pass over every collider).
    const bool moved = in.pointerPosition != lastPosition_;
    lastPosition_ = in.pointerPosition;
    if (!moved && !in.pointerDown && !in.pointerHeld && !in.pointerUp) return;
    // Stays null without a main camera or a hit, which counts as leaving whatever was under the
    // pointer.
    Collider* under = nullptr;
    if (Camera* cam = Camera::main()) {
        RaycastHit hit;
        Ray ray = cam->screenPointToRay(in.pointerPosition);
        // Layer 2 is the conventional "ignore pointer" layer.
        if (world.raycast(ray, Physics::kInfinity, ~(1 << 2), hit)) under = hit.collider;
    }
    if (over_ && over_.get() != under) {
        Collider* left = over_.get();
        over_.reset();
        send(left, Hook::Exit);
    }
    if (!over_ && under) over_ = under;
    if (in.pointerDown && !in.pointerTakenByUi && under) {
        pressed_ = under;
        send(under, Hook::Down);
    }
    if (in.pointerUp && pressed_) {
        Collider* c = pressed_.get();
        // Cleared before the hook runs, so one press gets at most one release.
        pressed_.reset();
        send(c, Hook::Up);
    }
}

} // namespace ls
