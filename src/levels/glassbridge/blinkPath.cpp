#include "levels/glassbridge/blinkPath.h"

#include "platform/core/game_object.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(blinkPath)

void blinkPath::reflect(Reflector<blinkPath>& r) {
    r.field("tmp", &blinkPath::tmp);
    r.routine("blinker", &blinkPath::blinker);
}

std::vector<MeshRenderer*> blinkPath::holdingPanels(const GameObject& column) {
    std::vector<MeshRenderer*> out;
    for (Transform* c : column.transform().children()) {
        auto* mr = c->gameObject().getComponent<MeshRenderer>();
        if (mr && mr->material().name == kHoldingCopy) out.push_back(mr);
    }
    return out;
}

// The green comes with a white diamond on the panel, so the path does not
// rest on colour alone.
void blinkPath::showMark(MeshRenderer& panel, bool on) {
    if (Transform* mark = panel.transform().find("Mark")) mark->gameObject().setActive(on);
}

void blinkPath::paintGreen() {
    for (MeshRenderer* mr : holdingPanels(gameObject())) {
        tmp = mr->material().color;
        mr->material().color = kGreen;
        showMark(*mr, true);
    }
}

void blinkPath::restore() {
    for (MeshRenderer* mr : holdingPanels(gameObject())) {
        mr->material().color = tmp;
        showMark(*mr, false);
    }
}

void blinkPath::start() {
    paintGreen();
    startRoutine(blinker());
}

// One loop instead of a fresh routine per period: the same on screen, and no
// routine is left behind when the component goes.
Routine blinkPath::blinker() {
    for (;;) {
        co_await wait(kHalfPeriod);
        restore();
        co_await wait(kHalfPeriod);
        paintGreen();
    }
}

void blinkPath::onDestroy() {
    // Never started: nothing was painted, and tmp holds no saved colour.
    if (started()) restore();
}

} // namespace game
