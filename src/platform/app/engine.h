// Engine: owns one run of the game (context, modules, input, preferences,
// scene loader) and drives the frame loop in the order written in world.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/engine_options.h"
#include "platform/core/asset_folders.h"
#include "platform/core/engine_context.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"

namespace ls {

class SceneLoader;
class ScriptSource;
class InputRecorder;
class PrefsStore;

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();

    // Opens the trace and preferences, builds the modules and loads the
    // first scene. False with `error` when the run cannot start.
    bool init(std::string& error);
    // Runs frames until a limit or a quit; returns the exit status.
    int run();
    // One turn of the run loop: false, with nothing run, once a limit or a
    // quit ends the run. finish() then closes it and gives the exit status.
    bool step();
    int finish();
    // One frame of `dt` seconds (unscaled).
    void frame(float dt);

    EngineContext& context() { return ctx_; }
    const EngineOptions& options() const { return options_; }
    SceneLoader& loader() { return *loader_; }
    InputState& input() { return input_; }
    template <class T> T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    // A frame-time source other than the fixed headless step (the window).
    void setClock(std::function<float()> clock) { clock_ = std::move(clock); }
    // Writes a PNG of what is shown (set by the renderer); false when none.
    std::function<bool(const std::string&)> screenshot;
    // Where a windowed run's frames go when a platform's list hands them to
    // someone else (a page gives each to the browser); unset, run() plays
    // them itself. A headless run always plays them itself.
    using FrameLoop = std::function<int(Engine&)>;
    static void setFrameLoop(FrameLoop loop);

private:
    bool resolveFirstScene(SceneInfo& out, std::string& error);
    // The scenes --scene takes by name, for a message.
    std::string sceneNames() const;
    EngineOptions options_;
    EngineContext ctx_;
    EngineContext* previous_ = nullptr;
    InputState input_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<SceneLoader> loader_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::unique_ptr<ScriptSource> script_;
    std::unique_ptr<InputRecorder> recorder_;
    std::function<float()> clock_;
    double fixedAccumulator_ = 0;
};

} // namespace ls
