// GameObject: a named node of a scene, owning its Transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace ls {

class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active, and not a template or a scene
    // still being loaded.
    bool activeInHierarchy() const;
    void setActive(bool active);

    // "/Root/Child/Leaf": the object's path from the scene root.
    std::string path() const;

    // Components.
    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* addComponent(const TypeInfo& type);
    template <class T> T* getComponent() const {
        // Registered types first by their type record (no RTTI walk), then
        // base classes by dynamic_cast.
        if constexpr (requires { T::staticType(); }) {
            const TypeInfo* want = &T::staticType();
            for (auto& c : components_)
                if (c->typeInfo() == want) return static_cast<T*>(c.get());
            // Nothing derives from a final type: no base class to look for.
            if constexpr (std::is_final_v<T>) return nullptr;
        }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    Component* getComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return *world_; }
    // Kept across scene loads.
    bool persistent() const { return persistent_; }
    int sceneId() const { return sceneId_; }
    // A template (prefab held by a scene, or a scene still loading): never
    // active, gets no hooks, not found by searches.
    bool dormant() const;

    // Adds without lifecycle hooks: for building dormant trees (loading,
    // cloning) only; the hooks come when the tree wakes.
    Component* attachQuiet(std::unique_ptr<Component> c);

private:
    friend class World;
    GameObject(World& world, std::string name);
    void attach(std::unique_ptr<Component> c);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool dormant_ = false;
    bool destroyPending_ = false;
    int sceneId_ = 0;
    size_t worldIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = getComponent<T>()) return c;
    for (Transform* ch : transform_->children())
        if (auto* c = ch->gameObject().getComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto* c : getComponents<T>())
        out.push_back(c);
    for (Transform* ch : transform_->children())
        for (auto* c : ch->gameObject().getComponentsInChildren<T>(includeInactive))
            out.push_back(c);
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

} // namespace ls
