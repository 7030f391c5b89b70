// Modules register a factory here from their own file, so the app composes
// them without naming them. Lower order runs first within a frame phase.
#pragma once

#include <functional>
#include <memory>

#include "platform/app/engine_options.h"
#include "platform/core/module.h"

namespace ls {

class Engine;

using ModuleFactory = std::function<std::unique_ptr<Module>(Engine&)>;

namespace ModuleRegistry {
void add(int order, const char* name, ModuleFactory factory);
struct Entry {
    int order;
    const char* name;
    ModuleFactory factory;
};
const std::vector<Entry>& entries();
} // namespace ModuleRegistry

// Registers a module factory at static-initialisation time.
#define LS_REGISTER_MODULE(ORDER, NAME, FACTORY)                                                   \
    [[maybe_unused]] static const bool lsModule_##NAME =                                           \
        (::ls::ModuleRegistry::add(ORDER, #NAME, FACTORY), true);

} // namespace ls
