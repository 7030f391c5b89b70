#include "bots/ChainBot.h"

#include "bots/BotSight.h"
#include "bots/MenuBot.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/service_hub.h"

namespace game {
using namespace ls;

ChainBot::Exits ChainBot::exitsOf(const std::string& sceneName) {
    if (sceneName == "menu" || sceneName == "boot") return {};
    if (sceneName == "glassbridge_tap")
        return {"/Canvas/LevelComplete", "/Canvas/LevelComplete/Card/NextButton",
                "/Canvas/GameOver", "/Canvas/GameOver/Card/RetryButton"};
    // The ball games end on one menu whatever the score.
    if (sceneName == "basketball")
        return {"/Canvas/Game over menu", "/Canvas/Game over menu/Card/NextButton"};
    if (sceneName == "soccer")
        return {"/Canvas/Game over menu", "/Canvas/Game over menu/Card/HomeButton"};
    return {"/Canvas/WinPanel", "/Canvas/WinPanel/Card/NextButton", "/Canvas/LosePanel",
            "/Canvas/LosePanel/Card/RetryButton"};
}

void ChainBot::sceneActivated(const std::string& sceneName) {
    exits_ = exitsOf(sceneName);
    panelSeen_ = 0;
    left_ = false;
    playingToLose_ = false;
    if (sceneName == "menu") {
        if (awayFromMenu_) ++rounds_;
        awayFromMenu_ = false;
        scene_ = std::make_unique<MenuBot>(kNumber);
        return;
    }
    awayFromMenu_ = awayFromMenu_ || sceneName != "boot";
    scene_ = Bots::make(sceneName, !loseNext_);
    playingToLose_ = scene_ && loseNext_;
}

bool ChainBot::closeAd(InputState& input) {
    // Interstitials and the review prompt; the chain never asks for a video.
    if (!Services::overlay().up()) return false;
    // The back key, on sight: the game goes on under the screen, and a press
    // on its close button reaches the game's buttons under it as well.
    input.keyPress("escape");
    backHeld_ = true;
    return true;
}

void ChainBot::drive(InputState& input) {
    if (backHeld_) {
        input.keyRelease("escape");
        backHeld_ = false;
        return;
    }
    if (finger_.playing()) {
        finger_.play(input);
        return;
    }
    if (closeAd(input)) return;
    const char* button = nullptr;
    if (exits_.winPanel && shownOnScreen(exits_.winPanel))
        button = exits_.forward;
    else if (exits_.losePanel && shownOnScreen(exits_.losePanel))
        button = exits_.retry;
    if (!button) {
        panelSeen_ = 0;
        if (scene_) scene_->drive(input);
        return;
    }
    if (left_) return;
    if (input.pointerHeld) { // whatever the scene's bot was holding
        input.release(input.pointerPosition);
        return;
    }
    panelSeen_ += Time::unscaledDeltaTime();
    if (panelSeen_ < kReadSeconds) return;
    auto at = shownOnScreen(button) ? screenPoint(button) : std::nullopt;
    if (!at) return;
    finger_.tap(*at);
    left_ = true;
    // Only the challenges have a lose panel; the ball games end on one menu.
    if (exits_.losePanel) ++(button == exits_.retry ? lost_ : won_);
    // One attempt is played to a loss, whatever came of it.
    if (playingToLose_) loseNext_ = false;
}

std::string ChainBot::summary() const {
    return std::to_string(won_) + " challenge" + (won_ == 1 ? "" : "s") + " won, " +
           std::to_string(lost_) + " lost; " + std::to_string(Prefs::getInt("coin")) + " coins";
}

} // namespace game
