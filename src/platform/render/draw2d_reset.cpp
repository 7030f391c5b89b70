// Headless runs have no renderer to clear the 2D lists after drawing: they
// are cleared as the next frame starts, so tests can still read a frame's
// lists after stepping it.
#include "platform/app/engine.h"
#include "platform/app/module_registry.h"
#include "platform/render/draw2d.h"

namespace ls {
namespace {

class Draw2DReset : public Module {
public:
    void run(FramePhase phase) override {
        if (phase == FramePhase::Input) Draw2D::clearAll();
    }
    unsigned phases() const override { return phaseBit(FramePhase::Input); }
};

} // namespace

LS_REGISTER_MODULE(-1000, Draw2DReset, [](Engine& engine) -> std::unique_ptr<Module> {
    if (!engine.options().headless) return nullptr;
    return std::make_unique<Draw2DReset>();
})

} // namespace ls
