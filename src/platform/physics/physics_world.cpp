// PhysicsWorld on Bullet.
//
// Sections: the Bullet world and its pair filter · building proxies from
// components · applying changes · one step (push, forces, Bullet, pull,
// drag, contacts) · contact delivery · queries · module registration.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_pointer.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/finite.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_proxy.h"
#include "platform/physics/rigidbody.h"

namespace ls {

namespace {

PhysicsWorld* gInstance = nullptr;

// Points further apart than this (units) are kept by Bullet's manifolds but
// do not count as touching.
constexpr float kTouchSlop = 0.01f;
// Bullet ray ends must be finite: "unlimited" rays stop this far away (units).
constexpr float kFarRay = 1e5f;

btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 ls3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat lsq(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

bool sameRotation(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

// A rigid pose given as the columns of its rotation and its origin.
struct Pose {
    Vec3 x, y, z, origin;
};

// Writes the pose straight into the object: a transform built on the stack
// and copied in is read back before its element stores have landed, and
// the copy stalls on every body of a moving crowd.
void place(btCollisionObject& o, const Pose& p) {
    btTransform& w = o.getWorldTransform();
    w.getBasis().setValue(p.x.x, p.y.x, p.z.x, p.x.y, p.y.y, p.z.y, p.x.z, p.y.z, p.z.z);
    w.setOrigin(bt(p.origin));
}

// Pairs Bullet should look at: anything against a dynamic body; kinematic
// against static or kinematic only when one of them is a trigger; never two
// static colliders.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        int g0 = p0->m_collisionFilterGroup, g1 = p1->m_collisionFilterGroup;
        if (!g0 || !g1) return false;
        if ((g0 | g1) & kGroupDynamic) return true;
        if ((g0 & kGroupStatic) && (g1 & kGroupStatic)) return false;
        return ((g0 | g1) & kGroupTrigger) != 0;
    }
};

// The nearest hit on an enabled collider whose layer is in the mask.
struct LayerRay final : btCollisionWorld::RayResultCallback {
    LayerRay(const btVector3& from, const btVector3& to, int mask)
        : from_(from), to_(to), mask_(mask) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return p->m_collisionFilterGroup != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        auto* proxy = static_cast<PhysicsProxy*>(r.m_collisionObject->getUserPointer());
        if (!proxy) return m_closestHitFraction;
        int part = proxy->compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = proxy->colliderAt(part);
        if (!c || !c->isActiveAndEnabled()) return m_closestHitFraction;
        int layer = c->gameObject().layer();
        if (layer < 0 || layer > 31 || !(mask_ & (1 << layer))) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point.setInterpolate3(from_, to_, r.m_hitFraction);
        return r.m_hitFraction;
    }
    btVector3 from_, to_;
    int mask_;
    Collider* collider = nullptr;
    btVector3 normal, point;
};

Rigidbody* liveBodyOf(const Collider& c) {
    return c.attachedRigidbody();
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s, Vec3 scale) {
    scale = glm::abs(scale);
    for (int i = 0; i < 3; ++i)
        if (!(scale[i] > 1e-6f) || !std::isfinite(scale[i])) scale[i] = 1e-6f;
    std::unique_ptr<btCollisionShape> out;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        Vec3 h = s.halfExtents * scale;
        auto box = std::make_unique<btBoxShape>(bt(h));
        // Thin boxes (floors, cards) would lose their thickness to the margin.
        float m = std::min({0.04f, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f});
        box->setMargin(std::max(m, 1e-4f));
        out = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere:
        out = std::make_unique<btSphereShape>(s.radius * std::max({scale.x, scale.y, scale.z}));
        break;
    case ColliderShape::Kind::Capsule: {
        int a = s.axis;
        float across = a == 0   ? std::max(scale.y, scale.z)
                       : a == 1 ? std::max(scale.x, scale.z)
                                : std::max(scale.x, scale.y);
        float r = s.radius * across;
        float h = std::max(s.height * scale[a], 2 * r) - 2 * r;
        if (a == 0)
            out = std::make_unique<btCapsuleShapeX>(r, h);
        else if (a == 1)
            out = std::make_unique<btCapsuleShape>(r, h);
        else
            out = std::make_unique<btCapsuleShapeZ>(r, h);
        break;
    }
    case ColliderShape::Kind::Hull: {
        auto hull = std::make_unique<btConvexHullShape>();
        for (auto& p : s.points)
            hull->addPoint(bt(p * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        // Hull margins sit outside the points: keep them small.
        hull->setMargin(0.005f);
        out = std::move(hull);
        break;
    }
    }
    return out;
}

// World pose of a transform without its scale.
btTransform poseOf(const Transform& t) {
    return btTransform(bt(t.rotation()), bt(t.position()));
}

// A loose collider's object sits at the collider's centre.
btTransform loosePose(const PhysicsProxy& p, const Transform& t) {
    btTransform w = poseOf(t);
    w.setOrigin(w * p.offset);
    return w;
}

// Bullet's pools of contact manifolds and pair algorithms start smaller than
// its 4,096 each (3.6 MB, every page written when made): a menu or a small
// scene uses a few dozen, and a crowd past the pools takes the rest from the
// allocator, as Bullet does whenever a pool is full.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<PhysicsProxy>> proxies; // null = freed slot
    std::vector<Ref<Collider>> dirtyColliders;
    std::vector<Ref<Rigidbody>> dirtyBodies;
    bool locked = false; // inside a step or its contact hooks
    bool sweep = false;  // proxies may have lost their component
    ContactTracker contacts;
    ColliderPointer pointer;

    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }
    ~Impl() {
        for (auto& p : proxies)
            destroy(p.get());
    }

