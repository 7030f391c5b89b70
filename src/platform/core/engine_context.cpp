/*
 * Holds the pointer to the current engine context and runs its modules phase by phase. A caller
 * installs a context with setContext before using context(), which asserts that there is one.
 * addModule and removeModule bump a change counter, and runModules rebuilds its per-phase lists
 * when that counter or the module count differs from the last build.
 */
#include "platform/core/engine_context.h"

#include <algorithm>
#include <cassert>

#include "platform/core/asset_folders.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace ls {
namespace {
EngineContext* currentContext = nullptr;
}

EngineContext::EngineContext()
    : world(std::make_unique<World>()), scenes(std::make_unique<SceneManager>()),
      generatedRoot(generatedAssetRoot()) {}

EngineContext::~EngineContext() {
    // The world's objects may reach the context while they go.
    EngineContext* prev = setContext(this);
    // reset() nulls the pointer before deleting, so context().world already reads null while the
    // world's objects go, but scenes still exists.
    world.reset();
    scenes.reset();
    setContext(prev == this ? nullptr : prev);
}

void EngineContext::runModules(FramePhase phase) {
    // The count catches a list emptied directly, which leaves the counter alone.
    if (listedChange_ != modulesChanged_ || listedCount_ != modules.size()) {
        listedChange_ = modulesChanged_;
        listedCount_ = modules.size();
        for (int p = 0; p < kFramePhaseCount; ++p) {
            byPhase_[p].clear();
            for (Module* m : modules)
                if (m->phases() & phaseBit(static_cast<FramePhase>(p))) byPhase_[p].push_back(m);
        }
    }
    const auto& list = byPhase_[static_cast<int>(phase)];
    // Indexed with the size reread, since run() may call removeModule and shrink this list.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->run(phase);
}

void EngineContext::removeModule(Module* m) {
    // From the phase lists too: one removed while a phase runs is not called.
    modules.erase(std::remove(modules.begin(), modules.end(), m), modules.end());
    ++modulesChanged_;
    for (auto& list : byPhase_)
        list.erase(std::remove(list.begin(), list.end(), m), list.end());
}

EngineContext& context() {
    assert(currentContext && "no engine context is current");
    return *currentContext;
}

bool hasContext() {
    return currentContext != nullptr;
}

EngineContext* setContext(EngineContext* ctx) {
    EngineContext* prev = currentContext;
    currentContext = ctx;
    return prev;
}

void quitApplication(int exitCode) {
    auto& c = context();
    c.quitRequested = true;
    c.exitCode = exitCode;
}

} // namespace ls
