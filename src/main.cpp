// laststanding: the game, windowed or headless, and the scene checker.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include <csignal>

#include <CLI/CLI.hpp>

#include "core/FirstTimeHints.h"
#include "platform/animation/animator_controller.h"
#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/render/material.h"

namespace {

int checkScenes(const std::string& assetRoot) {
    ls::EngineContext ctx;
    ls::EngineContext* prev = ls::setContext(&ctx);
    ctx.assetRoot = assetRoot;
    ls::SceneLoader loader(assetRoot);
    std::vector<ls::SceneInfo> build;
    std::string error;
    int problems = 0;
    if (!loader.loadBuildList(build, error)) {
        std::fprintf(stderr, "error: %s\n", ls::Log::printable(error).c_str());
        ls::setContext(prev);
        return 1;
    }
    if (build.empty()) {
        std::fprintf(stderr, "error: scenes/build.json: the build list is empty\n");
        ++problems;
    }
    for (auto& s : build) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(s.path, ec)) {
            std::fprintf(stderr, "error: scenes/build.json: scenes[%d]: %s does not exist\n",
                         s.buildIndex, ls::Log::printable(s.path).c_str());
            ++problems;
            continue;
        }
        for (auto& line : loader.check(s, *ctx.world)) {
            std::fprintf(stderr, "error: %s\n", ls::Log::printable(line).c_str());
            ++problems;
        }
    }
    // Controllers are checked file by file: a scene names them only by name.
    std::error_code ec;
    std::vector<std::filesystem::path> controllers;
    for (auto& e : std::filesystem::directory_iterator(assetRoot + "/animations", ec))
        if (e.path().extension() == ".json") controllers.push_back(e.path());
    std::sort(controllers.begin(), controllers.end());
    for (auto& c : controllers)
        for (auto& line :
             ls::AnimatorController::check(c.string(), "animations/" + c.filename().string())) {
            std::fprintf(stderr, "error: %s\n", ls::Log::printable(line).c_str());
            ++problems;
        }
    // The first-time hints are level design too.
    std::string hints = assetRoot + "/" + game::FirstTimeHints::kFile;
    if (std::filesystem::exists(hints, ec)) {
        std::vector<std::string> errors;
        game::FirstTimeHints::load(hints, errors);
        for (auto& line : errors) {
            std::fprintf(stderr, "error: %s\n", ls::Log::printable(line).c_str());
            ++problems;
        }
    }
    // No table: the scenes' names were not checked against anything.
    if (!ls::Materials::loadError().empty()) ++problems;
    std::printf("%zu scenes and %zu animation controllers checked, %d problem%s\n", build.size(),
                controllers.size(), problems, problems == 1 ? "" : "s");
    ls::setContext(prev);
    return problems ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Last Standing: survive every challenge."};
    ls::EngineOptions o;
    std::string window;
    bool check = false;
    app.add_option("--scene", o.scene,
                   "Scene to start: build index, scene name or scene file path");
    app.add_flag("--headless", o.headless, "Run without a window, sound device or display");
    // NaN passes a range check (every comparison with it is false): refuse
    // it, and infinities, by name.
    const CLI::Validator finite(
        [](std::string& v) {
            double d = 0;
            try {
                d = std::stod(v);
            } catch (...) {
                return std::string("not a number: ") + v;
            }
            return std::isfinite(d) ? std::string() : "not a finite number: " + v;
        },
        "FINITE");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
        ->check(finite & CLI::NonNegativeNumber);
    app.add_option("--dt", o.dt, "Headless frame time in seconds")
        ->check(finite & CLI::Range(0.0001, 1.0));
    app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--prefs", o.prefsPath, "Preference file (:memory: keeps nothing)");
    app.add_option("--settings", o.settingsPath, "Settings file (JSON)");
    app.add_option("--trace", o.tracePath, "Write a JSON-lines trace of the run to FILE");
    app.add_option("--script", o.scriptPath, "Drive input from a script file");
    app.add_option("--record", o.recordPath,
                   "Write this run's input, seed and frame times as a script to FILE");
    app.add_option("--autoplay", o.autoplay, "Let a bot play the challenge")
        ->check(CLI::IsMember({"win", "lose"}));
    app.add_option("--screenshot", o.screenshotPath, "Write a PNG of the last frame to FILE");
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    app.add_flag("--mute", o.mute, "No sound");
    app.add_flag("--frame-stats", o.frameStats,
                 "Write frame rate, frame times, draw calls, triangles and objects to the trace "
                 "once a second (F3 shows them)");
    app.add_flag("--gles", o.gles, "Render with OpenGL ES 3.0, as phones do");
    app.add_option("--ads", o.adsPolicy, "Simulated ads: finish, skip, fail or unfilled")
        ->check(CLI::IsMember({"finish", "skip", "fail", "unfilled"}));
    app.add_option("--assets", o.assetRoot, "Asset folder (default: the one the build knows)");
    app.add_flag("--check-scenes", check, "Validate every scene of the build list and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!window.empty()) {
        std::smatch m;
        if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "error: --window %s: expected WxH, such as 540x960\n",
                         window.c_str());
            return 2;
        }
        o.windowWidth = std::stoi(m[1]);
        o.windowHeight = std::stoi(m[2]);
    }
    if (o.assetRoot.empty()) o.assetRoot = ls::defaultAssetRoot();
    if (check) return checkScenes(o.assetRoot);
    // Past a file size limit a write then fails and is reported, instead of
    // the signal ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);

    ls::Engine engine(o);
    std::string error;
    if (!engine.init(error)) {
        std::fprintf(stderr, "error: %s\n", ls::Log::printable(error).c_str());
        return 1;
    }
    return engine.run();
}
