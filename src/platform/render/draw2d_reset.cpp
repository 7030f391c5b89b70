// Headless runs have no renderer to clear the 2D lists after drawing: they
// are cleared as the next frame starts, so tests can still read a frame's
// lists after stepping it.
#include "platform/render/draw2d_reset.h"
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

std::unique_ptr<Module> makeDraw2DReset() {
    return std::make_unique<Draw2DReset>();
}

} // namespace ls
