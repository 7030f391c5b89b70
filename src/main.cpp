// laststanding: the game, windowed or headless, and the scene checker.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include <csignal>

#include <CLI/CLI.hpp>

#include "core/FirstTimeHints.h"
#include "core/register_game.h"
#include "platform/animation/animator_controller.h"
#include "platform/app/engine.h"
#include "platform/app/register_engine.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/register_web.h"
#endif
#include "platform/assets/scene_loader.h"
#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/input/script_source.h"
#include "platform/render/material.h"

namespace {

// Collects problems instead of stopping at the first: each goes to stderr as it is found and adds
// to one count, and the summary goes to stdout. Only a build list that fails to load ends the
// check early, as there is then nothing to walk. Returns 0 when the count is zero, else 1, which
// main passes on as the exit status.
int checkScenes(const std::string& assetRoot) {
    ls::EngineContext ctx;
    // The local context is the current one while the checks run. Both returns below put the
    // previous one back, because ctx dies with this function and must not stay installed.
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
    // An empty list counts as a problem, so that a check which looked at no scene does not exit
    // with 0.
    if (build.empty()) {
        std::fprintf(stderr, "error: scenes/build.json: the build list is empty\n");
        ++problems;
    }
    for (auto& s : build) {
        std::error_code ec;
        // With an error_code a failed lookup gives false instead of an exception. The entry is
        // reported and skipped, and the rest of the list is still checked.
        if (!std::filesystem::is_regular_file(s.path, ec)) {
            std::fprintf(stderr, "error: scenes/build.json: scenes[%d]: %s does not exist\n",
                         s.buildIndex, ls::Log::printable(s.path).c_str());
            ++problems;
            continue;
        }
        // Each returned line is one problem, so a single scene can add several to the count.
        for (auto& line : loader.check(s, *ctx.world)) {
            std::fprintf(stderr, "error: %s\n", ls::Log::printable(line).c_str());
            ++problems;
        }
    }
    // Controllers are checked file by file: a scene names them only by name.
    std::error_code ec;
    // If the animations folder cannot be opened, the iterator starts at its end and the list stays
    // empty: the summary then says 0 controllers.
    std::vector<std::filesystem::path> controllers;
    for (auto& e : std::filesystem::directory_iterator(assetRoot + "/animations", ec))
        if (e.path().extension() == ".json") controllers.push_back(e.path());
    // Directory order is unspecified; sorted, the report comes out in the same order on every run.
    std::sort(controllers.begin(), controllers.end());
    for (auto& c : controllers)
        for (auto& line :
             ls::AnimatorController::check(c.string(), "animations/" + c.filename().string())) {
            std::fprintf(stderr, "error: %s\n", ls::Log::printable(line).c_str());
            ++problems;
        }
    // The first-time hints are level design too.
    std::string hints = assetRoot + "/" + game::FirstTimeHints::kFile;
    // The hints file is optional. When it is there, only the errors it collects matter here, not
    // what was loaded.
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
    // The first figure is the length of the build list, so it includes entries whose file was
    // missing.
    std::printf("%zu scenes and %zu animation controllers checked, %d problem%s\n", build.size(),
                controllers.size(), problems, problems == 1 ? "" : "s");
    ls::setContext(prev);
    // The count itself is no exit status: POSIX keeps only its low 8 bits, so 256 problems would
    // read as 0.
    return problems ? 1 : 0;
}

// Bad options exit with this status, whatever the parser's own code.
constexpr int kBadOptionExit = 2;

// A whole number from lo to hi: digits only, so "-1", "" and "2^64" are
// refused instead of wrapping around.
CLI::Validator wholeNumber(uint64_t lo, uint64_t hi) {
    // CLI11 takes a returned string as the error message and an empty one as acceptance. The
    // limits are captured by value because the validator is used after this function has returned.
    return CLI::Validator(
        [lo, hi](std::string& v) -> std::string {
            const std::string range = " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
                return "'" + v + "' is not a whole number" + range;
            // strtoull reports overflow through errno and leaves it alone on success, so an old
            // ERANGE would refuse a good number. The errno test matters most when hi is
            // UINT64_MAX: 18446744073709551616 comes back clamped to that maximum, which n > hi
            // cannot catch.
            errno = 0;
            unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
            if (errno == ERANGE || n < lo || n > hi) return v + " is out of range" + range;
            return {};
        },
        std::to_string(lo) + " TO " + std::to_string(hi));
}

// A finite number from lo to hi. NaN passes a range check (every comparison
// with it is false): it and infinities are refused by name.
CLI::Validator decimal(double lo, double hi) {
    // %g keeps the limits short in messages and help: 1e9 prints as 1e+09 and 0.0001 as 0.0001,
    // where std::to_string would pad with zeros or round.
    auto say = [](double d) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", d);
        return std::string(buf);
    };
    return CLI::Validator(
        [lo, hi, say](std::string& v) -> std::string {
            double d = 0;
            try {
                // stod throws both for text with no number in it and for a value too large for a
                // double, so 1e999 ends in the catch, while the words "inf" and "nan" parse and
                // reach the finite test.
                d = std::stod(v);
            } catch (...) {
                return "not a number: '" + v + "'";
            }
            if (!std::isfinite(d)) return "not a finite number: " + v;
            if (d < lo || d > hi)
                return v + " is out of range (" + say(lo) + " to " + say(hi) + ")";
            return {};
        },
        say(lo) + " TO " + say(hi));
}

} // namespace

