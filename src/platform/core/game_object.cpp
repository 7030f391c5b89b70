/*
 * Holds an object's components and works out its active state by walking up the transforms.
 * attachQuiet links and indexes a component; attach does the same and then notifies the world.
 * setActive likewise changes its own flag first and leaves the consequences to the world.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine_context.h"
#include "platform/core/reflect.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"

namespace ls {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go before the transform they may still read.
    while (components_.size() > 1)
        components_.pop_back();
    components_.clear();
}

bool GameObject::dormant() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject().dormant_) return true;
    return false;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (!g.activeSelf_ || g.dormant_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes, so the world can compare the old effective state with the
    // new.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (!dormant() && hasContext()) trace().emit("active", {{"path", path()}, {"value", active}});
    world_->activeChanged(*this, was);
}

std::string GameObject::path() const {
    std::string p;
    // Builds from the leaf up by prepending: "/Leaf", then "/Child/Leaf", then "/Root/Child/Leaf".
    for (const Transform* t = transform_; t; t = t->parent())
        p = "/" + t->gameObject().name_ + p;
    return p;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = attachQuiet(std::move(c));
    world_->onAttached(*raw);
}

Component* GameObject::attachQuiet(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    // The first component is the transform itself.
    c->transform_ = transform_ ? transform_ : static_cast<Transform*>(c.get());
    components_.push_back(std::move(c));
    // c is empty after the move, so the component is reached through the vector.
    world_->indexComponent(*components_.back());
    return components_.back().get();
}

Component* GameObject::addComponent(const TypeInfo& type) {
    auto c = type.create();
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    // An exact type match wins over a derived component, even one added earlier; the second loop
    // accepts those.
    for (auto& c : components_)
        if (c->typeInfo() == &type) return c.get();
    for (auto& c : components_)
        if (type.isInstance(c.get())) return c.get();
    return nullptr;
}

} // namespace ls
