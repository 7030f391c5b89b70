// World: every live GameObject, the behaviour lists of the frame, deferred
// destruction and the routine scheduler.
//
// Frame (driven by app/Engine): input, UI, physics steps (fixedUpdate, world
// step, contacts, physics-step routines), pointer hooks, start then update,
// routines, tweens and animators, lateUpdate, render, end of frame (deferred
// destroys, then a pending scene activation).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/holed_list.h"
#include "platform/core/routine.h"

namespace ls {

struct Remap;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active object in the current scene (its components get awake and
    // onEnable as they are added).
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // A new object that stays dormant (no hooks) until activateDormant: used
    // by scene loading and for templates.
    GameObject* createDormant(std::string name, Transform* parent, int sceneId);
    // Wakes a dormant root: awake and onEnable down its active hierarchy.
    void activateDormant(GameObject& root);
    // Wakes a scene's roots together: all of them leave dormancy before the
    // first awake, so a component looking up a scene object when it wakes
    // finds it whichever root it sits under.
    void activateDormant(const std::vector<GameObject*>& roots);

    // Deep copy of a tree with its components; references inside the tree
    // point to the copy. The copy is not dormant.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // Destroyed at the end of this frame, or `delaySeconds` of game time later.
    void destroy(GameObject* obj, float delaySeconds = 0);
    void destroy(Component* c);
    // At once: only outside the frame's iteration (tests, teardown).
    void destroyImmediate(GameObject* obj);

    void dontDestroyOnLoad(GameObject& obj);

    // Searches. Active objects only, unless the name says otherwise; in
    // creation order.
    GameObject* find(std::string_view name) const;
    // "/A/B/C" or "A/B/C": a path from a scene root, inactive objects included.
    GameObject* findPath(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* findIncludingInactive(std::string_view name) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (auto& [type, list] : byType_) {
            if (!dynamic_cast<T*>(list.first())) continue;
            for (Component* c : list.items())
                if (inPlay(c, includeInactive)) return static_cast<T*>(dynamic_cast<T*>(c));
        }
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& [type, list] : byType_) {
            if (!dynamic_cast<T*>(list.first())) continue;
            for (Component* c : list.items())
                if (inPlay(c, includeInactive)) out.push_back(dynamic_cast<T*>(c));
        }
        return out;
    }
    // The first T on an active object, in creation order, for which `pred`
    // holds. T is final, so its own list holds them all and no other type is
    // searched: for types asked for several times a frame.
    template <class T, class Pred> T* findOfFinalType(Pred&& pred) const {
        static_assert(std::is_final_v<T>, "a subtype's members would be missed");
        for (Component* c : exactTypeList(T::staticType()))
            if (inPlay(c, false) && pred(*static_cast<T*>(c))) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T> T* findOfFinalType() const {
        return findOfFinalType<T>([](const T&) { return true; });
    }
    // Root objects (no parent), in creation order.
    std::vector<GameObject*> roots() const;
    // Rises whenever a component joins or leaves any object, so a system
    // caching what objects hold can skip rechecking while it stands still.
    uint64_t componentEpoch() const { return componentEpoch_; }
    const std::vector<GameObject*>& objects() const { return objects_; }

    // Scenes: objects carry the id of the scene that made them.
    int currentSceneId() const { return currentSceneId_; }
    int newSceneId() { return ++lastSceneId_; }
    void setCurrentSceneId(int id) { currentSceneId_ = id; }
    // Destroys every object of the given scene now (persistent ones stay).
    void unloadScene(int sceneId);

    // Frame phases.
    void fixedUpdate();
    void runStarts();
    void update();
    void lateUpdate();
    void resumeRoutines();
    void resumePhysicsRoutines();
    void endOfFrame();

    // Routines (see routine.h).
    RoutineHandle startRoutine(Behaviour& owner, Routine routine);
    void stopRoutine(RoutineHandle id);
    void stopRoutinesOf(const Behaviour& owner);
    size_t routineCount() const;

    // Internal: lifecycle transitions, called by GameObject and Component.
    void indexComponent(Component& c);
    void unindexComponent(Component& c);
    void onAttached(Component& c);
    void activeChanged(GameObject& go, bool wasActive);
    void enabledChanged(Component& c);

private:
    struct RoutineRecord;
    void deliverEnable(GameObject& go);
    void deliverDisable(GameObject& go);
    void goLive(Component& c);
    void goDormantComponent(Component& c);
    void addToUpdates(Behaviour& b);
    void removeFromUpdates(Behaviour& b);
    void compactUpdates();
    void destroyNow(GameObject* obj);
    void destroyComponentNow(Component* c);
    void killRoutinesOf(const GameObject& go);
    void compactRoutines();
    bool shouldResume(const RoutineRecord& r, bool physics) const;
    void resumeLoop(bool physics);
    GameObject* copyTree(const GameObject& original, Transform* parent);
    GameObject* cloneTree(const GameObject& src, Transform* parent, Remap& remap,
                          std::vector<std::pair<const Component*, Component*>>& pairs);

    std::vector<GameObject*> objects_; // owned; null entries are compacted away
    size_t objectHoles_ = 0;
    uint64_t componentEpoch_ = 0;
    // Live components by exact type, in creation order: searches by type
    // look at the lists of matching types only.
    // Components of one type in creation order: mass destroys stay linear.
    using TypeList = HoledList<Component, &Component::typeSlot_>;
    std::unordered_map<const TypeInfo*, TypeList> byType_;
    // Members of exactly `t`, with null for holes.
    const std::vector<Component*>& exactTypeList(const TypeInfo& t) const;
    // Live, on an object of the running scenes, and active unless asked.
    static bool inPlay(const Component* c, bool includeInactive) {
        return c && !c->gameObject().dormant() &&
               (includeInactive || c->gameObject().activeInHierarchy());
    }
    // Started, live behaviours that override fixedUpdate, update, lateUpdate;
    // null = removed, compacted after each pass.
    std::vector<Behaviour*> lists_[3];
    bool listHoles_[3] = {false, false, false};
    void runList(int which, void (Behaviour::*hook)());
    std::vector<Ref<Behaviour>> startQueue_;
    struct PendingDestroy {
        Ref<GameObject> obj;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    RoutineHandle nextRoutineId_ = 1;
    int routineDepth_ = 0;
    int currentSceneId_ = 1;
    int lastSceneId_ = 1;
};

// The running engine's world.
World& world();

// Convenience: the Unity-style static helpers on the running world.
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
void destroy(GameObject* obj, float delaySeconds = 0);
void destroy(Component* c);

} // namespace ls
