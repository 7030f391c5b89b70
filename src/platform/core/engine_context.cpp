#include "platform/core/engine_context.h"

#include <algorithm>
#include <cassert>

#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace ls {
namespace {
EngineContext* currentContext = nullptr;
}

EngineContext::EngineContext()
    : world(std::make_unique<World>()), scenes(std::make_unique<SceneManager>()) {}

EngineContext::~EngineContext() {
    // The world's objects may reach the context while they go.
    EngineContext* prev = setContext(this);
    world.reset();
    scenes.reset();
    setContext(prev == this ? nullptr : prev);
}

void EngineContext::runModules(FramePhase phase) {
    for (size_t i = 0; i < modules.size(); ++i)
        modules[i]->run(phase);
}

void EngineContext::removeModule(Module* m) {
    modules.erase(std::remove(modules.begin(), modules.end(), m), modules.end());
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
