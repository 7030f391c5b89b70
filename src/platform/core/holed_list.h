// HoledList: pointers kept in insertion order, each member knowing its place
// (through `Slot`), so removal is constant time: it leaves a hole, and the
// holes are closed once they are half the list, or when the owner asks.
#pragma once

#include <cstddef>
#include <vector>

namespace ls {

template <class T, size_t T::*Slot> class HoledList {
public:
    // Holes read as null.
    const std::vector<T*>& items() const { return items_; }
    size_t holes() const { return holes_; }
    T* first() const {
        for (T* x : items_)
            if (x) return x;
        return nullptr;
    }

    void add(T* x) {
        x->*Slot = items_.size();
        items_.push_back(x);
    }
    // False when `x` is not in the list.
    bool remove(T* x) {
        size_t at = x->*Slot;
        if (at >= items_.size() || items_[at] != x) return false;
        items_[at] = nullptr;
        ++holes_;
        return true;
    }
    void compactIfSparse() {
        if (holes_ * 2 >= items_.size()) compact();
    }
    void compact() {
        size_t n = 0;
        for (T* x : items_)
            if (x) {
                x->*Slot = n;
                items_[n++] = x;
            }
        items_.resize(n);
        holes_ = 0;
    }

private:
    std::vector<T*> items_;
    size_t holes_ = 0;
};

} // namespace ls
