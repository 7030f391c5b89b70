// The red light, green light scene's windowed frame at 540×960 with the
// camera behind the player as in play, drawn with frustum culling and
// without it, in one run. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench_render_culling
// The culled row reports `x_unculled` (its time per frame over the unculled
// draw's) and both rows the mesh renderers drawn and culled, draw calls and
// triangles.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "bench_support.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/render/render_module.h"

namespace {

using namespace ls;

std::unique_ptr<Engine> redLightInPlay() {
    EngineOptions o;
    o.scene = "redlight";
    o.mute = true;
    o.autoplay = "win"; // the bot presses start; the camera follows the run
    auto e = bench::windowedEngine(o);
    if (!e) return nullptr;
    for (int i = 0; i < 180; ++i) // three seconds in: running, camera behind
        e->frame(1.0f / 60);
    return e;
}

void BM_RedLightFrame(benchmark::State& state) {
    auto e = redLightInPlay();
    if (!e) {
        state.SkipWithError("no window");
        return;
    }
    RenderModule* rm = RenderModule::instance();
    rm->renderer().setCulling(state.range(0) == 1);
    for (auto _ : state) {
        rm->draw();
        glFinish();
    }
    const auto& s = rm->renderer().stats();
    state.counters["drawn"] = s.drawn;
    state.counters["culled"] = s.culled;
    state.counters["casters"] = s.shadowCasters;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    rm->renderer().setCulling(true);
}

} // namespace

BENCHMARK(BM_RedLightFrame)
    ->ArgName("culling")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Adds x_unculled to the culled row once both have run.
class CullingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> out = runs;
        for (auto& r : out) {
            const std::string& n = r.benchmark_name();
            if (n.find("culling:0") != std::string::npos) unculled_ = r.GetAdjustedRealTime();
            if (n.find("culling:1") != std::string::npos && unculled_ > 0)
                r.counters["x_unculled"] = r.GetAdjustedRealTime() / unculled_;
        }
        ConsoleReporter::ReportRuns(out);
    }

private:
    double unculled_ = 0;
};

int main(int argc, char** argv) {
    ls::bench::compose();
    benchmark::Initialize(&argc, argv);
    CullingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\ngoal: none (culled against unculled, for the record)\n");
    benchmark::Shutdown();
    return 0;
}
