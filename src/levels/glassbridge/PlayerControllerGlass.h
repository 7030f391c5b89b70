// The contestant of the tap glass bridge: the Left and Right buttons move it
// to the next panel of that column; a panel of the breaking glass shatters
// under it and it falls; after the last pair the next press carries it to
// the finish platform. Also the tap-to-start screen, the result panels with
// their navigation, and the hint bought with a rewarded video.
#pragma once

#include "core/Attempt.h"
#include "core/SoundManagerGlass.h"
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/text_mesh.h"
#include "platform/services/rewarded_video_service.h"

namespace game {

class PlayerControllerGlass : public ls::Behaviour {
    LS_COMPONENT(PlayerControllerGlass)
public:
    ls::Ref<ls::GameObject> leftCubes;  // children: the left panels, child 0 nearest the start
    ls::Ref<ls::GameObject> rightCubes; // the same for the right column
    ls::Ref<ls::GameObject> finalCube;  // the finish platform
    ls::Ref<ls::Animator> anim;         // taken from the contestant on start
    int currentCubeNumber = 0;          // jumps made, so the index of the next pair
    ls::Ref<ls::GameObject> rightButton, leftButton;
    ls::Ref<ls::GameObject> particles; // template: the shatter effect
    ls::Ref<SoundManagerGlass> SMG;
    ls::Ref<ls::GameObject> tapToStaart;
    ls::Ref<ls::GameObject> GamePLay;
    ls::Ref<ls::GameObject> GameOver;
    ls::Ref<ls::GameObject> LevelComplete;
    ls::Ref<ls::GameObject> watchVidedoPanel;
    ls::Ref<ls::GameObject> hintbutton;
    ls::Ref<ls::TextMesh> num;
    ls::Ref<ls::GameObject> wineffect; // optional: shown with the win (confetti)
    static void reflect(ls::Reflector<PlayerControllerGlass>& r);

    static constexpr int kPanelsPerColumn = 14;
    static constexpr float kJumpSpeed = 1.5f;  // units per second
    static constexpr float kFallSpeed = 10.5f; // units per second
    static constexpr float kFallDepth = -15;   // y the contestant falls to
    // Panel kinds are told by material: the level design's names and the
    // names of a renderer's own copy.
    static constexpr const char* kBreakingGlass = "glass";
    static constexpr const char* kHoldingGlass = "glass 1";
    static constexpr const char* kBreakingCopy = "glass (Instance)";
    static constexpr const char* kRewardedPlacement = "Rewarded_Android";

    void start() override;

    void TapToStartButton();
    void LeftButtonPressed();
    void RightButtonPressed();
    void TeleportLeft();
    void TeleportRight();
    void GameOverFunction();
    void LevelCompleteFunction();
    void RetryButton();
    void HomeButton();
    void NextButton();
    void HintButton();
    void closeHintPanel();
    void watchVideo();
    void HandleShowResult(ls::FinishResult result);

    // Whether a panel is of the breaking glass (its own material copy says).
    static bool isBreaking(const ls::GameObject& panel);

    // The one result of the crossing: a breaking landing, or the press that
    // starts the move to the platform.
    Attempt attempt;

private:
    void jumpTo(const ls::Ref<ls::GameObject>& column, const char* landing);
    void land(const ls::Ref<ls::GameObject>& column, const char* fallLine);
    void setFlags(bool idle, bool jump, bool fall);
    bool startNavigation();
    void addBlinker(const ls::Ref<ls::GameObject>& column);

    bool navigating_ = false; // a result button has started a scene load
};

} // namespace game
