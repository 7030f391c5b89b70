// Feeds input to the next frame from inside its input phase, as a script
// does: add it to an engine's context, set `next`, step one frame.
#pragma once

#include <functional>

#include "platform/core/module.h"
#include "platform/input/input.h"

namespace ls::test {

class InputFeeder final : public Module {
public:
    std::function<void(InputState&)> next;
    void run(FramePhase phase) override {
        if (phase != FramePhase::Input || !next) return;
        auto f = std::move(next);
        next = nullptr;
        f(Input::state());
    }
};

} // namespace ls::test