    // ---- proxies -------------------------------------------------------

    // Bodies Bullet moves, and triggers riding on bodies: the per-step passes
    // over them skip the (often far more numerous) kinematic and static rest.
    std::vector<PhysicsProxy*> movers, riders;
    bool listsStale = true;

    void refreshLists() {
        if (!listsStale) return;
        listsStale = false;
        movers.clear();
        riders.clear();
        for (auto& slot : proxies) {
            PhysicsProxy* p = slot.get();
            if (!p || !p->rawBody) continue;
            if (p->kind == PhysicsProxy::Kind::Body && !p->rawBody->isKinematic_)
                movers.push_back(p);
            else if (p->kind == PhysicsProxy::Kind::Loose)
                riders.push_back(p);
        }
    }

    std::vector<size_t> freeProxySlots; // holes in `proxies`

    PhysicsProxy* adopt(std::unique_ptr<PhysicsProxy> p) {
        listsStale = true;
        PhysicsProxy* raw = p.get();
        if (!freeProxySlots.empty()) {
            raw->slot = freeProxySlots.back();
            freeProxySlots.pop_back();
            proxies[raw->slot] = std::move(p);
        } else {
            raw->slot = proxies.size();
            proxies.push_back(std::move(p));
        }
        return raw;
    }

    void destroy(PhysicsProxy* p) {
        if (!p) return;
        listsStale = true;
        if (p->inWorld) world.removeRigidBody(p->object.get());
        p->inWorld = false;
        for (auto& c : p->parts)
            if (Collider* col = c.get(); col && col->proxy_ == p) col->proxy_ = nullptr;
        if (Rigidbody* rb = p->body.get();
            rb && p->kind == PhysicsProxy::Kind::Body && rb->proxy_ == p)
            rb->proxy_ = nullptr;
        if (p->slot < proxies.size() && proxies[p->slot].get() == p) {
            freeProxySlots.push_back(p->slot);
            proxies[p->slot].reset();
        }
    }

    void insert(PhysicsProxy& p) {
        p.object->setUserPointer(&p);
        world.addRigidBody(p.object.get(), p.group, ~0);
        p.inWorld = true;
    }