// Registers the component types, parses the command line into the engine's options, fills what was
// left open from a recording and the defaults, then either checks the scenes or runs the engine.
// Registration comes before that split, so both paths work with the same set of types.
int main(int argc, char** argv) {
    // What this program is made of: the engine's modules and components, the
    // browser's platform pieces in the browser build, then the game's.
    ls::registerEngine();
#ifdef __EMSCRIPTEN__
    ls::registerWeb();
#endif
    game::registerGame();

    CLI::App app{"Last Standing: survive every challenge."};
    ls::EngineOptions o;
    std::string window;
    bool check = false, verbose = false;
    app.set_version_flag("--version", "laststanding " LS_VERSION);
    app.add_option("--scene", o.scene,
                   "Scene to start: build index, scene name or scene file path");
    app.add_flag("--headless", o.headless, "Run without a window, sound device or display");
    // A billion frames or seconds is a run nobody waits for: a typo.
    app.add_option("--frames", o.frames, "Stop after N frames")->check(wholeNumber(0, 1000000000));
    app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
        ->check(decimal(0, 1e9));
    app.add_option("--dt", o.dt, "Headless frame time in seconds")->check(decimal(0.0001, 1.0));
    app.add_option("--seed", o.seed, "Seed of the random generator")
        ->check(wholeNumber(0, UINT64_MAX));
    app.add_option("--prefs", o.prefsPath, "Preference file (:memory: keeps nothing)");
    app.add_option("--settings", o.settingsPath, "Settings file (JSON)");
    app.add_option("--trace", o.tracePath, "Write a JSON-lines trace of the run to FILE");
    app.add_option("--script", o.scriptPath,
                   "Drive input from a script file; a recording brings the options it was made "
                   "with (--scene, --settings, --ads, --assets, --prefs), which the command line "
                   "overrides");
    app.add_option("--record", o.recordPath,
                   "Write this run's input, seed and frame times as a script to FILE");
    // The option is kept in a variable so that --rounds and --bot-pace can name it as needed:
    // either of them without --autoplay is a parse error.
    auto* autoplay = app.add_option("--autoplay", o.autoplay,
                                    "Let a bot play: from the menu, one round of every challenge "
                                    "(then a one-line summary); on a challenge, that challenge")
                         ->check(CLI::IsMember({"win", "lose"}));
    app.add_option("--rounds", o.rounds, "Rounds --autoplay plays from the menu (default 1)")
        ->check(wholeNumber(1, 1000))
        ->needs(autoplay);
    app.add_option("--bot-pace", o.botPace,
                   "Pace of the --autoplay bot: human reacts in 250 ms and taps at most 5 times a "
                   "second (default: the bot's own pace)")
        ->check(CLI::IsMember({"human"}))
        ->needs(autoplay);
    app.add_option("--screenshot", o.screenshotPath, "Write a PNG of the last frame to FILE");
    // Shared by the help text, the range test and the error message, so the three cannot disagree.
    constexpr int kSmallest = 64, kLargest = 16384; // window sides
    // Taken as text here; the two sides are split out and range-checked after the parse.
    app.add_option("--window", window,
                   "Window size WxH, each from " + std::to_string(kSmallest) + " to " +
                       std::to_string(kLargest) + " (default 540x960)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    app.add_flag("--mute", o.mute, "No sound");
    app.add_flag("--frame-stats", o.frameStats,
                 "Write frame rate, frame times, draw calls, triangles and objects to the trace "
                 "once a second (F3 shows them)");
    app.add_flag("--layout-check", o.layoutCheck,
                 "Write to the trace every text that overflows its rectangle and every two texts "
                 "or controls drawn over each other or over the player");
    app.add_flag("--gles", o.gles, "Render with OpenGL ES 3.0, as phones do");
    app.add_option("--ads", o.adsPolicy, "Simulated ads: finish, skip, fail or unfilled")
        ->check(CLI::IsMember({"finish", "skip", "fail", "unfilled"}));
    app.add_option("--assets", o.assetRoot,
                   "Asset folder (default: ../share/laststanding beside the binary, else the "
                   "sources' assets)");
    app.add_flag("--check-scenes", check, "Validate every scene of the build list and exit");
    app.add_flag("--verbose", verbose,
                 "Debug lines on the console too (the trace always has them)");
    app.footer("Exit status: 0 the run ended normally; 1 it could not start or failed (a file, "
               "the store, a scene, the display); 2 a bad option; 3 a script's `until` timed "
               "out; 4 a script's line or path is wrong; a script's `quit CODE` gives CODE.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive as a ParseError, with code 0: exit prints their text
        // and the run ends normally. Any other code, whichever rule was broken, becomes
        // kBadOptionExit.
        int code = app.exit(e);
        return code == 0 ? 0 : kBadOptionExit;
    }
    ls::Log::setVerbose(verbose);
    if (!window.empty()) {
        std::smatch m;
        // regex_match needs the whole text to fit, so 540x960 passes and 540x960px does not. Five
        // digits a side at most keep stoi within an int: 99999 is the largest value it can meet.
        bool ok = std::regex_match(window, m, std::regex(R"((\d{1,5})x(\d{1,5}))"));
        if (ok) {
            o.windowWidth = std::stoi(m[1]);
            o.windowHeight = std::stoi(m[2]);
            // The smaller side against the floor and the larger against the ceiling cover both
            // sides at once: 64x16384 passes, 63x960 fails the first test and 540x16385 the
            // second.
            ok = std::min(o.windowWidth, o.windowHeight) >= kSmallest &&
                 std::max(o.windowWidth, o.windowHeight) <= kLargest;
        }
        if (!ok) {
            std::fprintf(stderr,
                         "error: --window %s: expected WxH, such as 540x960, each from %d to %d\n",
                         ls::Log::printable(window).c_str(), kSmallest, kLargest);
            return kBadOptionExit;
        }
    }
    // A recording replays with the options it was made with, unless the
    // command line says otherwise.
    if (!o.scriptPath.empty()) {
        // The options a recording may set, each with the field it fills. A recorded name outside
        // this table is ignored.
        const std::pair<const char*, std::string*> taken[] = {{"--scene", &o.scene},
                                                              {"--settings", &o.settingsPath},
                                                              {"--ads", &o.adsPolicy},
                                                              {"--assets", &o.assetRoot},
                                                              {"--prefs", &o.prefsPath}};
        // count is 0 only for an option not given on the command line, so a recorded --scene fills
        // o.scene unless the user named a scene too. The parse must be over by now for the counts
        // to mean anything.
        for (auto& [name, value] : ls::ScriptSource::recordedOptions(o.scriptPath))
            for (auto& [option, field] : taken)
                if (name == option && app.count(option) == 0) *field = value;
    }
    // The asset folder is the command line's, else the recording's, else this default. It has to
    // be settled here, since both the scene check and the engine use it.
    if (o.assetRoot.empty()) o.assetRoot = ls::defaultAssetRoot();
    // Leaves before an Engine is constructed, so the check does not start the game.
    if (check) return checkScenes(o.assetRoot);
    // Past a file size limit a write then fails and is reported, instead of
    // the signal ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);

    ls::Engine engine(o);
    std::string error;
    // A failed init leaves its reason in error and the program ends with 1, before run is ever
    // called.
    if (!engine.init(error)) {
        std::fprintf(stderr, "error: %s\n", ls::Log::printable(error).c_str());
        return 1;
    }
    // What run returns becomes the process's exit status, which is how the script codes listed in
    // the footer reach the shell.
    return engine.run();
}
