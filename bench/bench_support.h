// What the benchmarks share: an engine with nothing loaded, turns taken
// with a bare loop, and the table of our time over the raw library's.
#pragma once

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/register_game.h"
#include "platform/app/engine.h"
#include "platform/app/register_engine.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_module.h"

namespace ls::bench {

// The engine and the game composed as the game's main composes them: each
// benchmark's main calls it first.
inline void compose() {
    registerEngine();
    game::registerGame();
}

// Headless, keeping nothing, with no scene loaded.
inline EngineOptions headlessOptions() {
    EngineOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.noFirstScene = true;
    return o;
}

// A started engine with nothing in its world, or null with `error`.
inline std::unique_ptr<Engine> emptyEngine(std::string& error) {
    auto engine = std::make_unique<Engine>(headlessOptions());
    if (!engine->init(error)) return nullptr;
    return engine;
}

// A run of `o` in a 540×960 window, or null (logged) when there is no window.
inline std::unique_ptr<Engine> windowedEngine(EngineOptions o) {
    o.prefsPath = ":memory:";
    o.windowWidth = 540;
    o.windowHeight = 960;
    auto e = std::make_unique<Engine>(o);
    std::string error;
    if (!e->init(error) || !RenderModule::instance()) {
        Log::error("bench: no window: " + error);
        return nullptr;
    }
    return e;
}

// The run's scene loaded, one frame played and the run started, as the
// start button would start it (`Player` is the level's controller).
template <class Player>
std::unique_ptr<Engine> startedScene(const EngineOptions& o, float frameTime, std::string& err) {
    auto engine = std::make_unique<Engine>(o);
    if (!engine->init(err)) return nullptr;
    engine->frame(frameTime);
    if (auto* pc = world().findObjectOfType<Player>()) pc->GmRun = true;
    return engine;
}

// Bullet set up as a program of its own would: the baselines' world, with
// Bullet's default gravity.
struct BareBulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// Our run and the bare loop take turns of `turn` frames through `frames`,
// so both see the same machine even when its load changes; each one's time
// is added to its total.
struct TurnTimes {
    std::chrono::duration<double> ours{0}, bare{0};
};
template <class Ours, class Bare>
void inTurns(int frames, int turn, Ours&& ours, Bare&& bare, TurnTimes& times) {
    using Clock = std::chrono::steady_clock;
    for (int done = 0; done < frames; done += turn) {
        auto t0 = Clock::now();
        ours(turn);
        auto t1 = Clock::now();
        bare(turn);
        auto t2 = Clock::now();
        times.ours += t1 - t0;
        times.bare += t2 - t1;
    }
}

// What a benchmark run in turns reports: the mean of its iterations' ratios
// and each side's microseconds per step, under the names given.
inline void reportTurns(benchmark::State& state, double ratios, double oursSeconds,
                        double bareSeconds, int stepsPerIteration, const char* oursName,
                        const char* bareName) {
    const double iterations = static_cast<double>(state.iterations());
    const double steps = iterations * stepsPerIteration;
    state.counters["ratio"] = ratios / iterations;
    state.counters[oursName] = oursSeconds / steps * 1e6;
    state.counters[bareName] = bareSeconds / steps * 1e6;
}

// The usual console table, keeping each run's time by its first argument:
// ours (the benchmark named with `oursPrefix`) apart from the raw library's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string oursPrefix) : oursPrefix_(std::move(oursPrefix)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& r : runs) {
            std::string name = r.benchmark_name();
            int arg = std::stoi(name.substr(name.find('/') + 1));
            (name.rfind(oursPrefix_, 0) == 0 ? ours_ : alone_)[arg] = r.GetAdjustedRealTime();
        }
    }
    // Our time over the raw library's, for each argument both ran.
    std::map<int, double> ratios() const {
        std::map<int, double> out;
        for (auto& [arg, t] : ours_)
            if (auto it = alone_.find(arg); it != alone_.end()) out[arg] = t / it->second;
        return out;
    }

private:
    std::string oursPrefix_;
    std::map<int, double> ours_, alone_;
};

// Runs the benchmarks, then prints `heading` and one `row` per argument.
inline int runWithRatios(int argc, char** argv, const std::string& oursPrefix, const char* heading,
                         const std::function<void(int, double)>& row) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(oursPrefix);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%s\n", heading);
    for (auto& [arg, ratio] : reporter.ratios())
        row(arg, ratio);
    benchmark::Shutdown();
    return 0;
}

// Runs the benchmarks as BENCHMARK_MAIN would, then prints the goal their
// figures are measured against.
inline int runWithGoal(int argc, char** argv, const char* goal) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\ngoal: %s\n", goal);
    benchmark::Shutdown();
    return 0;
}

} // namespace ls::bench
