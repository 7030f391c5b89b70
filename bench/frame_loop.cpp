// Cost of the engine's frame for 10,000 objects with one behaviour each,
// against a plain loop over the same objects calling the same update through
// a virtual call. The ratio of the two ns_per_object figures is the goal
// (at most 1.25).
//   ninja -C build/release bench_frame_loop && build/release/bench_frame_loop
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_support.h"
#include "platform/app/engine.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace {

constexpr int kObjects = 10000;

// The little work each update does: advance a phase and bob a value.
inline float work(float& phase, float dt) {
    phase += dt * 1.7f;
    if (phase > 6.2831853f) phase -= 6.2831853f;
    return phase * 0.5f;
}

class Spinner : public ls::Behaviour {
    LS_COMPONENT(Spinner)
public:
    static void reflect(ls::Reflector<Spinner>&) {}
    float phase = 0, out = 0;
    void update() override { out = work(phase, 0.016f); }
};
LS_COMPONENT_TYPE(Spinner)

void BM_EngineFrame(benchmark::State& state) {
    ls::Engine engine(ls::bench::headlessOptions());
    std::string err;
    if (!engine.init(err)) state.SkipWithError(err.c_str());
    for (int i = 0; i < kObjects; ++i)
        ls::world().createObject("S")->addComponent<Spinner>();
    engine.frame(1.0f / 60); // start() for all
    for (auto _ : state)
        engine.frame(1.0f / 60);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same 10,000 behaviours, in the same memory, updated by a bare loop of
// virtual calls: what is left over in BM_EngineFrame is the engine's cost.
void BM_PlainVirtualLoop(benchmark::State& state) {
    ls::Engine engine(ls::bench::headlessOptions());
    std::string err;
    if (!engine.init(err)) state.SkipWithError(err.c_str());
    std::vector<ls::Behaviour*> objs;
    for (int i = 0; i < kObjects; ++i)
        objs.push_back(ls::world().createObject("S")->addComponent<Spinner>());
    for (auto _ : state) {
        for (ls::Behaviour* o : objs)
            o->update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithGoal(argc, argv,
                                  "engine ns_per_object at most 1.25 times the plain loop's");
}
