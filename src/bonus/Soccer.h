// Soccer, the second bonus game: 60 seconds of kicking balls at a goal wall of
// scoring zones. Lives on the main camera: menus, time, score, best score,
// spawning and restart. Score and game state are static: the balls and the
// zones read and write them there.
#pragma once

#include "bonus/BonusMenus.h"
#include "core/Attempt.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class Soccer : public ls::Behaviour {
    LS_COMPONENT(Soccer)
public:
    static constexpr float kPlaySeconds = 60;
    static constexpr float kTimeSlack = 0.001f; // seconds; far under one frame

    ls::Ref<ls::GameObject> soccerBall; // template: SoccerBall, kinematic body, collider, renderer
    static bool gameOver;
    static bool startMenu;
    BonusMenus menus; // GameOverMenu, StartMenu, Score, BestScore, timeObject, spawnpoint
    static int score;
    float time = kPlaySeconds; // seconds left
    // The game-over card's line: the score and whether it beat the best.
    // In the texts, {score} and {best} stand for the numbers.
    ls::Ref<ls::GameObject> resultLine;
    std::string newBestText = "{score} points: a new best!";
    std::string scoreText = "{score} points. Your best: {best}";
    static void reflect(ls::Reflector<Soccer>& r);

    void start() override;
    void update() override;

    void spawnBall();
    void startGame();
    void quitGame();
    void restartGame();
    // The game-over menu's Home: the main menu.
    void homeGame();

    // The one game over of the run, when the minute is up.
    Attempt attempt;

    // The clock as the "time left" label shows it: one digit after the point.
    static std::string clockLabel(float seconds);
    // The result line for `score` against the best stored before this game.
    std::string resultText(int score, int best) const;
};

} // namespace game
