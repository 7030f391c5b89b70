/*
 * Holds factories sorted by order in a function-local static, so registration works whichever
 * file's static initialisers run first.
 */
#include "platform/app/module_registry.h"

#include <algorithm>
#include <vector>

namespace ls::ModuleRegistry {
namespace {
std::vector<Entry>& list() {
    static std::vector<Entry> l;
    return l;
}
} // namespace

void add(int order, const char* name, ModuleFactory factory) {
    auto& l = list();
    l.push_back({order, name, std::move(factory)});
    // The sort is stable, so equal orders keep their registration sequence.
    std::stable_sort(l.begin(), l.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

const std::vector<Entry>& entries() {
    return list();
}

} // namespace ls::ModuleRegistry
