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
    // Inline: handles are read many times a frame per object.
    static Object* lookup(uint32_t slot, uint32_t generation) {
        if (slot == 0 || slot >= slots_.size()) return nullptr;
        const Slot& e = slots_[slot];
        return e.generation == generation ? e.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Slot 0 is never used, so a default handle {0, 0} is always empty.
    // Empty vectors are constant-initialised: safe before any constructor.
    inline static std::vector<Slot> slots_;
    inline static std::vector<uint32_t> freeSlots_;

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
