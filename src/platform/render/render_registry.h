// The live (enabled, on an active object) components of one kind, kept in a
// flat list so the renderer does not search the scene each frame. A
// component joins in onEnable and leaves in onDisable or its destructor.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ls {

template <class T> class RenderRegistry {
public:
    static const std::vector<T*>& all() { return state().list; }
    static void add(T* c) {
        State& s = state();
        if (!s.where.emplace(c, s.list.size()).second) return; // already in
        s.list.push_back(c);
    }
    static void remove(T* c) {
        State& s = state();
        auto it = s.where.find(c);
        if (it == s.where.end()) return;
        // Order does not matter: draws are sorted or batched.
        size_t at = it->second;
        s.where.erase(it);
        T* last = s.list.back();
        s.list.pop_back();
        if (last != c) {
            s.list[at] = last;
            s.where[last] = at;
        }
    }

private:
    // The list and each member's place in it: a crowd of thousands joins
    // and leaves without searching.
    struct State {
        std::vector<T*> list;
        std::unordered_map<const T*, size_t> where;
    };
    static State& state() {
        static State s;
        return s;
    }
};

} // namespace ls
