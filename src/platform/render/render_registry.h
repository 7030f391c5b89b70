// The live (enabled, on an active object) components of one kind, kept in a
// flat list so the renderer does not search the scene each frame. A
// component joins in onEnable and leaves in onDisable or its destructor.
#pragma once

#include <algorithm>
#include <vector>

namespace ls {

template <class T> class RenderRegistry {
public:
    static const std::vector<T*>& all() { return list(); }
    static void add(T* c) {
        auto& l = list();
        if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
    }
    static void remove(T* c) {
        auto& l = list();
        auto it = std::find(l.begin(), l.end(), c);
        if (it == l.end()) return;
        *it = l.back(); // order does not matter: draws are sorted or batched
        l.pop_back();
    }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> l;
        return l;
    }
};

} // namespace ls
