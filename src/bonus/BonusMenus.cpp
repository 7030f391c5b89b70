/*
 * Moves a bonus game's menus through three states: setUp finds the objects and shows the start
 * menu, startPlay swaps it for the score, and showGameOver brings up the final panel. setUp must
 * run first, since the others work on the references it fills. The best score is stored under the
 * caller's key, so each game keeps its own.
 */
#include "bonus/BonusMenus.h"

#include "core/show.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"

namespace game {
using namespace ls;

namespace bonus_menus {
Ref<GameObject> named(const char* name) {
    return Ref<GameObject>(world().findIncludingInactive(name));
}
} // namespace bonus_menus

void BonusMenus::setUp(const std::string& bestKey) {
    using bonus_menus::named;
    StartMenu = named("Start menu");
    GameOverMenu = named("Game over menu");
    Score = named("Score");
    timeObject = named("time left");
    BestScore = named("Best");
    GameObject* spawn = world().findIncludingInactive("spawnpoint");
    // The transform is taken only from an object that was found; otherwise the reference stays
    // empty and the games spawn nothing.
    spawnpoint = spawn ? Ref<Transform>(&spawn->transform()) : Ref<Transform>();
    setLabel(BestScore, "Best: " + std::to_string(Prefs::getInt(bestKey)));
    show(Score, false);
    show(StartMenu, true);
    show(GameOverMenu, false);
}

void BonusMenus::keepBest(const std::string& bestKey, int score) {
    // Writes only on a gain, so callers may repeat it every frame: with 7 stored, 5 or 7 changes
    // nothing.
    if (Prefs::getInt(bestKey) < score) Prefs::setInt(bestKey, score);
}

void BonusMenus::setLabel(const Ref<GameObject>& label, const std::string& text) {
    if (!label) return;
    if (auto* t = label->getComponent<Text>()) t->text = text;
}

void BonusMenus::startPlay() {
    show(StartMenu, false);
    show(BestScore, false);
    show(Score, true);
}

void BonusMenus::showGameOver(int score) {
    setLabel(Score, "Score: " + std::to_string(score));
    setLabel(timeObject, "");
    show(GameOverMenu, true);
}

std::string needsTriggerCollider(const Component& c) {
    auto* col = c.gameObject().getComponent<Collider>();
    return col && col->isTrigger() ? "" : "needs a trigger collider on its object";
}

bool BonusMenus::leaveOnce() {
    // Nothing here clears the flag, so another scene needs a fresh BonusMenus.
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

} // namespace game
