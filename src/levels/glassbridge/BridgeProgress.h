// The glass bridges' progress dots: one dot per pair of panels, lit once
// the contestant has landed safely on that pair. The dots are the children
// of this component's object, each with its lit look as its first child
// (hidden until then), all level design.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class BridgeProgress : public ls::Behaviour {
    LS_COMPONENT(BridgeProgress)
public:
    static void reflect(ls::Reflector<BridgeProgress>& r);

    void start() override;
    // Lights the first `crossed` dots.
    void mark(int crossed);
    // The scene's dots, if it has any, lit to `crossed`.
    static void markInScene(int crossed);
};

} // namespace game
