// Basketball, the first bonus game: five balls flicked at a hoop. Lives on the
// main camera ("Main Camera"): menus, balls left, score, best score, spawning,
// restart and next. The counters are static: they belong to the level, and
// the balls and the hoop read and write them there.
#pragma once

#include <vector>

#include "bonus/BonusMenus.h"
#include "core/Attempt.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class Basketball : public ls::Behaviour {
    LS_COMPONENT(Basketball)
public:
    static constexpr int kBalls = 5;
    static constexpr float kGameOverDelay = 7; // seconds after the last throw

    static int chance;                               // balls left
    std::vector<ls::Ref<ls::GameObject>> ballSprite; // icon k hides when chance drops to k
    ls::Ref<ls::GameObject> ball;                    // template: Shooting, kinematic body, collider
    static bool gameOver;
    static bool startMenu;
    BonusMenus menus; // GameOverMenu, StartMenu, Score, BestScore, timeObject, spawnpoint
    static int score;
    static void reflect(ls::Reflector<Basketball>& r);

    void start() override;
    void update() override;

    void spawnBall();
    ls::Routine gameOverMethod();
    void startGame();
    void quitGame();
    void restartGame();
    void NextButton();

    // The scene Next loads for the raised level counter: that index while
    // the build list has it, otherwise a random one of the list (0…count−1).
    static int nextSceneIndex(int level, int sceneCount);

    // The one game over of the run, 7 s after the last throw.
    Attempt attempt;
};

} // namespace game
