// Plays the whole game from the main menu, as one player would in one
// sitting: the menu bot on the menu, each challenge's own bot on its
// challenge, and between them the buttons of the result panels: Next after
// a win, Retry after a loss, and Home on a game whose end has no Next. Told
// to lose, it plays the first challenge to a loss once, retries and goes on
// winning. A full-screen ad or the review prompt is closed with the back
// key as soon as it shows. A round ends when the menu is back (the last
// game's Home brings it).
#pragma once

#include <memory>
#include <string>

#include "bots/Gesture.h"
#include "platform/input/bot.h"

namespace game {

class ChainBot final : public ls::Bot {
public:
    // The contestant number the menu bot types.
    static constexpr const char* kNumber = "214";
    // Seconds a result panel is read before its button is pressed; a press
    // by anyone else in that time leaves the scene first.
    static constexpr float kReadSeconds = 1.0f;

    explicit ChainBot(bool playToWin) : loseNext_(!playToWin) {}
    void drive(ls::InputState& input) override;
    void sceneActivated(const std::string& sceneName) override;
    int roundsPlayed() const override { return rounds_; }
    // Challenges won and lost (each attempt), and the coins stored.
    std::string summary() const override;

    // Where a scene shows its results and which button leaves each one.
    struct Exits {
        const char* winPanel = nullptr;
        const char* forward = nullptr; // on the win panel: Next, or Home
        const char* losePanel = nullptr;
        const char* retry = nullptr;
    };
    static Exits exitsOf(const std::string& sceneName);

private:
    // Closes a full-screen ad or prompt; true while one is up.
    bool closeAd(ls::InputState& input);

    std::unique_ptr<ls::Bot> scene_; // the bot of the active scene
    Exits exits_;
    bool loseNext_; // the next challenge is played to a loss
    bool playingToLose_ = false;
    float panelSeen_ = 0;   // seconds a result panel has been up
    bool left_ = false;     // a result button was pressed in this scene
    bool backHeld_ = false; // the back key is down
    Gesture finger_;
    int won_ = 0, lost_ = 0;
    int rounds_ = 0;
    bool awayFromMenu_ = false; // a scene other than the menu was played
};

} // namespace game
