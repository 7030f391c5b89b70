// The modules of a run, as factories the composition lists add (see
// register_engine.h). Lower order runs first within a frame phase.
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

} // namespace ls