    // A collider with an object of its own: static, or riding on `rider`.
    void buildLoose(Collider& c, Rigidbody* rider) {
        auto p = std::make_unique<PhysicsProxy>();
        p->kind = PhysicsProxy::Kind::Loose;
        p->body = rider;
        p->rawBody = rider;
        p->xf = &c.transform();
        p->parts.push_back(&c);
        p->raw.push_back(&c);
        const Transform& t = c.transform();
        p->lastScale = t.lossyScale();
        p->offset = bt(c.center() * p->lastScale);
        p->shapes.push_back(makeShape(c.shape(), p->lastScale));
        p->root = p->shapes.back().get();
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p->root);
        p->object = std::make_unique<btRigidBody>(info);
        p->object->setWorldTransform(loosePose(*p, t));
        p->trigger = c.isTrigger();
        int flags = p->object->getCollisionFlags();
        if (rider) {
            p->group = kGroupKinematic;
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            p->group = kGroupStatic;
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        if (p->trigger) {
            p->group |= kGroupTrigger;
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        p->object->setCollisionFlags(flags);
        if (rider) p->object->setActivationState(DISABLE_DEACTIVATION);
        p->lastMatrix = t.localToWorld();
        c.builtTrigger_ = p->trigger;
        c.part_ = 0;
        PhysicsProxy* raw = adopt(std::move(p));
        c.proxy_ = raw;
        insert(*raw);
    }

    void buildBody(Rigidbody& rb) {
        const Transform& bt0 = rb.transform();
        // Colliders of this body: on its object and below, nearest body first.
        std::vector<Collider*> solid, triggers;
        for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
            if (c->inWorld_ && liveBodyOf(*c) == &rb)
                (c->isTrigger() ? triggers : solid).push_back(c);
        for (Collider* c : solid)
            destroy(c->proxy_);
        for (Collider* c : triggers)
            destroy(c->proxy_);

        auto p = std::make_unique<PhysicsProxy>();
        p->kind = PhysicsProxy::Kind::Body;
        p->body = &rb;
        p->rawBody = &rb;
        p->xf = &rb.transform();
        // With no solid collider the body itself is a trigger; otherwise the
        // triggers ride along as objects of their own.
        bool allTrigger = solid.empty() && !triggers.empty();
        const std::vector<Collider*>& parts = allTrigger ? triggers : solid;
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        btTransform inv = poseOf(bt0).inverse();
        bool plain = parts.size() == 1;
        for (Collider* c : parts) {
            const Transform& ct = c->transform();
            Vec3 scale = ct.lossyScale();
            auto shape = makeShape(c->shape(), scale);
            Vec3 centreWorld = ct.transformPoint(c->center());
            btTransform local = inv * btTransform(bt(ct.rotation()), bt(centreWorld));
            // One shape at the body's origin needs no compound around it.
            plain = plain && local.getOrigin().length2() < 1e-12f &&
                    std::abs(local.getRotation().getW()) > 1 - 1e-6f;
            compound->addChildShape(local, shape.get());
            c->part_ = static_cast<int>(p->parts.size());
            c->builtTrigger_ = c->isTrigger();
            p->parts.push_back(c);
            p->raw.push_back(c);
            p->shapes.push_back(std::move(shape));
        }
        // A kinematic body with one offset shape carries the offset in its pose
        // instead: a plain shape is cheaper to bound and to test than a
        // compound of one (a crowd's boxes centred at waist height).
        const bool offsetBody = !plain && parts.size() == 1 && rb.isKinematic_;
        if (offsetBody) {
            p->bodyOffset = compound->getChildTransform(0);
            const btQuaternion turn = p->bodyOffset.getRotation();
            p->offsetTurns = std::abs(turn.getW()) < 1 - 1e-6f;
        }
        if (plain || offsetBody) {
            p->root = p->shapes.front().get();
        } else {
            p->compound = true;
            p->root = compound.get();
            p->shapes.push_back(std::move(compound));
        }
        if (parts.empty()) {
            p->shapes.push_back(std::make_unique<btEmptyShape>());
            p->root = p->shapes.back().get();
        }
        p->trigger = allTrigger;

        float mass = rb.mass_;
        if (!(mass > 0) || !std::isfinite(mass)) {
            if (!rb.isKinematic_ && !rb.warnedMass_) {
                rb.warnedMass_ = true;
                Log::error("Rigidbody " + rb.gameObject().path() + ": field 'mass' is " +
                           std::to_string(mass) +
                           "; a dynamic body needs a positive mass, using 1");
            }
            mass = 1;
        }
        bool kinematic = rb.isKinematic_;
        p->kinematic = kinematic;
        btVector3 inertia(0, 0, 0);
        if (!kinematic && !parts.empty()) p->root->calculateLocalInertia(mass, inertia);
        if (!kinematic && parts.empty()) inertia = btVector3(1, 1, 1) * (mass / 6);
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, p->root,
                                                      inertia);
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        p->object = std::make_unique<btRigidBody>(info);
        p->object->setWorldTransform(poseOf(bt0) * p->bodyOffset);
        int flags = p->object->getCollisionFlags();
        if (kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            p->group = kGroupKinematic;
        } else {
            p->group = kGroupDynamic;
        }
        if (parts.empty()) p->group = 0; // a body with no collider touches nothing
        if (allTrigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            p->group |= kGroupTrigger;
        }
        p->object->setCollisionFlags(flags);
        if (kinematic) p->object->setActivationState(DISABLE_DEACTIVATION);
        applyParameters(rb, *p);
        if (!kinematic) {
            p->object->setLinearVelocity(bt(rb.velocity_));
            p->object->setAngularVelocity(bt(rb.angularVelocity_));
        }
        p->lastPosition = bt0.position();
        p->lastRotation = bt0.rotation();
        p->lastMatrix = bt0.localToWorld();
        p->lastVersion = bt0.worldVersion();
        p->lastScale = bt0.lossyScale();
        PhysicsProxy* raw = adopt(std::move(p));
        rb.proxy_ = raw;
        for (Collider* c : parts)
            c->proxy_ = raw;
        insert(*raw);
        // Gravity is set by addRigidBody; a body without it gets none.
        if (!rb.useGravity_ && !kinematic) raw->object->setGravity(btVector3(0, 0, 0));
        if (!allTrigger)
            for (Collider* c : triggers)
                buildLoose(*c, &rb);
    }

