#include "platform/app/engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/app/module_registry.h"
#include "platform/app/output_paths.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/input/input_recorder.h"
#include "platform/input/script_source.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/drawn_text_probe.h"

namespace ls {

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    previous_ = setContext(&ctx_);
    if (options_.assetRoot.empty()) options_.assetRoot = defaultAssetRoot();
    ctx_.assetRoot = options_.assetRoot;
    ctx_.headless = options_.headless;
    ctx_.input = &input_;
    ctx_.random.seed(options_.seed);
    input_.screenSize = {static_cast<float>(options_.windowWidth),
                         static_cast<float>(options_.windowHeight)};
}

Engine::~Engine() {
    EngineContext* current = setContext(&ctx_);
    // Scene objects go first: their components may still talk to modules.
    ctx_.world.reset();
    ctx_.modules.clear();
    script_.reset();
    recorder_.reset();
    modules_.clear();
    ctx_.prefs = nullptr;
    prefs_.reset();
    // Another engine made since stays current; an older one may be gone, so
    // nothing is restored when this one was current.
    setContext(current == &ctx_ ? nullptr : current);
}

bool Engine::resolveFirstScene(SceneInfo& out, std::string& error) {
    auto& sm = *ctx_.scenes;
    const std::string& s = options_.scene;
    if (s.empty()) {
        if (sm.buildList().empty()) {
            error = "no scenes in the build list";
            return false;
        }
        out = sm.buildList().front();
        return true;
    }
    bool numeric =
        !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (numeric) {
        // Too many digits for an index is out of range, not a wrapped number.
        long long i = s.size() > 9 ? -1 : std::atoll(s.c_str());
        const int count = sm.sceneCountInBuildSettings();
        if (count == 0) {
            error = "--scene " + s + ": no scenes in the build list";
            return false;
        }
        if (i < 0 || i >= count) {
            error =
                "--scene " + s + ": the build list has " + std::to_string(count) +
                (count == 1 ? " scene (0)" : " scenes (0 to " + std::to_string(count - 1) + ")");
            return false;
        }
        out = sm.buildList()[static_cast<size_t>(i)];
        return true;
    }
    sm.lookup(s, out);
    std::error_code ec;
    bool isName = s.find('/') == std::string::npos && !s.ends_with(".json");
    if (isName && out.buildIndex < 0 && !std::filesystem::is_regular_file(out.path, ec)) {
        error = "--scene " + s + ": no such scene; " + sceneNames();
        return false;
    }
    return true;
}

std::string Engine::sceneNames() const {
    std::string names;
    for (auto& b : ctx_.scenes->buildList())
        names += (names.empty() ? "" : ", ") + b.name;
    std::string text =
        names.empty() ? "no scenes in the build list" : "the build list has " + names;
    // Scenes outside the build list load by name too.
    std::vector<std::string> others;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(options_.assetRoot + "/scenes", ec)) {
        std::string name = e.path().stem().string();
        bool listed = false;
        for (auto& b : ctx_.scenes->buildList())
            listed = listed || b.name == name;
        if (e.path().extension() == ".json" && name != "build" && !listed) others.push_back(name);
    }
    std::sort(others.begin(), others.end());
    for (size_t i = 0; i < others.size(); ++i)
        text += (i ? ", " : "; others: ") + others[i];
    return text;
}

bool Engine::init(std::string& error) {
    setContext(&ctx_);
    // Before any file is opened for writing: a trace on the store would
    // truncate it before the store could refuse.
    if (!checkOutputs(options_, error)) return false;
    if (!options_.tracePath.empty() && !ctx_.trace.open(options_.tracePath)) {
        error = "cannot write the trace file " + options_.tracePath;
        return false;
    }
    if (options_.prefsPath == ":memory:") {
        prefs_ = makeMemoryPrefs();
    } else {
        std::string path = options_.prefsPath.empty() ? defaultPrefsPath() : options_.prefsPath;
        prefs_ = openSqlitePrefs(path, error);
        if (!prefs_) return false;
    }
    ctx_.prefs = prefs_.get();

    loader_ = std::make_unique<SceneLoader>(options_.assetRoot);
    std::vector<SceneInfo> build;
    if (!loader_->loadBuildList(build, error)) return false;
    ctx_.scenes->setBuildList(build);
    ctx_.scenes->setSource(loader_.get());

    if (!options_.scriptPath.empty()) {
        script_ = std::make_unique<ScriptSource>();
        if (!script_->load(options_.scriptPath, error)) return false;
        script_->screenshot = [this](const std::string& f) {
            std::string refused = outputRefusal(options_, "screenshot", f);
            if (!refused.empty()) Log::error(refused);
            return refused.empty() && screenshot && screenshot(f);
        };
        script_->drawn = [](const std::string& path) { DrawnTextProbe::request(path); };
        // A recorded script replays the run it came from: its seed wins, and
        // the values the run began with fill a store that keeps nothing (a
        // player's own store is never overwritten by a replay).
        if (script_->seed()) {
            options_.seed = *script_->seed();
            ctx_.random.seed(options_.seed);
        }
        if (!script_->prefs().empty()) {
            if (options_.prefsPath != ":memory:") {
                error = "script " + options_.scriptPath +
                        " holds the recorded run's preferences: replay it with --prefs :memory:";
                return false;
            }
            for (const PrefsEntry& e : script_->prefs()) {
                if (e.kind == PrefsEntry::Kind::Int) prefs_->setInt(e.key, e.i);
                if (e.kind == PrefsEntry::Kind::Float) prefs_->setFloat(e.key, e.f);
                if (e.kind == PrefsEntry::Kind::String) prefs_->setString(e.key, e.s);
            }
        }
    }
    // What the store holds before any module writes to it (the services
    // count runs as they start): the state a recording replays from.
    std::vector<PrefsEntry> storeAtStart;
    if (!options_.recordPath.empty()) storeAtStart = prefs_->entries();
    for (auto& e : ModuleRegistry::entries()) {
        auto m = e.factory(*this);
        if (!m) continue;
        modules_.push_back(std::move(m));
    }
    // The script feeds input before any module reads it.
    if (script_) ctx_.addModule(script_.get());
    for (auto& m : modules_)
        ctx_.addModule(m.get());
    // Last in the input phase: it writes what every source put in.
    if (!options_.recordPath.empty()) {
        recorder_ = std::make_unique<InputRecorder>();
        std::string args;
        auto arg = [&](const char* name, const std::string& v) {
            if (!v.empty()) args += std::string(" ") + name + " " + ScriptSource::quoteWord(v);
        };
        arg("--scene", options_.scene);
        arg("--settings", options_.settingsPath);
        arg("--ads", options_.adsPolicy);
        arg("--assets", options_.assetRoot == defaultAssetRoot() ? "" : options_.assetRoot);
        if (!recorder_->open(options_.recordPath, options_.seed, args, storeAtStart, error))
            return false;
        ctx_.addModule(recorder_.get());
    }
    if (ctx_.quitRequested) {
        error = "a module could not start";
        return false;
    }

    if (options_.noFirstScene) return true;
    SceneInfo first;
    if (!resolveFirstScene(first, error)) return false;
    if (!ctx_.scenes->loadNow(first)) {
        error = "the first scene could not be loaded";
        return false;
    }
    return true;
}

