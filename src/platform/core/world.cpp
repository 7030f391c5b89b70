/*
 * Owns the game objects and takes their components through waking, enabling, starting, per-frame
 * hooks, disabling and destruction. Activation walks down a tree and makes enabled components
 * live; a behaviour that has not started waits in a queue until runStarts, and only then joins the
 * lists that the update passes walk. Hooks can call back into the world, so a removal nulls a slot
 * or marks a record dead, and the gaps are closed later, outside the walk. destroy() queues its
 * target for endOfFrame, while unloadScene and destroyImmediate act at once. Routines are
 * coroutines resumed in two separate passes, one for physics steps and one for everything else.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/async_operation.h"
#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/core/reflect.h"

namespace ls {

// Held by unique_ptr so its address stays put when routines_ grows: the coroutine's promise keeps
// a pointer to `wait`.
struct World::RoutineRecord {
    RoutineHandle id = 0;
    Ref<Behaviour> owner;
    // Compared by address only, never dereferenced, in killRoutinesOf.
    const GameObject* ownerObject = nullptr;
    Routine::Handle root;
    RoutineWait wait;
    // Set to stop the routine; the coroutine frame itself lives until compactRoutines.
    bool dead = false;
};

World::World() = default;

World::~World() {
    // Coroutine frames go first, while the objects that their locals may refer to still exist.
    for (auto& r : routines_)
        if (r->root) r->root.destroy();
    routines_.clear();
    // Tear down without hooks: the game is over.
    for (auto* go : objects_)
        if (go && !go->transform().parent()) {
            std::vector<GameObject*> stack{go};
            std::vector<GameObject*> all;
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                all.push_back(g);
                for (auto* ch : g->transform().children())
                    stack.push_back(&ch->gameObject());
            }
            // Nulling the slots makes the outer loop skip descendants that this pass deletes. The
            // vector keeps its size, so the loop's iterators stay valid.
            for (auto* g : all)
                objects_[g->worldIndex_] = nullptr;
            // `all` lists each parent before its children, so walking it backwards deletes
            // children first.
            for (auto it = all.rbegin(); it != all.rend(); ++it)
                delete *it;
        }
}

// ---- creation -------------------------------------------------------------

GameObject* World::createObject(std::string name, Transform* parent) {
    auto* go = new GameObject(*this, std::move(name));
    go->sceneId_ = parent ? parent->gameObject().sceneId_ : currentSceneId_;
    go->persistent_ = parent ? parent->gameObject().persistent_ : false;
    // The object remembers its slot, so destroyNow can null it without a search. Compaction in
    // endOfFrame must keep the two in step.
    go->worldIndex_ = objects_.size();
    objects_.push_back(go);
    go->attachQuiet(std::unique_ptr<Component>(new Transform()));
    // Relies on the Transform being the first component attached.
    go->transform_ = static_cast<Transform*>(go->components_.front().get());
    // Parent first, then test activity: under an inactive parent the new object must not get its
    // enable hooks yet.
    if (parent) go->transform_->setParent(parent, false);
    if (go->activeInHierarchy()) deliverEnable(*go);
    return go;
}

GameObject* World::createDormant(std::string name, Transform* parent, int sceneId) {
    auto* go = new GameObject(*this, std::move(name));
    go->sceneId_ = sceneId;
    // Only a root carries the flag, so clearing it on the root is enough for activateDormant to
    // release the whole tree.
    go->dormant_ = parent == nullptr;
    go->worldIndex_ = objects_.size();
    objects_.push_back(go);
    go->attachQuiet(std::unique_ptr<Component>(new Transform()));
    go->transform_ = static_cast<Transform*>(go->components_.front().get());
    if (parent) go->transform_->setParent(parent, false);
    return go;
}

void World::activateDormant(GameObject& root) {
    root.dormant_ = false;
    if (root.activeInHierarchy()) deliverEnable(root);
}

void World::activateDormant(const std::vector<GameObject*>& roots) {
    std::vector<Ref<GameObject>> woken;
    // Entries must be non-null: the loop below dereferences each one.
    woken.reserve(roots.size());
    for (GameObject* r : roots) {
        r->dormant_ = false;
        woken.emplace_back(r);
    }
    // An awake may destroy or hide a later root: check each before waking it.
    for (Ref<GameObject>& r : woken)
        if (r && r->activeInHierarchy()) deliverEnable(*r);
}

void World::indexComponent(Component& c) {
    ++componentEpoch_;
    byType_[c.typeInfo()].add(&c);
}

void World::unindexComponent(Component& c) {
    ++componentEpoch_;
    // find rather than operator[], so removing a component of an unlisted type does not create an
    // empty list.
    auto it = byType_.find(c.typeInfo());
    if (it != byType_.end() && it->second.remove(&c)) it->second.compactIfSparse();
}

void World::onAttached(Component& c) {
    GameObject& go = c.gameObject();
    if (!go.activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, so a nested activation from inside awake() cannot wake the
        // component twice.
        c.awoken_ = true;
        c.awake();
    }
    // Everything is tested again because awake() may have disabled the component, hidden the
    // object, or already brought the component live through enabledChanged.
    if (c.enabled_ && !c.live_ && go.activeInHierarchy()) goLive(c);
}

// ---- lifecycle transitions -----------------------------------------------

void World::goLive(Component& c) {
    // Set before onEnable(), so a hook that disables the component again finds it live and takes
    // the normal path through goDormantComponent.
    c.live_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->started_)
            addToUpdates(*b);
        else if (!b->startQueued_) {
            b->startQueued_ = true;
            startQueue_.push_back(Ref<Behaviour>(b));
        }
    }
    c.onEnable();
}

// A waiting start queue entry is left in place: runStarts drops it when it finds the behaviour not
// live, and a later goLive queues it afresh.
void World::goDormantComponent(Component& c) {
    c.live_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) removeFromUpdates(*b);
    c.onDisable();
}

void World::deliverEnable(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    Ref<GameObject> self(&go);
    // Components may be added while we walk: index, and re-read the size.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
            // If awake() hid the object, the nested deliverDisable has already dealt with its live
            // components; carrying on would enable them under an inactive object.
            if (!self || !go.activeInHierarchy()) return;
        }
        // A component already queued for destruction still gets awake() but is not brought live
        // here.
        if (c.enabled_ && !c.live_ && !c.destroyPending_) {
            goLive(c);
            if (!self || !go.activeInHierarchy()) return;
        }
    }
    auto children = go.transform().children();
    for (Transform* ch : children) {
        Ref<Transform> alive(ch);
        if (alive && ch->gameObject().activeSelf_) deliverEnable(ch->gameObject());
    }
}

void World::deliverDisable(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        // Only live components get onDisable(), so one that was disabled or never woken is passed
        // over.
        if (c.live_) goDormantComponent(c);
    }
    auto children = go.transform().children();
    for (Transform* ch : children)
        if (ch->gameObject().activeSelf_) deliverDisable(ch->gameObject());
}

// `wasActive` must be read before the change. Comparing hierarchy states, not the object's own
// flag, means that toggling a child under an inactive parent delivers nothing.
void World::activeChanged(GameObject& go, bool wasActive) {
    bool now = go.activeInHierarchy();
    if (!wasActive && now)
        deliverEnable(go);
    else if (wasActive && !now)
        deliverDisable(go);
}

void World::enabledChanged(Component& c) {
    GameObject& go = c.gameObject();
    // Nothing is lost by returning: deliverEnable reads enabled_ when the object becomes active.
    if (!go.activeInHierarchy()) return;
    if (c.enabled_ && !c.live_) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (c.enabled_ && !c.live_) goLive(c);
    } else if (!c.enabled_ && c.live_) {
        goDormantComponent(c);
    }
}

// ---- update lists ----------------------------------------------------------

void World::addToUpdates(Behaviour& b) {
    if (b.listed_) return;
    b.listed_ = true;
    const TypeInfo* t = b.typeInfo();
    // The order fixes the meaning of the list indices: 0 fixedUpdate, 1 update, 2 lateUpdate, as
    // passed to runList.
    const bool wants[3] = {t->hasFixedUpdate, t->hasUpdate, t->hasLateUpdate};
    for (int i = 0; i < 3; ++i)
        if (wants[i]) {
            // Remembering the slot lets removeFromUpdates clear it without a search; -1 stands for
            // "not in this list".
            b.listIndex_[i] = static_cast<int>(lists_[i].size());
            lists_[i].push_back(&b);
        }
}

void World::removeFromUpdates(Behaviour& b) {
    if (!b.listed_) return;
    b.listed_ = false;
    for (int i = 0; i < 3; ++i)
        if (b.listIndex_[i] >= 0) {
            // Nulled, not erased: runList may be walking this list, and erasing would shift later
            // behaviours under its index.
            lists_[i][static_cast<size_t>(b.listIndex_[i])] = nullptr;
            b.listIndex_[i] = -1;
            listHoles_[i] = true;
        }
}

// Closes the holes in place and keeps the order. For example [A, null, C] becomes [A, C], and C's
// stored index goes from 2 to 1. Must not run while runList is still walking a list.
void World::compactUpdates() {
    for (int i = 0; i < 3; ++i) {
        if (!listHoles_[i]) continue;
        auto& list = lists_[i];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r)
            if (Behaviour* b = list[r]) {
                b->listIndex_[i] = static_cast<int>(w);
                list[w++] = b;
            }
        list.resize(w);
        listHoles_[i] = false;
    }
}

void World::runStarts() {
    // The size is read again each turn, so behaviours queued by a start() are started in this same
    // pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        if (!b) continue;
        // Cleared before the live test, so a behaviour disabled while it waited can be queued
        // again when it is next enabled.
        b->startQueued_ = false;
        if (!b->live_ || b->started_) continue;
        b->started_ = true;
        b->start();
        // start() may have destroyed or disabled the behaviour, so the Ref is checked before `b`
        // is touched. If start() switched it off and on, goLive has already listed it and this
        // call does nothing.
        if (startQueue_[i] && b->live_) addToUpdates(*b);
    }
    startQueue_.clear();
}

const std::vector<Component*>& World::exactTypeList(const TypeInfo& t) const {
    // Shared empty list, so a type with no entry can still be answered by reference.
    static const std::vector<Component*> none;
    auto it = byType_.find(&t);
    return it == byType_.end() ? none : it->second.items();
}

void World::runList(int which, void (Behaviour::*hook)()) {
    auto& list = lists_[which];
    // Behaviours added during the pass wait for the next one.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) prefetch(list[i + kPrefetchAhead], 192);
        // A null slot is a behaviour removed since the last compaction, possibly by an earlier
        // hook in this very pass.
        if (Behaviour* b = list[i]) (b->*hook)();
    }
    compactUpdates();
}

void World::fixedUpdate() {
    runList(0, &Behaviour::fixedUpdate);
}
void World::update() {
    runList(1, &Behaviour::update);
}
void World::lateUpdate() {
    runList(2, &Behaviour::lateUpdate);
}

// ---- destruction -----------------------------------------------------------

void World::destroy(GameObject* obj, float delaySeconds) {
    if (!obj) return;
    // A delayed destroy does not mark the object as pending; it stays an ordinary object until its
    // time comes.
    if (delaySeconds <= 0) obj->destroyPending_ = true;
    // Queuing the same object twice is harmless: the first destroy empties the Ref in the other
    // entry, and endOfFrame skips it. At time 10 with a delay of 2, `at` is 12.
    pendingDestroys_.push_back({Ref<GameObject>(obj), context().time.time + delaySeconds});
}

void World::destroy(Component* c) {
    if (!c) return;
    // The object keeps a raw pointer to its Transform, and the tree walks here depend on it.
    if (dynamic_cast<Transform*>(c)) {
        Log::error("a Transform cannot be destroyed; destroy its GameObject");
        return;
    }
    c->destroyPending_ = true;
    pendingComponentDestroys_.push_back(Ref<Component>(c));
}

void World::destroyImmediate(GameObject* obj) {
    if (obj) destroyNow(obj);
}

// Order matters: onDisable down the tree, then onDestroy, then unlinking from the world's lists,
// then deletion. Hooks run only in the first two steps, and either may destroy `obj` itself, hence
// the checks on `alive`.
void World::destroyNow(GameObject* obj) {
    Ref<GameObject> alive(obj);
    if (obj->activeInHierarchy()) deliverDisable(*obj);
    if (!alive) return;
    // onDestroy down the tree, for components that woke.
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        for (auto* ch : g->transform().children())
            stack.push_back(&ch->gameObject());
    }
    // Weak references, since one object's onDestroy() may delete others gathered here.
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    for (auto& r : refs) {
        if (!r) continue;
        for (size_t i = 0; i < r->components_.size(); ++i) {
            Component& c = *r->components_[i];
            if (c.awoken_) {
                // Cleared before the hook, so a nested destroy of the same object does not deliver
                // onDestroy() again.
                c.awoken_ = false;
                c.onDestroy();
                if (!r) break;
            }
        }
    }
    if (!alive) return;
    // The tree may have changed in onDestroy: gather it again.
    all.clear();
    stack.assign(1, obj);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        for (auto* ch : g->transform().children())
            stack.push_back(&ch->gameObject());
    }
    // Must come before the deletes: routines are matched by object address, which a later object
    // could reuse.
    for (auto* g : all)
        killRoutinesOf(*g);
    // Takes the tree out of a surviving parent's child list before its memory goes.
    obj->transform().setParent(nullptr, true);
    for (auto* g : all) {
        for (auto& c : g->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) removeFromUpdates(*b);
            unindexComponent(*c);
        }
        // The slot is left empty so other objects keep their worldIndex_ and unloadScene can go on
        // walking by index.
        objects_[g->worldIndex_] = nullptr;
        ++objectHoles_;
    }
    // Children first, so no child outlives the parent's transform list.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        (*it)->transform_->children_.clear();
        (*it)->transform_->parent_ = nullptr;
        delete *it;
    }
}

void World::destroyComponentNow(Component* c) {
    GameObject& go = c->gameObject();
    Ref<Component> alive(c);
    if (c->live_) goDormantComponent(*c);
    // onDisable() may already have removed the component, so it is checked before each further
    // use.
    if (alive && c->awoken_) {
        c->awoken_ = false;
        c->onDestroy();
    }
    if (!alive) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        removeFromUpdates(*b);
        stopRoutinesOf(*b);
    }
    // Must precede the erase below, which frees the component.
    unindexComponent(*c);
    auto& list = go.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            break;
        }
}

void World::endOfFrame() {
    // Destroys may queue more destroys (onDestroy spawning, parents): loop.
    for (int guard = 0; guard < 64; ++guard) {
        bool any = false;
        // Hooks push onto the member queue while this batch runs, so the batch is moved to a
        // local; clear() then makes the moved-from vector definitely empty.
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) {
                destroyComponentNow(c);
                any = true;
            }
        const double now = context().time.time;
        std::vector<PendingDestroy> later;
        auto list = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& p : list) {
            if (!p.obj) continue;
            // With no delay, `at` equals the current time, so the object goes this frame.
            // Destroyed at 5.0 with a delay of 0.5, it is kept at 5.48 and goes at 5.51.
            if (p.at <= now + 1e-9) {
                destroyNow(p.obj.get());
                any = true;
            } else {
                later.push_back(p);
            }
        }
        // Entries not yet due do not set `any`, so they cannot keep the loop turning. Whatever is
        // still queued after 64 rounds waits for the next frame.
        for (auto& p : later)
            pendingDestroys_.push_back(p);
        if (!any) break;
    }
    compactRoutines();
    compactUpdates();
    // Drop empty slots now and then so the object list stays dense.
    if (objectHoles_ > 64 && objectHoles_ * 4 > objects_.size()) {
        objectHoles_ = 0;
        size_t w = 0;
        for (size_t r = 0; r < objects_.size(); ++r)
            if (GameObject* g = objects_[r]) {
                // Packing keeps creation order, which the searches rely on, and each object must
                // learn its new slot.
                g->worldIndex_ = w;
                objects_[w++] = g;
            }
        objects_.resize(w);
    }
}

void World::unloadScene(int sceneId) {
    // Walked by index with the size read again, because onDestroy() hooks may create objects and
    // grow the list. Only roots are tested; children go with their root, whatever scene id they
    // carry.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i];
        if (g && !g->persistent_ && g->sceneId_ == sceneId && !g->transform().parent())
            destroyNow(g);
    }
}

void World::dontDestroyOnLoad(GameObject& obj) {
    // Climbs to the root even when given a child, since unloadScene judges a tree by its root.
    GameObject* root = &obj.transform().root()->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->persistent_ = true;
        for (auto* ch : g->transform().children())
            stack.push_back(&ch->gameObject());
    }
}

// ---- instantiate -----------------------------------------------------------

GameObject* World::cloneTree(const GameObject& src, Transform* parent, Remap& remap,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
    // Builds the structure only and records old-to-new pairs; copyTree fills in the fields
    // afterwards. Flags are written directly, so no lifecycle transition is triggered.
    GameObject* go = createDormant(src.name_, parent, currentSceneId_);
    go->tag_ = src.tag_;
    go->layer_ = src.layer_;
    go->activeSelf_ = src.activeSelf_;
    Transform& t = go->transform();
    t.localPosition_ = src.transform().localPosition_;
    t.localRotation_ = src.transform().localRotation_;
    t.localScale_ = src.transform().localScale_;
    // The local values were written past the setters, so the transform is marked dirty by hand.
    t.markDirty();
    remap.map[&src] = go;
    remap.map[&src.transform()] = &t;
    for (auto& c : src.components_) {
        // createDormant has already given the copy its Transform.
        if (c.get() == src.transform_) continue;
        const TypeInfo* info = c->typeInfo();
        Component* copy = go->attachQuiet(info->create());
        copy->enabled_ = c->enabled_;
        remap.map[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* ch : src.transform().children())
        cloneTree(ch->gameObject(), &t, remap, pairs);
    return go;
}

// The copy is left dormant, so it can be placed before any hook runs.
GameObject* World::copyTree(const GameObject& original, Transform* parent) {
    Remap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Cloned without a parent even if one was given: createDormant marks only parentless objects
    // dormant, and the copy must stay asleep until activateDormant.
    GameObject* root = cloneTree(original, nullptr, remap, pairs);
    // Runs after the whole tree exists, because a field may refer to an object cloned later than
    // its holder; by now `remap` knows them all.
    for (auto& [s, d] : pairs)
        for (auto& f : s->typeInfo()->fields)
            f.copy(*s, *d, remap);
    if (parent) {
        root->sceneId_ = parent->gameObject().sceneId_;
        root->transform().setParent(parent, false);
        // Under a persistent parent the copy must become persistent too; createDormant does not
        // pass that on.
        if (parent->gameObject().persistent_) dontDestroyOnLoad(*root);
    }
    return root;
}

GameObject* World::instantiate(const GameObject& original, Transform* parent) {
    GameObject* root = copyTree(original, parent);
    activateDormant(*root);
    return root;
}

GameObject* World::instantiate(const GameObject& original, const Vec3& position,
                               const Quat& rotation, Transform* parent) {
    GameObject* root = copyTree(original, parent);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    activateDormant(*root);
    return root;
}

// ---- searches --------------------------------------------------------------

GameObject* World::find(std::string_view name) const {
    if (!name.empty() && (name.front() == '/' || name.find('/') != std::string_view::npos)) {
        GameObject* g = findPath(name);
        // findPath accepts inactive objects, so activity is checked here.
        return g && g->activeInHierarchy() ? g : nullptr;
    }
    for (auto* g : objects_)
        if (g && g->name_ == name && g->activeInHierarchy()) return g;
    return nullptr;
}

GameObject* World::findIncludingInactive(std::string_view name) const {
    for (auto* g : objects_)
        if (g && g->name_ == name && !g->dormant()) return g;
    return nullptr;
}

GameObject* World::findPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/A/B/C" the leading slash is gone, `first` is "A" and "B/C" is looked up below that
    // root. If several roots are named A, each is tried until one contains the rest.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto* g : objects_) {
        if (!g || g->transform().parent() || g->dormant_ || g->name_ != first) continue;
        if (slash == std::string_view::npos) return g;
        if (Transform* t = g->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (auto* g : objects_)
        if (g && g->tag_ == tag && g->activeInHierarchy()) return g;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* g : objects_)
        if (g && g->tag_ == tag && g->activeInHierarchy()) out.push_back(g);
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto* g : objects_)
        if (g && !g->transform().parent() && !g->dormant_) out.push_back(g);
    return out;
}

// ---- routines --------------------------------------------------------------

RoutineHandle World::startRoutine(Behaviour& owner, Routine routine) {
    // Ids count up from 1, so 0 can signal that nothing was started.
    if (!routine.valid()) return 0;
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = nextRoutineId_++;
    rec->owner = Ref<Behaviour>(&owner);
    rec->ownerObject = &owner.gameObject();
    rec->root = routine.release();
    // The promise reports what the routine waits for straight into the record, so this must be set
    // before the first resume.
    rec->root.promise().wait = &rec->wait;
    rec->wait.leaf = rec->root;
    RoutineRecord* r = rec.get();
    routines_.push_back(std::move(rec));
    ++routineDepth_;
    // Runs at once up to its first suspension. The raised depth stops compactRoutines from freeing
    // frames meanwhile, and `r` stays valid even if the routine starts others and routines_
    // reallocates.
    r->root.resume();
    --routineDepth_;
    if (r->wait.kind == RoutineWait::Kind::Done) r->dead = true;
    return r->id;
}

// Only marks, because a routine may stop itself and a coroutine frame must not be destroyed while
// it is running. An unknown id has no effect.
void World::stopRoutine(RoutineHandle id) {
    for (auto& r : routines_)
        if (r->id == id) r->dead = true;
}

void World::stopRoutinesOf(const Behaviour& owner) {
    // Also sweeps up routines whose owner no longer exists.
    for (auto& r : routines_)
        if (r->owner.get() == &owner || !r->owner) r->dead = true;
}

void World::killRoutinesOf(const GameObject& go) {
    for (auto& r : routines_)
        if (r->ownerObject == &go) r->dead = true;
}

size_t World::routineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r->dead) ++n;
    return n;
}

void World::compactRoutines() {
    // Some routine is still on the call stack; the outermost resumeLoop or endOfFrame compacts
    // later.
    if (routineDepth_ > 0) return;
    size_t w = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->dead) {
            if (routines_[i]->root) routines_[i]->root.destroy();
            routines_[i]->root = nullptr;
        } else {
            // Until a dead record has been passed, w equals i and the unique_ptr is moved onto
            // itself, which keeps its pointer.
            routines_[w++] = std::move(routines_[i]);
        }
    }
    routines_.resize(w);
}

bool World::shouldResume(const RoutineRecord& r, bool physics) const {
    if (r.dead) return false;
    const auto& t = context().time;
    const RoutineWait& w = r.wait;
    switch (w.kind) {
    case RoutineWait::Kind::PhysicsStep:
        // Strictly greater: the routine waits for a step beyond the recorded one. Frame waits work
        // alike: recorded at frame 7, it resumes at 8.
        return physics && t.physicsSteps > w.step;
    case RoutineWait::Kind::Seconds:
        // The tolerance absorbs rounding: a wait until 2.0 ends at 1.9999995 instead of costing
        // another frame.
        return !physics && t.time + 1e-6 >= w.until;
    case RoutineWait::Kind::Frame:
        return !physics && t.frameCount > w.frame;
    case RoutineWait::Kind::Operation:
        // A missing operation counts as finished, so the routine does not wait forever.
        return !physics && (!w.op || w.op->isDone());
    // The state resumeLoop sets just before resuming, so a nested pass does not resume a routine
    // that is already running.
    case RoutineWait::Kind::None:
        return false;
    case RoutineWait::Kind::Done:
        return false;
    }
    return false;
}

void World::resumeLoop(bool physics) {
    // Routines started during the pass are left for a later one; startRoutine has already run them
    // to their first wait.
    const size_t n = routines_.size();
    ++routineDepth_;
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord* r = routines_[i].get();
        if (!shouldResume(*r, physics)) continue;
        auto leaf = r->wait.leaf;
        // The old wait is cleared before resuming, since the routine writes its next wait into the
        // same record; clearing afterwards would wipe it out.
        r->wait.kind = RoutineWait::Kind::None;
        r->wait.op.reset();
        leaf.resume();
        if (r->wait.kind == RoutineWait::Kind::Done) r->dead = true;
    }
    // Lowered before compacting, otherwise compactRoutines would return without freeing anything.
    --routineDepth_;
    compactRoutines();
}

void World::resumeRoutines() {
    resumeLoop(false);
}
void World::resumePhysicsRoutines() {
    resumeLoop(true);
}

// ---- facade ----------------------------------------------------------------

World& world() {
    // The engine context must hold a world by now: the free functions below all go through this
    // dereference.
    return *context().world;
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
    return world().instantiate(original, parent);
}
GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    return world().instantiate(original, position, rotation, parent);
}
void destroy(GameObject* obj, float delaySeconds) {
    world().destroy(obj, delaySeconds);
}
void destroy(Component* c) {
    world().destroy(c);
}

} // namespace ls