    void applyParameters(Rigidbody& rb, PhysicsProxy& p) {
        int k = rb.constraints_;
        p.object->setLinearFactor(btVector3(
            k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
        p.object->setAngularFactor(btVector3(
            k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
        if (!rb.isKinematic_ && p.inWorld)
            p.object->setGravity(rb.useGravity_ ? world.getGravity() : btVector3(0, 0, 0));
        applyContinuous(rb, p);
    }

    // Bullet sweeps a sphere from a body's pose to its next one when the body
    // moves further than the threshold in a step, and stops it at the first
    // hit. The sphere sits inside the body's shapes and the threshold is half
    // of it: a body slower than that always overlaps what it would cross at
    // the end of some step, so discrete contacts handle it.
    static void applyContinuous(const Rigidbody& rb, PhysicsProxy& p) {
        float inner = 0;
        if (rb.continuousCollision_ && !rb.isKinematic_ && p.root && p.group) {
            btVector3 lo, hi;
            p.root->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 half = (hi - lo) * 0.5f;
            inner = std::max(0.0f, half[half.minAxis()]);
        }
        p.object->setCcdSweptSphereRadius(inner * 0.9f);
        p.object->setCcdMotionThreshold(inner * 0.5f);
    }

    // ---- changes ---------------------------------------------------------

    void flush() {
        if (locked || (!sweep && dirtyColliders.empty() && dirtyBodies.empty())) return;
        sweep = false;
        // Rebuilding one owner can make others dirty: loop until settled.
        for (int guard = 0; guard < 8 && (!dirtyColliders.empty() || !dirtyBodies.empty());
             ++guard) {
            auto cols = std::move(dirtyColliders);
            dirtyColliders.clear();
            std::vector<Rigidbody*> owners;
            for (auto& r : cols) {
                Collider* c = r.get();
                if (!c || !c->inWorld_) continue;
                if (Rigidbody* rb = liveBodyOf(*c)) {
                    owners.push_back(rb);
                    continue;
                }
                PhysicsProxy* old = c->proxy_;
                if (old && old->kind == PhysicsProxy::Kind::Body)
                    if (Rigidbody* was = old->body.get()) dirtyBodies.push_back(was);
                if (old && old->kind == PhysicsProxy::Kind::Loose)
                    destroy(old);
                else if (old)
                    c->proxy_ = nullptr;
                buildLoose(*c, nullptr);
            }
            auto rbs = std::move(dirtyBodies);
            dirtyBodies.clear();
            for (auto& r : rbs)
                if (Rigidbody* rb = r.get()) owners.push_back(rb);
            std::sort(owners.begin(), owners.end());
            owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
            for (Rigidbody* rb : owners) {
                if (!rb->inWorld_) continue;
                removeBodyProxies(*rb);
                buildBody(*rb);
            }
        }
        // Proxies left without their component (removed during a step).
        for (auto& slot : proxies)
            if (slot &&
                (slot->kind == PhysicsProxy::Kind::Loose ? !slot->raw.front() : !slot->body))
                destroy(slot.get());
    }

    // The body's own proxy and the triggers riding on it.
    void removeBodyProxies(Rigidbody& rb) {
        for (auto& slot : proxies)
            if (slot && slot->body.get() == &rb && slot.get() != rb.proxy_ &&
                slot->kind == PhysicsProxy::Kind::Loose)
                destroy(slot.get());
        destroy(rb.proxy_);
        rb.proxy_ = nullptr;
    }

    // ---- one step ----------------------------------------------------------

    // Moves made through transforms: static colliders and riders follow,
    // kinematic bodies follow, dynamic bodies are teleported.
    uint64_t pushedEpoch = ~uint64_t(0); // the pose epoch proxies last matched
    bool boundsStale = false;            // poses pushed whose broadphase bounds are old
    int contactPass = 0;                 // stamps the proxies' listening flags
    uint64_t listenEpoch = ~uint64_t(0); // the component epoch they were checked at
    // A stamp no pass has: Bullet's own start value.
    static constexpr int kNeverChecked = -1;

    // Before a step Bullet refreshes every bound itself, so only queries
    // between steps need `refreshBounds`.
    void pushTransforms(bool refreshBounds) {
        if (pushedEpoch == Transform::poseEpoch()) { // nothing moved since
            if (refreshBounds && boundsStale) {
                world.updateAabbs();
                boundsStale = false;
            }
            return;
        }
        const size_t n = proxies.size();
        for (size_t i = 0; i < n; ++i) {
            // Two stages ahead: the proxy, then what it points at.
            if (i + 2 * kPrefetchAhead < n) prefetch(proxies[i + 2 * kPrefetchAhead].get(), 128);
            if (i + kPrefetchAhead < n)
                if (const PhysicsProxy* q = proxies[i + kPrefetchAhead].get()) {
                    prefetch(q->xf, 192);
                    prefetch(q->object.get(), 256);
                }
            PhysicsProxy* p = proxies[i].get();
            if (!p || !p->inWorld) continue;
            if (p->kind == PhysicsProxy::Kind::Loose) {
                Collider* c = p->raw.front();
                if (!c) continue;
                const Transform& t = *p->xf;
                const Mat4& m = t.localToWorld();
                if (m == p->lastMatrix) continue;
                p->lastMatrix = m;
                if (t.lossyScale() != p->lastScale) dirtyColliders.push_back(c);
                p->object->setWorldTransform(loosePose(*p, t));
                if (refreshBounds)
                    world.updateSingleAabb(p->object.get());
                else
                    boundsStale = true;
                continue;
            }
            Rigidbody* rb = p->rawBody;
            if (!rb) continue;
            const Transform& t = *p->xf;
            Pose pose;
            if (!t.parent()) {
                // A root's pose is its local one: no world matrix to build.
                const Vec3 pos = t.localPosition();
                const Quat rot = t.localRotation();
                if (t.localScale() != p->lastScale) dirtyBodies.push_back(rb);
                if (pos == p->lastPosition && sameRotation(rot, p->lastRotation)) continue;
                p->lastPosition = pos;
                p->lastRotation = rot;
                // Bullet's own turn of the quaternion: crowds walking on
                // their own replay exactly as before.
                const btMatrix3x3 turn(bt(rot));
                pose = {ls3(turn.getColumn(0)), ls3(turn.getColumn(1)), ls3(turn.getColumn(2)),
                        pos};
            } else {
                // A child's (a team on a moving rope): the world matrix is
                // what changes, and its columns give the pose without a
                // rotation worked out up the parents and back into a matrix.
                const Mat4& m = t.localToWorld();
                if (t.worldVersion() == p->lastVersion) continue;
                p->lastVersion = t.worldVersion();
                pose = {Vec3(m[0]), Vec3(m[1]), Vec3(m[2]), Vec3(m[3])};
                if (t.worldUnscaled()) {
                    if (p->lastScale != Vec3(1)) dirtyBodies.push_back(rb);
                } else {
                    if (t.lossyScale() != p->lastScale) dirtyBodies.push_back(rb);
                    pose.x /= glm::length(pose.x);
                    pose.y /= glm::length(pose.y);
                    pose.z /= glm::length(pose.z);
                }
                p->lastPosition = pose.origin;
            }
            if (p->offsetTurns) {
                const Pose& q = pose;
                btTransform body(
                    btMatrix3x3(q.x.x, q.y.x, q.z.x, q.x.y, q.y.y, q.z.y, q.x.z, q.y.z, q.z.z),
                    bt(q.origin));
                p->object->setWorldTransform(body * p->bodyOffset);
            } else {
                // An offset that only shifts moves the origin along the axes.
                const btVector3& s = p->bodyOffset.getOrigin();
                pose.origin = pose.x * s.x() + pose.y * s.y() + pose.z * s.z() + pose.origin;
                place(*p->object, pose);
            }
            // Kinematic bodies never sleep: only a dynamic one needs waking.
            if (!p->kinematic) p->object->activate(true);
            if (refreshBounds)
                world.updateSingleAabb(p->object.get());
            else
                boundsStale = true;
        }
        pushedEpoch = Transform::poseEpoch();
    }

    void applyForces(float dt) {
        refreshLists();
        for (PhysicsProxy* p : movers) {
            Rigidbody* rb = p->rawBody;
            if (!rb || rb->isKinematic_) continue;
            btRigidBody& o = *p->object;
            // Forces that sum to nothing leave a sleeping body asleep.
            const bool touched =
                rb->queued_ && (rb->velocitySet_ || rb->angularSet_ || rb->pendingDv_ != Vec3(0) ||
                                rb->pendingForce_ != Vec3(0) || rb->pendingDw_ != Vec3(0) ||
                                rb->pendingTorque_ != Vec3(0));
            rb->queued_ = false;
            if (touched) {
                Vec3 v = rb->velocitySet_ ? rb->velocity_ : ls3(o.getLinearVelocity());
                Vec3 w = rb->angularSet_ ? rb->angularVelocity_ : ls3(o.getAngularVelocity());
                float inv = o.getInvMass();
                v += rb->pendingDv_ + rb->pendingForce_ * (inv * dt);
                btVector3 torque = o.getInvInertiaTensorWorld() * bt(rb->pendingTorque_ * dt);
                w += rb->pendingDw_ + ls3(torque);
                v *= ls3(o.getLinearFactor());
                w *= ls3(o.getAngularFactor());
                o.setLinearVelocity(bt(v));
                o.setAngularVelocity(bt(w));
                o.activate(true);
                rb->pendingDv_ = rb->pendingForce_ = rb->pendingDw_ = rb->pendingTorque_ = Vec3(0);
                rb->velocitySet_ = rb->angularSet_ = false;
            }
            // Drag: v ← v / (1 + drag·dt), before Bullet moves the body.
            if (rb->drag > 0 && o.isActive())
                o.setLinearVelocity(o.getLinearVelocity() * (1 / (1 + rb->drag * dt)));
            if (rb->angularDrag > 0 && o.isActive())
                o.setAngularVelocity(o.getAngularVelocity() * (1 / (1 + rb->angularDrag * dt)));
        }
    }

    void pullBodies() {
        // Poses written here match Bullet already: no need to push them back.
        const bool synced = pushedEpoch == Transform::poseEpoch();
        refreshLists();
        for (PhysicsProxy* p : movers) {
            Rigidbody* rb = p->rawBody;
            if (!rb || rb->isKinematic_) continue;
            const btRigidBody& o = *p->object;
            rb->velocity_ = ls3(o.getLinearVelocity());
            rb->angularVelocity_ = ls3(o.getAngularVelocity());
            if (!o.isActive()) continue; // asleep: nothing moved
            const btTransform& w = o.getWorldTransform();
            Vec3 pos = ls3(w.getOrigin());
            Quat rot = glm::normalize(lsq(w.getRotation()));
            Transform& t = *p->xf;
            t.setPosition(pos);
            t.setRotation(rot);
            p->lastPosition = t.position();
            p->lastRotation = t.rotation();
            // A root is compared by its local pose when pushed: its world
            // matrix waits for whoever reads it (none, headless).
            if (t.parent()) {
                t.localToWorld();
                p->lastVersion = t.worldVersion();
            }
        }
        // Triggers riding on bodies follow them.
        for (PhysicsProxy* p : riders) {
            if (!p->inWorld || !p->rawBody) continue;
            Collider* c = p->raw.front();
            if (!c) continue;
            p->object->setWorldTransform(loosePose(*p, *p->xf));
            world.updateSingleAabb(p->object.get());
            p->lastMatrix = p->xf->localToWorld();
        }
        if (synced) pushedEpoch = Transform::poseEpoch();
    }

    // Someone to tell: a behaviour on one of the proxy's colliders' objects
    // or its body's.
    static bool listens(PhysicsProxy& p) {
        if (p.rawBody && p.rawBody->listeners_.check(p.rawBody->gameObject())) return true;
        for (Collider* c : p.raw)
            if (c && c->listeners_.check(c->gameObject())) return true;
        return false;
    }

    // Whether an object listens changes only with its components: checked
    // again after any component joined or left anywhere. The answer and the
    // pass it was worked out in are kept in Bullet's object, beside the
    // proxy's address, so manifolds nobody listens to cost no proxy read.
    bool listensThisPass(const btCollisionObject& o, PhysicsProxy& p) {
        auto& stamped = const_cast<btCollisionObject&>(o); // one of our proxies' objects
        if (stamped.getUserIndex() != contactPass) {
            stamped.setUserIndex(contactPass);
            stamped.setUserIndex2(listens(p));
        }
        return stamped.getUserIndex2() != 0;
    }
    // An object whose listeners may have changed is asked again.
    static void unstamp(btCollisionObject& o) { o.setUserIndex(kNeverChecked); }

    void gatherContacts() {
        contacts.begin();
        if (const uint64_t e = ls::world().componentEpoch(); e != listenEpoch) {
            listenEpoch = e;
            contactPass = contactPass == std::numeric_limits<int>::max() ? 1 : contactPass + 1;
        }
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int count = m->getNumContacts();
            if (!count) continue;
            const btCollisionObject& oa = *m->getBody0();
            const btCollisionObject& ob = *m->getBody1();
            auto* pa = static_cast<PhysicsProxy*>(oa.getUserPointer());
            auto* pb = static_cast<PhysicsProxy*>(ob.getUserPointer());
            if (!pa || !pb || (!listensThisPass(oa, *pa) && !listensThisPass(ob, *pb))) continue;
            bool dynamic = (pa->group | pb->group) & kGroupDynamic;
            bool anyBody = pa->rawBody || pb->rawBody;
            for (int k = 0; k < count; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                if (pt.getDistance() > kTouchSlop) continue;
                Collider* ca = pa->colliderAt(pa->compound ? pt.m_index0 : 0);
                Collider* cb = pb->colliderAt(pb->compound ? pt.m_index1 : 0);
                if (!ca || !cb) continue;
                bool trigger = ca->builtTrigger_ || cb->builtTrigger_;
                // Collisions need a dynamic body; triggers any body.
                if (trigger ? !anyBody : !dynamic) continue;
                ContactPoint cp;
                cp.point = ls3(pt.getPositionWorldOnB());
                cp.normal = ls3(pt.m_normalWorldOnB);
                cp.separation = pt.getDistance();
                cp.thisCollider = ca;
                cp.otherCollider = cb;
                contacts.add(ca, cb, trigger, cp);
                // A trigger's events carry no points: one says the pair
                // touches (unless another point may name other colliders).
                if (trigger && !pa->compound && !pb->compound) break;
            }
        }
    }

    void deliver() {
        const auto& events = contacts.finish();
        for (const auto& e : events) {
            send(e, e.a, e.b, false);
            send(e, e.b, e.a, true);
        }
    }

    void send(const ContactTracker::Event& e, const Ref<Collider>& self, const Ref<Collider>& other,
              bool flip) {
        Collider* me = self.get();
        Collider* them = other.get();
        if (!me || !them) return;
        Rigidbody* myBody = me->attachedRigidbody();
        // The collider's object, and the body's object when it is elsewhere.
        GameObject* targets[2] = {&me->gameObject(), myBody ? &myBody->gameObject() : nullptr};
        if (targets[1] == targets[0]) targets[1] = nullptr;
        Collision col;
        if (!e.trigger) {
            col.gameObject = &them->gameObject();
            col.collider = them;
            col.rigidbody = them->attachedRigidbody();
            Vec3 va = myBody ? myBody->velocity() : Vec3(0);
            Vec3 vb = col.rigidbody ? col.rigidbody->velocity() : Vec3(0);
            col.relativeVelocity = va - vb;
            col.contacts.assign(e.contacts, e.contacts + e.contactCount);
            if (flip)
                for (auto& c : col.contacts) {
                    c.normal = -c.normal;
                    std::swap(c.thisCollider, c.otherCollider);
                }
        }
        for (GameObject* go : targets) {
            if (!go) continue;
            Ref<GameObject> alive(go);
            auto& comps = go->components();
            for (size_t i = 0; i < comps.size(); ++i) {
                if (!ListenerCache::listens(*comps[i])) continue;
                auto* b = dynamic_cast<Behaviour*>(comps[i].get());
                if (!b || !b->isActiveAndEnabled()) continue;
                if (!other) return;
                if (e.trigger) {
                    if (e.phase == ContactTracker::Phase::Enter)
                        b->onTriggerEnter(*them);
                    else if (e.phase == ContactTracker::Phase::Stay)
                        b->onTriggerStay(*them);
                    else
                        b->onTriggerExit(*them);
                } else {
                    if (e.phase == ContactTracker::Phase::Enter)
                        b->onCollisionEnter(col);
                    else if (e.phase == ContactTracker::Phase::Stay)
                        b->onCollisionStay(col);
                    else
                        b->onCollisionExit(col);
                }
                if (!alive) break;
            }
        }
    }
};

// ---- the module ----------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    if (!gInstance) gInstance = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (gInstance == this) gInstance = nullptr;
}

PhysicsWorld* PhysicsWorld::instance() {
    return gInstance;
}

void PhysicsWorld::run(FramePhase phase) {
    if (phase == FramePhase::PhysicsStep)
        step(Time::fixedDeltaTime());
    else if (phase == FramePhase::PointerHooks)
        impl_->pointer.update(*this);
}

void PhysicsWorld::sceneUnloading() {
    impl_->contacts.clear();
}

void PhysicsWorld::step(float dt) {
    Impl& m = *impl_;
    m.flush();
    m.pushTransforms(false);
    m.flush(); // colliders whose scale changed
    m.applyForces(dt);
    m.locked = true;
    m.world.stepSimulation(dt, 0, dt);
    m.boundsStale = false; // the step refreshed every bound
    m.pullBodies();
    m.gatherContacts();
    m.deliver();
    m.locked = false;
    m.flush();
}

void PhysicsWorld::syncTransforms() {
    if (impl_->locked) return;
    impl_->flush();
    impl_->pushTransforms(true);
    impl_->flush();
}

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    hit = RaycastHit{};
    float len = glm::length(ray.direction);
    if (!(len > 1e-6f) || !isFinite(ray.direction) || !isFinite(ray.origin)) {
        Log::error(
            "Physics::raycast: the ray's direction must be a non-zero, finite vector; no hit");
        return false;
    }
    if (std::isnan(maxDistance) || maxDistance <= 0) return false;
    syncTransforms();
    Vec3 dir = ray.direction / len;
    float reach = std::min(maxDistance, kFarRay);
    btVector3 from = bt(ray.origin), to = bt(ray.origin + dir * reach);
    LayerRay cb(from, to, layerMask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    hit.point = ls3(cb.point);
    hit.normal = glm::normalize(ls3(cb.normal));
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

Vec3 PhysicsWorld::gravity() const {
    return ls3(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(Vec3 g) {
    if (!isFinite(g)) {
        Log::error("Physics::setGravity: gravity must be finite; unchanged");
        return;
    }
    impl_->world.setGravity(bt(g));
    for (auto& p : impl_->proxies)
        if (p && p->kind == PhysicsProxy::Kind::Body && p->rawBody && !p->rawBody->isKinematic_ &&
            p->rawBody->useGravity_)
            p->object->setGravity(bt(g));
}

void PhysicsWorld::colliderChanged(Collider& c) {
    impl_->dirtyColliders.push_back(&c);
    impl_->flush();
}

void PhysicsWorld::colliderRemoved(Collider& c) {
    Impl& m = *impl_;
    PhysicsProxy* p = c.proxy_;
    if (!p) return;
    for (size_t i = 0; i < p->raw.size(); ++i)
        if (p->raw[i] == &c) {
            p->raw[i] = nullptr;
            Impl::unstamp(*p->object);
        }
    c.proxy_ = nullptr;
    m.sweep = true;
    if (p->kind == PhysicsProxy::Kind::Body) {
        if (Rigidbody* rb = p->body.get()) m.dirtyBodies.push_back(rb);
    } else if (!m.locked) {
        m.destroy(p);
    } else {
        // Taken out of the pair search now, freed after the step.
        p->object->getBroadphaseHandle()->m_collisionFilterGroup = 0;
        m.world.getPairCache()->cleanProxyFromPairs(p->object->getBroadphaseHandle(),
                                                    &m.dispatcher);
        p->group = 0;
        m.dirtyColliders.push_back(&c);
    }
    m.flush();
}

void PhysicsWorld::bodyChanged(Rigidbody& b, bool rebuild) {
    Impl& m = *impl_;
    if (!b.proxy_ || rebuild) {
        m.dirtyBodies.push_back(&b);
        m.flush();
        return;
    }
    m.applyParameters(b, *b.proxy_);
}

void PhysicsWorld::bodyRemoved(Rigidbody& b) {
    Impl& m = *impl_;
    std::vector<Collider*> riders;
    m.sweep = true;
    for (auto& slot : m.proxies)
        if (slot && slot->body.get() == &b)
            for (Collider* c : slot->raw)
                if (c) riders.push_back(c);
    if (m.locked) {
        // Stop the body taking part, then rebuild everything after the step.
        for (auto& slot : m.proxies)
            if (slot && slot->body.get() == &b && slot->inWorld) {
                slot->object->getBroadphaseHandle()->m_collisionFilterGroup = 0;
                m.world.getPairCache()->cleanProxyFromPairs(slot->object->getBroadphaseHandle(),
                                                            &m.dispatcher);
                slot->group = 0;
                slot->body = nullptr;
                slot->rawBody = nullptr;
                Impl::unstamp(*slot->object);
                for (auto& c : slot->raw)
                    c = nullptr;
            }
        b.proxy_ = nullptr;
    } else {
        m.removeBodyProxies(b);
    }
    for (Collider* c : riders)
        m.dirtyColliders.push_back(c);
    m.flush();
}

bool PhysicsWorld::bodySleeping(const Rigidbody& b) const {
    return b.proxy_ && !b.isKinematic_ && !b.proxy_->object->isActive();
}

void PhysicsWorld::wake(Rigidbody& b) {
    if (b.proxy_) b.proxy_->object->activate(true);
}

int PhysicsWorld::bulletObjectCount() const {
    return impl_->world.getNumCollisionObjects();
}

// ---- static facade ---------------------------------------------------------

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

namespace Physics {

bool raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    if (auto* w = PhysicsWorld::instance()) return w->raycast(ray, maxDistance, layerMask, hit);
    hit = RaycastHit{};
    return false;
}

bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return raycast(ray, maxDistance, layerMask, hit);
}

Vec3 gravity() {
    auto* w = PhysicsWorld::instance();
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void setGravity(Vec3 g) {
    if (auto* w = PhysicsWorld::instance()) w->setGravity(g);
}

void syncTransforms() {
    if (auto* w = PhysicsWorld::instance()) w->syncTransforms();
}

} // namespace Physics

} // namespace ls
