// What the two ball games share: the named menu objects found on start, the
// "Best: N" label, and leaving the scene only once.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace game {

struct BonusMenus {
    ls::Ref<ls::GameObject> GameOverMenu, StartMenu, Score, BestScore, timeObject;
    ls::Ref<ls::Transform> spawnpoint;

    // Finds "Game over menu", "Start menu", "Score", "time left", "Best" and
    // "spawnpoint" (shown or hidden), shows the stored best under `bestKey`
    // and puts up the start menu.
    void setUp(const std::string& bestKey);
    // Stores `score` under `bestKey` only when it beats the stored value.
    static void keepBest(const std::string& bestKey, int score);
    static void setLabel(const ls::Ref<ls::GameObject>& label, const std::string& text);
    // The start button: menu and best label away, score label up.
    void startPlay();
    // Game over: "Score: N", the time label emptied, the game-over menu up.
    void showGameOver(int score);
    // True the first time only: once a button has started a scene load,
    // further navigation presses in this scene do nothing.
    bool leaveOnce();

private:
    bool leaving_ = false;
};

// The scene content both games name.
template <class T> void requireBonusContent(ls::Reflector<T>& r) {
    for (const char* n :
         {"Game over menu", "Start menu", "Score", "time left", "Best", "spawnpoint"})
        r.requireObjectNamed(n);
}

// The check of a component that scores what enters its object's trigger.
std::string needsTriggerCollider(const ls::Component& c);

} // namespace game
