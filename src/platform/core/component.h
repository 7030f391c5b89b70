// Component: a piece of data or behaviour attached to a GameObject.
// Engine components (renderers, bodies, colliders) get the lifecycle hooks only;
// Behaviour adds the per-frame, physics, contact and pointer hooks.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/object.h"

namespace ls {

class GameObject;
class Transform;
struct TypeInfo;
template <class T> class Reflector;
template <class T> const TypeInfo& describeComponent(const char* name);

class Component : public Object {
public:
    ~Component() override = default;

    // Components come from slabs of their own size, so a crowd's animators
    // or behaviours lie together (see slab_allocator.h).
    static void* operator new(size_t bytes);
    static void operator delete(void* p);

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Reflection: the registered type of this component (never null for
    // components made by the engine's factories).
    virtual const TypeInfo* typeInfo() const = 0;
    const std::string& typeName() const;

    template <class T> T* getComponent() const;

    // Lifecycle hooks. awake runs once, on creation or on the first
    // activation of an object created inactive; onEnable / onDisable follow
    // the component's effective state; onDestroy runs once, only after awake.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr; // the object's, kept here: read every frame
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;   // onEnable delivered and onDisable not yet
    size_t typeSlot_ = 0; // place in the world's by-type list
    bool destroyPending_ = false;
};

} // namespace ls

// In the class body: declares the component's type information.
#define LS_COMPONENT(T)                                                                            \
public:                                                                                            \
    static const ::ls::TypeInfo& staticType();                                                     \
    const ::ls::TypeInfo* typeInfo() const override {                                              \
        return &staticType();                                                                      \
    }                                                                                              \
    friend const ::ls::TypeInfo& ::ls::describeComponent<T>(const char*);
