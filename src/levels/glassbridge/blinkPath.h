// Shows the safe path of one column of the tap glass bridge: its holding
// panels blink green (0.5 s green, 0.5 s their own colour) for as long as
// the component lives, and get their own colour back when it is destroyed.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/render/mesh_renderer.h"

namespace game {

class blinkPath : public ls::Behaviour {
    LS_COMPONENT(blinkPath)
public:
    ls::Color tmp; // the holding panels' colour before blinking
    static void reflect(ls::Reflector<blinkPath>& r);

    static constexpr float kHalfPeriod = 0.5f; // seconds green, then seconds plain
    static constexpr ls::Color kGreen{0, 1, 0, 1};

    void start() override;
    void onDestroy() override;
    ls::Routine blinker();

    // The material-copy name that marks a holding panel.
    static constexpr const char* kHoldingCopy = "glass 1 (Instance)";
    // Renderers of the holding panels among `column`'s children.
    static std::vector<ls::MeshRenderer*> holdingPanels(const ls::GameObject& column);

private:
    void paintGreen();
    static void showMark(ls::MeshRenderer& panel, bool on);
    void restore();
};

} // namespace game
