/*
 * Runs a round through static counters that the ball and the hoop also use. startGame spawns the
 * first ball; each throw in Shooting lowers `chance` and asks spawnBall for the next, while Hoop
 * raises `score`. When update sees no balls left it starts gameOverMethod, whose delayed reveal
 * sets `gameOver` and so ends scoring and spawning.
 */
#include "bonus/Basketball.h"

#include "bonus/Shooting.h"
#include "core/MenuManage.h"
#include "platform/core/engine_context.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "services/ads_manager_new.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Basketball)

int Basketball::chance = 0;
bool Basketball::gameOver = false;
// While true, update leaves the score label alone; startGame clears it.
bool Basketball::startMenu = true;
int Basketball::score = 0;

namespace basketball {
// setUp and keepBest must be given the same key, or the best shown is not the best stored.
const char* const kBestKey = "Best(basketball)";
} // namespace basketball

void Basketball::reflect(Reflector<Basketball>& r) {
    r.field("ballSprite", &Basketball::ballSprite);
    r.field("ball", &Basketball::ball);
    r.method("spawnBall", &Basketball::spawnBall);
    r.routine("gameOverMethod", &Basketball::gameOverMethod);
    r.method("startGame", &Basketball::startGame);
    r.method("quitGame", &Basketball::quitGame);
    r.method("restartGame", &Basketball::restartGame);
    r.method("NextButton", &Basketball::NextButton);
    requireBonusContent(r);
    r.requireObjectNamed("loading");
    // Returns the first problem found; an empty string means the component passes. The kinematic
    // body matters because Shooting refuses to throw a ball whose body is not kinematic.
    r.require([](const Component& c) -> std::string {
        auto& b = static_cast<const Basketball&>(c);
        if (b.gameObject().name() != "Main Camera")
            return "must be on the object named 'Main Camera' (the balls look for it there)";
        if (b.ballSprite.size() < static_cast<size_t>(kBalls))
            return "field 'ballSprite' needs at least " + std::to_string(kBalls) + " icons, has " +
                   std::to_string(b.ballSprite.size());
        for (size_t i = 0; i < b.ballSprite.size(); ++i)
            if (!b.ballSprite[i])
                return "field 'ballSprite' element " + std::to_string(i) + " is empty";
        if (!b.ball) return "field 'ball' must be set";
        if (!b.ball->getComponent<Shooting>()) return "field 'ball': the template has no Shooting";
        auto* body = b.ball->getComponent<Rigidbody>();
        if (!body || !body->isKinematic())
            return "field 'ball': the template needs a kinematic Rigidbody";
        if (!b.ball->getComponent<Collider>()) return "field 'ball': the template has no collider";
        return {};
    });
}

// Statics outlive a scene load, so each is set again here. Without this, a restarted round would
// begin with `gameOver` still true and no balls.
void Basketball::start() {
    chance = kBalls;
    Time::setTimeScale(1);
    score = 0;
    menus.setUp(basketball::kBestKey);
    startMenu = true;
    gameOver = false;
    if (AdsManagerNew::instance) AdsManagerNew::instance->LoadAds();
}

void Basketball::update() {
    if (!gameOver && !startMenu) BonusMenus::setLabel(menus.Score, std::to_string(score));
    if (chance <= 0) {
        // One wait of 7 s from the last throw, not a new one each frame.
        if (attempt.settle(Result::Scored)) startRoutine(gameOverMethod());
        // Checked every frame while no balls remain: the last ball in flight
        // may still score.
        BonusMenus::keepBest(basketball::kBestKey, score);
    }
    if (gameOver) menus.showGameOver(score);
}

// Refuses quietly, because Shooting calls it after every throw. The fifth throw takes `chance` to
// 0, so the call 0.3 s later spawns nothing.
void Basketball::spawnBall() {
    if (gameOver || chance <= 0 || !ball || !menus.spawnpoint) return;
    GameObject* copy =
        instantiate(*ball, menus.spawnpoint->position(), menus.spawnpoint->rotation());
    // Lets the template itself stay hidden in the scene.
    copy->setActive(true);
}

// The score is passed as a function, not a number, so points made during the delay can still be
// read.
Routine Basketball::gameOverMethod() {
    return attempt.conclude(Result::Scored, {.delay = kGameOverDelay,
                                             .reveal =
                                                 [this] {
                                                     // Set only at the reveal: until then Hoop goes on
                                                     // counting, which lets the last ball score.
                                                     gameOver = true;
                                                     menus.showGameOver(score);
                                                 },
                                             .panel = menus.GameOverMenu,
                                             .score = [] { return score; }});
}

void Basketball::startGame() {
    menus.startPlay();
    startMenu = false;
    spawnBall();
}

void Basketball::quitGame() {
    quitApplication();
}

namespace basketball {
void interstitial() {
    if (AdsManagerNew::instance) AdsManagerNew::instance->showInterstitial();
}
} // namespace basketball

void Basketball::restartGame() {
    // Guards everything below, so a second press starts no second load.
    if (!menus.leaveOnce()) return;
    MenuManage::showLoadingOverlay();
    // Reloading the active scene by name brings back a fresh component, whose start resets the
    // counters.
    sceneManager().loadSceneAsync(sceneManager().activeScene().name);
    basketball::interstitial();
}

// With 10 scenes, level 3 gives scene 3, while level 12 gives a random index from 0 to 9. A
// negative level is also replaced by a random one.
int Basketball::nextSceneIndex(int level, int sceneCount) {
    if (level >= 0 && level < sceneCount) return level;
    return Random::range(0, sceneCount);
}

void Basketball::NextButton() {
    if (!menus.leaveOnce()) return;
    MenuManage::showLoadingOverlay();
    // Stands after the leaveOnce check so that repeated presses raise the stored level once.
    int level = Prefs::addInt("level", 1);
    sceneManager().loadSceneAsync(
        nextSceneIndex(level, sceneManager().sceneCountInBuildSettings()));
    basketball::interstitial();
}

} // namespace game
