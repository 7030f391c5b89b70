/*
 * Runs a timed round: startGame hides the menu and spawns the first ball, and update then counts
 * `time` down and ends the round when it runs out. The order at the end matters, because the
 * result line compares the score with the stored best before keepBest may replace it. `score`,
 * `gameOver` and `startMenu` are static and are set again by start.
 */
#include "bonus/Soccer.h"

#include <cstdio>

#include "bonus/SoccerBall.h"
#include "core/show.h"
#include "platform/core/engine_context.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_renderer.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Soccer)

bool Soccer::gameOver = false;
// Holds the clock as well as the labels: update counts down only after startGame clears it.
bool Soccer::startMenu = true;
int Soccer::score = 0;

namespace soccer {
// Used for showing, comparing and storing the best, which must all read the same entry.
const char* const kBestKey = "Best(soccer)";
} // namespace soccer

void Soccer::reflect(Reflector<Soccer>& r) {
    r.field("soccerBall", &Soccer::soccerBall);
    r.field("resultLine", &Soccer::resultLine);
    r.field("newBestText", &Soccer::newBestText);
    r.field("scoreText", &Soccer::scoreText);
    r.method("spawnBall", &Soccer::spawnBall);
    r.method("startGame", &Soccer::startGame);
    r.method("quitGame", &Soccer::quitGame);
    r.method("restartGame", &Soccer::restartGame);
    r.method("homeGame", &Soccer::homeGame);
    requireBonusContent(r);
    // Reports the first problem as text, or an empty string when the ball template is usable.
    r.require([](const Component& c) -> std::string {
        auto& s = static_cast<const Soccer&>(c);
        if (!s.soccerBall) return "field 'soccerBall' must be set";
        const GameObject& t = *s.soccerBall;
        auto* ball = t.getComponent<SoccerBall>();
        if (!ball) return "field 'soccerBall': the template has no SoccerBall";
        auto* body = t.getComponent<Rigidbody>();
        if (!body || !body->isKinematic())
            return "field 'soccerBall': the template needs a kinematic Rigidbody";
        if (!t.getComponent<Collider>()) return "field 'soccerBall': the template has no collider";
        if (!t.getComponent<MeshRenderer>())
            return "field 'soccerBall': the template has no MeshRenderer to fade";
        // The next ball is spawned by the kicked one 0.3 s after the kick: a
        // ball gone sooner would never bring another.
        if (ball->lifetime < 1)
            return "field 'soccerBall': SoccerBall 'lifetime' must be at least 1 second, is " +
                   std::to_string(ball->lifetime);
        // Written as a negated comparison so that NaN is refused too.
        if (!(ball->fadespeed > 0))
            return "field 'soccerBall': SoccerBall 'fadespeed' must be above 0, is " +
                   std::to_string(ball->fadespeed);
        return {};
    });
}

// A reloaded scene would otherwise keep the last round's static values, with `gameOver` still
// true.
void Soccer::start() {
    Time::setTimeScale(1);
    score = 0;
    time = kPlaySeconds;
    menus.setUp(soccer::kBestKey);
    startMenu = true;
    gameOver = false;
}

// One decimal, so 12.34 reads "12.3".
std::string Soccer::clockLabel(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(seconds));
    return buf;
}

void Soccer::update() {
    if (!gameOver && !startMenu) {
        BonusMenus::setLabel(menus.Score, std::to_string(score));
        BonusMenus::setLabel(menus.timeObject, clockLabel(time));
        // Taken off after the label is set, so the first frame of play shows the full time.
        time -= Time::deltaTime();
    }
    // Float steps of 1/60 s leave 60 s a hair above zero after 3600 frames;
    // a millisecond of slack ends the minute on its last frame.
    if (time <= kTimeSlack) {
        // Read the best before this game's score is kept over it.
        if (!gameOver)
            BonusMenus::setLabel(resultLine, resultText(score, Prefs::getInt(soccer::kBestKey)));
        // Set after the result line, so that line is written once. On later frames the stored best
        // may already be this score, and a new best would read as an ordinary result.
        gameOver = true;
        // This branch runs on every frame after the end, so the check keeps the conclusion from
        // being started again.
        if (!attempt.concluded())
            startRoutine(attempt.conclude(
                Result::Scored, {.panel = menus.GameOverMenu, .score = [] { return score; }}));
        BonusMenus::keepBest(soccer::kBestKey, score);
    }
    if (gameOver) menus.showGameOver(score);
}

// Equalling the best is not a new best: 7 against 7 uses scoreText, 8 against 7 uses newBestText.
std::string Soccer::resultText(int score, int best) const {
    std::string out = score > best ? newBestText : scoreText;
    // Replaces each occurrence of both keys. The inner loop ends because the digits put in never
    // contain a key.
    for (auto [key, value] : {std::pair{"{score}", score}, std::pair{"{best}", best}})
        for (size_t at; (at = out.find(key)) != std::string::npos;)
            out.replace(at, std::string(key).size(), std::to_string(value));
    return out;
}

// A kicked ball may ask for the next one just after time runs out; `gameOver` turns that call
// away.
void Soccer::spawnBall() {
    if (gameOver || !soccerBall || !menus.spawnpoint) return;
    GameObject* copy =
        instantiate(*soccerBall, menus.spawnpoint->position(), menus.spawnpoint->rotation());
    copy->setActive(true);
}

// Clearing `startMenu` is what starts the clock, on the next update.
void Soccer::startGame() {
    menus.startPlay();
    startMenu = false;
    spawnBall();
}

void Soccer::quitGame() {
    quitApplication();
}

void Soccer::restartGame() {
    if (!menus.leaveOnce()) return;
    // Loads the same scene by name, and start then resets the round.
    sceneManager().loadScene(sceneManager().activeScene().name);
}

// Like Retry: at once, with no loading overlay and no ad.
void Soccer::homeGame() {
    if (!menus.leaveOnce()) return;
    // Goes by build index, so the home scene has to stay first in the build list.
    sceneManager().loadScene(0);
}

} // namespace game
