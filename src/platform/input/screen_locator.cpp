/*
 * Holds the locators in one list sorted by priority and asks them in turn until one returns a
 * position.
 */
#include "platform/input/screen_locator.h"

#include <algorithm>
#include <vector>

namespace ls::ScreenLocators {
namespace {
std::vector<std::pair<int, ScreenLocator>>& list() {
    static std::vector<std::pair<int, ScreenLocator>> l;
    return l;
}
} // namespace

void add(int priority, ScreenLocator locator) {
    auto& l = list();
    l.emplace_back(priority, std::move(locator));
    // The sort is stable, so locators of equal priority keep the order they were added in.
    std::stable_sort(l.begin(), l.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

std::optional<Vec2> locate(GameObject& obj) {
    for (auto& [p, f] : list())
        if (auto r = f(obj)) return r;
    return std::nullopt;
}

void clear() {
    list().clear();
}

} // namespace ls::ScreenLocators
