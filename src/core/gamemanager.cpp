/*
 * Keeps the player's progress in preference keys and moves between scenes on the strength of it.
 * The getters and setters go straight to Prefs, so a value written by one component is what the
 * next reader gets. On awake the object publishes itself through instance, which livechance and
 * startmygame read in their start, and fills in the first-run values if they are absent. resetall
 * rewrites the main keys, removes the first-run mark and reloads the scene, so the next awake
 * completes the reset.
 */
#include "core/gamemanager.h"

#include "core/navigation.h"

#include <algorithm>
#include <climits>

#include "platform/core/math.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/service_hub.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(gamemanager)

Ref<gamemanager> gamemanager::instance;

// The quoted names are the ones scenes use, so they must stay as spelled, plauerCounterWin
// included; renaming one cuts off the scenes that name it. The three methods at the end are
// exposed by name in the same way.
void gamemanager::reflect(Reflector<gamemanager>& r) {
    r.field("startpanel", &gamemanager::startpanel);
    r.field("gamePlaypanel", &gamemanager::gamePlaypanel);
    r.field("winpanel", &gamemanager::winpanel);
    r.field("losepanel", &gamemanager::losepanel);
    r.field("messagepanel", &gamemanager::messagepanel);
    r.field("win", &gamemanager::win);
    r.field("lose", &gamemanager::lose);
    r.field("effect1", &gamemanager::effect1);
    r.field("effect2", &gamemanager::effect2);
    r.field("enemydieEffect", &gamemanager::enemydieEffect);
    r.field("obstacleEffect", &gamemanager::obstacleEffect);
    r.field("wineffect", &gamemanager::wineffect);
    r.field("playerCounterGameplay", &gamemanager::playerCounterGameplay);
    r.field("plauerCounterWin", &gamemanager::plauerCounterWin);
    r.field("newbestTxt", &gamemanager::newbestTxt);
    r.field("goalsizetxt", &gamemanager::goalsizetxt);
    r.field("LevelsContenu", &gamemanager::LevelsContenu);
    r.field("PlayersList", &gamemanager::PlayersList);
    r.field("playerNum", &gamemanager::playerNum);
    r.field("enemyNum", &gamemanager::enemyNum);
    r.field("enemVsPlayer", &gamemanager::enemVsPlayer);
    r.field("sizegoal", &gamemanager::sizegoal);
    r.method("resetall", &gamemanager::resetall);
    r.method("LevelToLoad", &gamemanager::LevelToLoad);
    r.method("instantiateLevel", &gamemanager::instantiateLevel);
}

// A later instance replaces an earlier one here. The instance is published before the first-run
// values are written.
void gamemanager::awake() {
    instance = this;
    onstartfirsttime();
}

void gamemanager::update() {
    // Development shortcuts only: A is also "move left" on the keyboard
    // joystick, and wiping progress on it would lose the player's coins.
    if (!Services::settings().debugKeys) return;
    if (Input::keyDown("a")) resetall();
    if (Input::keyDown("n")) {
        // The sum is made in long long, so a level at the top of the int range stays there instead
        // of overflowing.
        setLevel(clampToInt(getLevel() + 1LL));
        // The new level is saved in either case, but the scene reloads only if that level has a
        // content entry. With 3 entries, going from 1 to 2 reloads, while going from 2 to 3 only
        // stores 3.
        if (getLevel() < static_cast<int>(LevelsContenu.size())) reloadActiveScene();
    }
}

