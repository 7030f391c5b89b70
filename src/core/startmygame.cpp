/*
 * Sends the player from the boot scene to the level they had reached, then clears the used lives.
 * Levels up to 6 lead to the scene one higher; from 7 on, the counter returns to 0 and play
 * restarts at scene 1.
 */
#include "core/startmygame.h"

#include "core/gamemanager.h"
#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(startmygame)

void startmygame::start() {
    gamemanager* g = gamemanager::instance.get();
    if (!g) {
        // Named by its file: the fix is in the scene.
        std::string file = sceneManager().activeScene().path;
        const std::string root = context().assetRoot + "/";
        // rfind with start 0 matches only at the very beginning, so the asset root is cut off as a
        // prefix and a path outside it is logged whole.
        if (file.rfind(root, 0) == 0) file = file.substr(root.size());
        Log::error(file + ": " + gameObject().path() +
                   ": startmygame: the boot scene has no gamemanager");
        return;
    }
    int L = g->getLevel();
    // Level 0 loads scene 1 and level 6 loads scene 7, the highest this branch can reach.
    if (L < 7) { // the next scene is below 8
        sceneManager().loadScene(L + 1);
    } else {
        g->setLevel(0);
        sceneManager().loadScene(1);
    }
    g->setlive(0);
}

} // namespace game
