// ServicesModule: runs the simulated outside services inside the frame.
// Ui phase: the overlay and banners take their presses (before the UI
// module, which has a higher order), then due answers are delivered and
// timed-out screens end. Render phase: the overlay fills the screen list of
// order 100 (before the renderer draws).
#pragma once

#include "platform/core/module.h"
#include "platform/services/service_hub.h"

namespace ls {

class ServicesModule final : public Module {
public:
    static constexpr int kOrder = 10;
    static constexpr int kOverlayListOrder = 100;

    ServicesModule(Settings settings, bool headless);
    ~ServicesModule() override;
    void run(FramePhase phase) override;
    unsigned phases() const override {
        return phaseBit(FramePhase::Ui) | phaseBit(FramePhase::Render);
    }
    ServiceHub& hub() { return hub_; }

private:
    ServiceHub hub_;
};

} // namespace ls
