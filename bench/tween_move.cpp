// 10,000 concurrent move tweens advanced per frame, against the same work
// written by hand with GLM (lerp, out-quad ease, transform write).
// Reports ns per tween per frame for each and the ratio tween / raw (goal:
// at most 2.0).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/app/engine.h"
#include "platform/app/register_engine.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"

namespace {

// Both benchmarks move this many objects, and main divides by the same count to get the cost of
// one tween.
constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

std::unique_ptr<ls::Engine> makeEngine() {
    ls::EngineOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.noFirstScene = true;
    auto e = std::make_unique<ls::Engine>(o);
    std::string error;
    if (!e->init(error)) std::fprintf(stderr, "engine: %s\n", error.c_str());
    return e;
}

// The pointers do not own the transforms. Both benchmarks declare their engine first, so it is
// destroyed after this list.
std::vector<ls::Transform*> makeObjects() {
    std::vector<ls::Transform*> out;
    for (int i = 0; i < kTweens; ++i)
        out.push_back(&ls::world().createObject("T" + std::to_string(i))->transform());
    return out;
}

// Only advance is timed: the engine, the objects and the tweens are made before the loop. A
// duration of 1e6 s at 1/60 s per frame lasts 60 million frames, so the tweens stay under way
// while measured.
void BM_TweenMove(benchmark::State& state) {
    auto engine = makeEngine();
    auto objects = makeObjects();
    auto* tm = ls::TweenManager::instance();
    auto launch = [&] {
        // Targets form a grid 100 wide by integer division: object 250 goes to (50, 1, 2).
        // BM_RawMove uses the same targets and duration, which keeps the two comparable.
        for (size_t i = 0; i < objects.size(); ++i)
            ls::Tweens::move(*objects[i], ls::Vec3(float(i % 100), 1, float(i / 100)), 1e6f);
    };
    launch();
    for (auto _ : state)
        tm->advance(kDt);
    state.SetItemsProcessed(state.iterations() * kTweens);
}

// What the handwritten loop keeps for one move; `from` is read once, before timing starts.
struct RawMove {
    ls::Transform* t;
    ls::Vec3 from, to;
    float elapsed, duration;
};

void BM_RawMove(benchmark::State& state) {
    auto engine = makeEngine();
    auto objects = makeObjects();
    std::vector<RawMove> moves;
    for (size_t i = 0; i < objects.size(); ++i)
        moves.push_back({objects[i], objects[i]->position(),
                         ls::Vec3(float(i % 100), 1, float(i / 100)), 0, 1e6f});
    for (auto _ : state) {
        for (auto& m : moves) {
            m.elapsed += kDt;
            // The cap holds a finished move at its target instead of letting the ease run back.
            float f = std::min(m.elapsed / m.duration, 1.0f);
            // Out-quad: halfway in time, f = 0.5 gives 1 - 0.25 = 0.75 of the way.
            float e = 1 - (1 - f) * (1 - f);
            m.t->setPosition(glm::mix(m.from, m.to, e));
        }
        // Makes the compiler treat memory as read here, so it cannot drop the position writes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

BENCHMARK(BM_TweenMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawMove)->Unit(benchmark::kMicrosecond);

// Prints the ratio of the two runs after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Aggregate rows such as means are skipped. The accumulated time is the total in seconds, so
    // dividing by the iterations gives seconds per frame; a repeated run replaces the earlier
    // value of its name.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration)
                perFrame[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perFrame;
};

} // namespace

int main(int argc, char** argv) {
    ls::registerEngine(); // the engine alone: tweens need no game
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = reporter.perFrame.find("BM_TweenMove"), r = reporter.perFrame.find("BM_RawMove");
    // A filter may leave one benchmark out, and then no ratio is printed. As a worked case, 0.0002
    // s per frame over 10,000 tweens prints as 20.0 ns.
    if (t != reporter.perFrame.end() && r != reporter.perFrame.end() && r->second > 0)
        std::printf("ns per tween per frame: tweens %.1f, raw GLM loop %.1f; ratio %.2f (goal: at "
                    "most 2.0)\n",
                    t->second * 1e9 / kTweens, r->second * 1e9 / kTweens, t->second / r->second);
    benchmark::Shutdown();
    return 0;
}