int gamemanager::getcoin() {
    return Prefs::getInt("coin");
}
void gamemanager::setcoin(int nbr) {
    Prefs::setInt("coin", nbr);
}
void gamemanager::ChangeCoin(int changeValue) {
    // Summed wide so that a huge change cannot wrap around.
    long long sum = static_cast<long long>(getcoin()) + changeValue;
    // Both ends are held: 30 coins with a change of -50 sums to -20 and is stored as 0, and a sum
    // above INT_MAX is stored as INT_MAX.
    Prefs::setInt("coin", static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
}
int gamemanager::getLevel() {
    return Prefs::getInt("level");
}
void gamemanager::setLevel(int nbr) {
    Prefs::setInt("level", nbr);
}
int gamemanager::getlive() {
    return Prefs::getInt("live");
}
void gamemanager::setlive(int nbr) {
    Prefs::setInt("live", nbr);
}
// Each character has its own key: character 3 is stored under "skin3". The starting character's
// key is written as 1 and the others as 0.
int gamemanager::getskin(int numSkin) {
    return Prefs::getInt(key("skin", numSkin));
}
void gamemanager::setskin(int numSkin, int active) {
    Prefs::setInt(key("skin", numSkin), active);
}
int gamemanager::getactivSkin() {
    return Prefs::getInt("activSkin");
}
void gamemanager::setactivSkin(int activSkin) {
    Prefs::setInt("activSkin", activSkin);
}
float gamemanager::getactivePositionX(int num) {
    return Prefs::getFloat(key("PositionX", num));
}
void gamemanager::setactivPosition(int num, float _posX) {
    Prefs::setFloat(key("PositionX", num), _posX);
}
int gamemanager::getcountActive() {
    return Prefs::getInt("count");
}
void gamemanager::setcountActive(int nbr) {
    Prefs::setInt("count", nbr);
}
int gamemanager::getplayerCounter() {
    return Prefs::getInt("playerCounter");
}
void gamemanager::setplayerCounter(int nbr) {
    Prefs::setInt("playerCounter", nbr);
}
int gamemanager::getMenuActive() {
    return Prefs::getInt("menu");
}
void gamemanager::setMenuActive(int nbr) {
    Prefs::setInt("menu", nbr);
}
int gamemanager::getpourcentage() {
    return Prefs::getInt("pourcentage");
}
void gamemanager::setpourcentage(int pourcentage) {
    Prefs::setInt("pourcentage", pourcentage);
}

// Runs on each awake but writes only while the "firsttime" key is absent, so saved progress
// survives later starts.
void gamemanager::onstartfirsttime() {
    if (Prefs::hasKey("firsttime")) return;
    // All the first run's keys or none: a kill part-way must not leave the
    // starting character unowned.
    Prefs::Group firstRun;
    Prefs::setInt("count", 1);
    Prefs::setInt("coin", 0);
    Prefs::setInt("level", 0);
    Prefs::setInt("playerCounter", 0);
    Prefs::setInt("live", 0);
    // The presence of this key is the mark, not its value; storing 0 is enough to stop the next
    // run from writing the defaults again.
    Prefs::setInt("firsttime", 0);
    Prefs::setInt("pourcentage", 0);
    Prefs::setInt("activSkin", 0);
    Prefs::setInt("skin0", 1);
    // Character 0 got its 1 above, so the loop starts at 1 and covers skin1 to skin8.
    for (int n = 1; n < kCharacters; ++n)
        Prefs::setInt(key("skin", n), 0);
}

void gamemanager::resetall() {
    {
        // The inner block ends this group before the reload is requested, so the reset is complete
        // as one unit by the time the scene starts over.
        Prefs::Group reset;
        Prefs::setInt("count", 1);
        Prefs::setInt("coin", 0);
        // With the mark gone, the next awake runs onstartfirsttime again, which also sets
        // playerCounter to 0, a key this method does not write itself.
        Prefs::deleteKey("firsttime");
        Prefs::setInt("pourcentage", 0);
        Prefs::setInt("live", 0);
        Prefs::setInt("level", 0);
        Prefs::setInt("skin0", 1);
        Prefs::setInt("activSkin", 0);
        for (int n = 1; n < kCharacters; ++n)
            Prefs::setInt(key("skin", n), 0);
    }
    reloadActiveScene();
}

// Does nothing once a scene load is under way, so a double press loads once. Without a stored
// "Level" value it goes to scene 1.
void gamemanager::LevelToLoad() {
    if (navigationStarted()) return;
    sceneManager().loadScene(Prefs::hasKey("Level") ? Prefs::getInt("Level") : 1);
}

// Switches on the content root of the current level and leaves the other roots as they are. The
// range is tested before the element is read, so a level outside the list, or an empty entry,
// changes nothing.
void gamemanager::instantiateLevel() {
    int n = getLevel();
    if (n >= 0 && n < static_cast<int>(LevelsContenu.size()) && LevelsContenu[n])
        LevelsContenu[n]->setActive(true);
}

// Loads the active scene again by its build index.
void gamemanager::reloadActiveScene() {
    sceneManager().loadScene(sceneManager().activeScene().buildIndex);
}

} // namespace game
