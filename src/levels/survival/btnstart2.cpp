// The survival brawl's start button lives on the HUD but releases this
// level's player, so it is defined with the level.
#include "core/SoundManager.h"
#include "core/UiManager.h"
#include "core/show.h"
#include "levels/survival/lvl2playerctr.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

void UiManager::btnstart2() {
    SoundManager::stopSound("start");
    SoundManager::play("click");
    if (auto* pc = world().findObjectOfType<lvl2playerctr>()) pc->GmRun = true;
    show(startpanel, false);
    show(gameplaypanel, true);
    startcount = true;
}

} // namespace game
