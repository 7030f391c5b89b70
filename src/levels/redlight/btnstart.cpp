// The red light, green light start button lives on the HUD but releases this
// level's player, so it is defined with the level.
#include "core/SoundManager.h"
#include "core/UiManager.h"
#include "levels/redlight/PlayerController.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

void UiManager::btnstart() {
    SoundManager::play("click");
    if (auto* pc = world().findObjectOfType<PlayerController>()) pc->GmRun = true;
    if (startpanel) startpanel->setActive(false);
    if (gameplaypanel) gameplaypanel->setActive(true);
    startcount = true;
}

} // namespace game
