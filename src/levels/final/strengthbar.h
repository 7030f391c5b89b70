// The strength bars of the final duel are fill images a fixed child path
// below each fighter (a world canvas over the head, its back, its fill).
#pragma once

#include <cstddef>

#include "platform/core/transform.h"
#include "platform/ui/image.h"

namespace game {

// The child path below the contestant and below the opponent.
inline constexpr int kContestantBarPath[] = {2, 0, 0};
inline constexpr int kOpponentBarPath[] = {1, 0, 0};

// The Image at `path` below `root`, or null when a step is missing.
template <size_t N> ls::Image* strengthBar(const ls::Transform& root, const int (&path)[N]) {
    const ls::Transform* t = &root;
    for (int i : path) {
        if (i >= t->childCount()) return nullptr;
        t = t->child(i);
    }
    return t->gameObject().getComponent<ls::Image>();
}

// Lowers (or, with a negative amount, raises) a bar; the image clamps.
inline void lowerBar(ls::Image* bar, float amount) {
    if (bar) bar->setFillAmount(bar->fillAmount() - amount);
}

} // namespace game