void Engine::frame(float dt) {
    setContext(&ctx_);
    TimeState& t = ctx_.time;
    t.unscaledDeltaTime = dt;
    t.deltaTime = t.paused ? 0 : dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    World& w = *ctx_.world;

    input_.beginFrame();
    ctx_.runModules(FramePhase::Input);
    ctx_.runModules(FramePhase::Ui);
    // Paused during input or UI: the rest of this frame already stands
    // still (its clock reading stays, so the pause is traced at it).
    if (t.paused) t.deltaTime = 0;

    // Paused, the game's hooks, physics and routines wait; engine UI, the
    // services, rendering and deferred destroys run on.
    if (!t.paused) {
        fixedAccumulator_ += std::min(t.deltaTime, t.maximumDeltaTime);
        while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
            fixedAccumulator_ -= t.fixedDeltaTime;
            t.inFixedStep = true;
            t.fixedTime += t.fixedDeltaTime;
            w.fixedUpdate();
            ctx_.runModules(FramePhase::PhysicsStep);
            ++t.physicsSteps;
            w.resumePhysicsRoutines();
            input_.endPhysicsStep();
            t.inFixedStep = false;
        }

        ctx_.runModules(FramePhase::PointerHooks);
        w.runStarts();
        w.update();
        w.resumeRoutines();
    }
    ctx_.runModules(FramePhase::Animate);
    if (!t.paused) w.lateUpdate();
    ctx_.runModules(FramePhase::Render);
    w.endOfFrame();
    ctx_.scenes->endOfFrame();
    ctx_.runModules(FramePhase::EndOfFrame);
    ++t.frameCount;
}

namespace {
Engine::FrameLoop& frameLoop() {
    static Engine::FrameLoop loop;
    return loop;
}
} // namespace

void Engine::setFrameLoop(FrameLoop loop) {
    frameLoop() = std::move(loop);
}

int Engine::run() {
    setContext(&ctx_);
    if (frameLoop() && !options_.headless) return frameLoop()(*this);
    while (step()) {
    }
    return finish();
}

bool Engine::step() {
    setContext(&ctx_);
    if (ctx_.quitRequested) return false;
    if (options_.frames >= 0 && static_cast<long long>(ctx_.time.frameCount) >= options_.frames)
        return false;
    // Frames at the frame time: a paused game's clock stands still, and
    // the run must still end.
    if (options_.seconds >= 0 && ctx_.time.unscaledTime + 1e-9 >= options_.seconds) return false;
    const float fixedDt = static_cast<float>(options_.dt);
    float dt = clock_ ? clock_() : fixedDt;
    if (script_)
        if (auto recorded = script_->nextFrameTime()) dt = *recorded;
    frame(dt);
    return true;
}

int Engine::finish() {
    setContext(&ctx_);
    // The replay stops where this run stopped, with its status.
    bool written = !recorder_ || recorder_->close(ctx_.exitCode);
    if (!options_.screenshotPath.empty()) {
        if (!screenshot)
            Log::error("--screenshot: nothing is drawn in this run (headless?)");
        else
            written &= screenshot(options_.screenshotPath);
    }
    ctx_.trace.emit("quit", {{"code", ctx_.exitCode}});
    // A run that played well but left an output it was asked for unwritten
    // does not pass as a success.
    if (ctx_.trace.failed()) written = false;
    return ctx_.exitCode == 0 && !written ? 1 : ctx_.exitCode;
}

} // namespace ls
