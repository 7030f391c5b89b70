// Base of everything that lives in a scene (game objects and components), and
// the generation-checked handles that refer to them.
//
// A handle is {slot, generation}. Destroying an object bumps its slot's
// generation, so every handle to it reads empty from then on: "if it still
// exists" is `if (ref)`. Never keep a raw pointer to another object across frames.
#pragma once

#include <cstdint>
#include <vector>

namespace ls {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // The live object in a slot if its generation still matches, else null.
    static Object* lookup(uint32_t slot, uint32_t generation);

private:
    uint32_t slot_;
    uint32_t generation_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            slot_ = target->slot();
            generation_ = target->generation();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::lookup(slot_, generation_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace ls
