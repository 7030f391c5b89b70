// The running engine's shared state, reached by the static facades (Time,
// Random, Input, Prefs, SceneManager). One context is current at a time: the
// game's, or a test's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"

namespace ls {

class World;
class SceneManager;
struct InputState;
class PrefsStore;

struct EngineContext {
    EngineContext();
    ~EngineContext();
    TimeState time;
    RandomSource random;
    Trace trace;
    std::unique_ptr<World> world;
    std::unique_ptr<SceneManager> scenes;
    InputState* input = nullptr;
    PrefsStore* prefs = nullptr;
    std::vector<Module*> modules; // run in order within each phase; change through add/remove
    bool headless = true;
    bool quitRequested = false;
    int exitCode = 0;
    std::string assetRoot;
    // Where a file assetRoot lacks is looked for: the generated sound bank.
    std::string generatedRoot;

    void runModules(FramePhase phase);
    void addModule(Module* m) {
        modules.push_back(m);
        ++modulesChanged_;
    }
    void removeModule(Module* m);

private:
    // Per phase, the modules with work in it: a module with nothing to do in
    // a phase costs the frame no call. Rebuilt after a change (or the list
    // was emptied directly, as teardown does).
    std::vector<Module*> byPhase_[kFramePhaseCount];
    unsigned modulesChanged_ = 0, listedChange_ = ~0u;
    size_t listedCount_ = 0;
};

EngineContext& context();
bool hasContext();
// Makes `ctx` current; returns the previous one (may be null).
EngineContext* setContext(EngineContext* ctx);

// Ends the program after this frame with the given exit status.
void quitApplication(int exitCode = 0);

} // namespace ls
