#include "core/HudLink.h"

#include "core/UiManager.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

UiManager* HudLink::get() {
    if (!ui_) ui_ = Ref<UiManager>(world().findObjectOfType<UiManager>(true));
    return ui_.get();
}

std::string needsHud(const Component& c) {
    // Dormant objects too: the check runs before the scene is activated.
    int n = 0;
    for (auto* g : c.gameObject().world().objects())
        if (g && g->sceneId() == c.gameObject().sceneId() && g->getComponent<UiManager>()) ++n;
    if (n == 1) return {};
    if (n == 0) return "needs a UiManager in the scene";
    return "needs exactly one UiManager in the scene (found " + std::to_string(n) + ")";
}

} // namespace game
