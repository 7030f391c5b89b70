/*
 * Runs the bridge crossing that is played with a left and a right button. A press moves the
 * contestant to that side's panel of the next pair, and the landing either chimes and records
 * progress or breaks the panel and starts the fall. currentCubeNumber counts the jumps begun, so a
 * landing examines the panel one below it. After the last pair, a press leads to the final cube.
 * The attempt takes its result first, and the end of the fall or of the last move then concludes
 * it with sound and panel. Tweens name their callbacks as strings, which match methods registered
 * in reflect.
 */
#include "levels/glassbridge/PlayerControllerGlass.h"

#include <algorithm>

#include "core/MenuManage.h"
#include "core/show.h"
#include "levels/glassbridge/BridgeProgress.h"
#include "levels/glassbridge/blinkPath.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/analytics.h"
#include "platform/services/service_hub.h"
#include "platform/tween/tweens.h"
#include "services/ads_manager_new.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(PlayerControllerGlass)

namespace glass_tap_controller {
// The level-design material of a panel ("" without a renderer).
std::string glassOf(const Transform* panel) {
    // Reads the shared material, whose name is the one set in the level design; isBreaking reads
    // the renderer's own material during play.
    auto* mr = panel->gameObject().getComponent<MeshRenderer>();
    return mr && mr->sharedMaterial() ? mr->sharedMaterial()->name : "";
}

// A column needs its full count of panels, each with a renderer whose
// material tells holding from breaking glass.
std::string checkColumn(const Ref<GameObject>& column, const char* field) {
    if (!column) return std::string("field '") + field + "' must be set";
    int n = column->transform().childCount();
    // More panels are refused as well as fewer, since jumpTo opens the finish after exactly this
    // many jumps.
    if (n != PlayerControllerGlass::kPanelsPerColumn)
        return std::string("field '") + field + "': " + column->path() + " has " +
               std::to_string(n) + " panels, needs " +
               std::to_string(PlayerControllerGlass::kPanelsPerColumn);
    for (Transform* c : column->transform().children()) {
        std::string glass = glassOf(c);
        if (glass != PlayerControllerGlass::kBreakingGlass &&
            glass != PlayerControllerGlass::kHoldingGlass)
            return std::string("field '") + field + "': panel " + c->gameObject().path() +
                   " needs a MeshRenderer with material \"glass\" or \"glass 1\"";
    }
    return {};
}

// Only one panel of each pair holds: two breaking panels would make the
// bridge impossible, two holding ones no challenge.
std::string checkPairs(const PlayerControllerGlass& pc) {
    // A column that is not set is already reported by checkColumn, so it is not reported again
    // here.
    if (!pc.leftCubes || !pc.rightCubes) return {};
    const Transform& l = pc.leftCubes->transform();
    const Transform& r = pc.rightCubes->transform();
    // Columns of different length are compared only as far as both reach; checkColumn reports the
    // wrong count.
    int n = std::min(l.childCount(), r.childCount());
    for (int k = 0; k < n; ++k) {
        bool left = glassOf(l.child(k)) == PlayerControllerGlass::kHoldingGlass;
        // Equal answers are the error. "glass 1" against "glass" compares true with false and
        // passes; two of either kind compare equal and the pair is named.
        if (left == (glassOf(r.child(k)) == PlayerControllerGlass::kHoldingGlass))
            return "pair " + std::to_string(k) + " (" + l.child(k)->gameObject().path() + ", " +
                   r.child(k)->gameObject().path() + ") needs exactly one panel of \"glass 1\"";
    }
    return {};
}

void interstitial() {
    if (AdsManagerNew::instance) AdsManagerNew::instance->showInterstitial();
}
} // namespace glass_tap_controller

void PlayerControllerGlass::reflect(Reflector<PlayerControllerGlass>& r) {
    r.field("leftCubes", &PlayerControllerGlass::leftCubes);
    r.field("rightCubes", &PlayerControllerGlass::rightCubes);
    r.field("finalCube", &PlayerControllerGlass::finalCube);
    r.field("anim", &PlayerControllerGlass::anim);
    r.field("currentCubeNumber", &PlayerControllerGlass::currentCubeNumber);
    r.field("rightButton", &PlayerControllerGlass::rightButton);
    r.field("leftButton", &PlayerControllerGlass::leftButton);
    r.field("particles", &PlayerControllerGlass::particles);
    r.field("SMG", &PlayerControllerGlass::SMG);
    r.field("tapToStaart", &PlayerControllerGlass::tapToStaart);
    r.field("GamePLay", &PlayerControllerGlass::GamePLay);
    r.field("GameOver", &PlayerControllerGlass::GameOver);
    r.field("LevelComplete", &PlayerControllerGlass::LevelComplete);
    r.field("watchVidedoPanel", &PlayerControllerGlass::watchVidedoPanel);
    r.field("hintbutton", &PlayerControllerGlass::hintbutton);
    r.field("num", &PlayerControllerGlass::num);
    r.field("wineffect", &PlayerControllerGlass::wineffect);
    r.method("TapToStartButton", &PlayerControllerGlass::TapToStartButton);
    r.method("LeftButtonPressed", &PlayerControllerGlass::LeftButtonPressed);
    r.method("RightButtonPressed", &PlayerControllerGlass::RightButtonPressed);
    r.method("TeleportLeft", &PlayerControllerGlass::TeleportLeft);
    r.method("TeleportRight", &PlayerControllerGlass::TeleportRight);
    r.method("GameOverFunction", &PlayerControllerGlass::GameOverFunction);
    r.method("LevelCompleteFunction", &PlayerControllerGlass::LevelCompleteFunction);
    r.method("RetryButton", &PlayerControllerGlass::RetryButton);
    r.method("HomeButton", &PlayerControllerGlass::HomeButton);
    r.method("NextButton", &PlayerControllerGlass::NextButton);
    r.method("HintButton", &PlayerControllerGlass::HintButton);
    r.method("closeHintPanel", &PlayerControllerGlass::closeHintPanel);
    r.method("watchVideo", &PlayerControllerGlass::watchVideo);
    // The two column checks look at each side alone, and the pair check then compares them.
    r.require([](const Component& c) {
        return glass_tap_controller::checkColumn(
            static_cast<const PlayerControllerGlass&>(c).leftCubes, "leftCubes");
    });
    r.require([](const Component& c) {
        return glass_tap_controller::checkColumn(
            static_cast<const PlayerControllerGlass&>(c).rightCubes, "rightCubes");
    });
    r.require([](const Component& c) {
        return glass_tap_controller::checkPairs(static_cast<const PlayerControllerGlass&>(c));
    });
    r.requireSet("finalCube", &PlayerControllerGlass::finalCube);
    r.requireSet("rightButton", &PlayerControllerGlass::rightButton);
    r.requireSet("leftButton", &PlayerControllerGlass::leftButton);
    r.requireSet("particles", &PlayerControllerGlass::particles);
    r.requireSet("SMG", &PlayerControllerGlass::SMG);
    r.requireSet("tapToStaart", &PlayerControllerGlass::tapToStaart);
    r.requireSet("GamePLay", &PlayerControllerGlass::GamePLay);
    r.requireSet("GameOver", &PlayerControllerGlass::GameOver);
    r.requireSet("LevelComplete", &PlayerControllerGlass::LevelComplete);
    r.requireSet("watchVidedoPanel", &PlayerControllerGlass::watchVidedoPanel);
    r.requireSet("hintbutton", &PlayerControllerGlass::hintbutton);
    r.requireObjectNamed("loading");
}

// Compares with kBreakingCopy, not with the kBreakingGlass of the load check, because material()
// gives the renderer's own material and not the shared one. A panel without a renderer counts as
// holding.
bool PlayerControllerGlass::isBreaking(const GameObject& panel) {
    auto* mr = panel.getComponent<MeshRenderer>();
    return mr && mr->material().name == kBreakingCopy;
}

void PlayerControllerGlass::start() {
    Analytics::customEvent("Glass Bridge");
    if (num) num->text = Prefs::getString("cNumber");
    Services::rewardedVideo().initialize(Services::settings().adsGameId, false);
    // Play begins at the first pair whatever number the scene had stored in this field.
    currentCubeNumber = 0;
    // The rig may sit on a chosen-character child rather than on this object.
    Animator* a = getComponent<Animator>();
    if (!a) a = gameObject().getComponentInChildren<Animator>();
    anim = Ref<Animator>(a);
    if (AdsManagerNew::instance) {
        AdsManagerNew::instance->LoadAds();
        AdsManagerNew::instance->ShowTopBanner();
    }
}

// idle and jump are written on every call, but fall is only ever raised: passing false leaves it
// as it was, so no later call here takes the contestant out of its fall.
void PlayerControllerGlass::setFlags(bool idle, bool jump, bool fall) {
    if (!anim) return;
    anim->setBool("idle", idle);
    anim->setBool("jump", jump);
    if (fall) anim->setBool("fall", true);
}

void PlayerControllerGlass::TapToStartButton() {
    show(tapToStaart, false);
    show(GamePLay, true);
    // Ends the blinking that the columns carry before play. Blinkers earned through the hint are
    // added later, by addBlinker.
    for (const Ref<GameObject>* column : {&leftCubes, &rightCubes})
        if (*column)
            if (auto* b = (*column)->getComponent<blinkPath>()) destroy(b);
}

void PlayerControllerGlass::LeftButtonPressed() {
    // The column and the callback belong together: TeleportLeft examines leftCubes, so a
    // mismatched pair would judge the panel on the other side.
    jumpTo(leftCubes, "TeleportLeft");
}

void PlayerControllerGlass::RightButtonPressed() {
    jumpTo(rightCubes, "TeleportRight");
}

// Handles both kinds of press: a jump to the next panel, or the last move to the final cube.
// Either way the contestant keeps its own height and only x and z change. The moves are speed
// based, so a longer distance takes longer: 6 units at a speed of 3 would last 2 seconds.
void PlayerControllerGlass::jumpTo(const Ref<GameObject>& column, const char* landing) {
    // After a breaking landing the buttons may still show, but play is over;
    // and only the first press after the last pair starts the finish.
    if (attempt.settled()) return;
    if (SMG) SMG->playAudioJump();
    Vec3 here = transform().position();
    // Panel indices run from 0 to kPanelsPerColumn - 1, so a larger number means that every pair
    // has been jumped.
    if (currentCubeNumber > kPanelsPerColumn - 1) {
        // Nothing breaks on the way to the platform: the press wins.
        attempt.settle(Result::Won, "LevelComplete");
        // The buttons can stay visible on this path, because the attempt is now settled and
        // further presses return at the top.
        setFlags(false, true, false);
        Vec3 goal = finalCube ? finalCube->transform().position() : here;
        Tweens::move(transform(), {goal.x, here.y, goal.z}, kJumpSpeed)
            .setSpeedBased()
            .setEase(Ease::Linear)
            .onComplete(*this, "LevelCompleteFunction");
        return;
    }
    Transform* panel = column ? column->transform().child(currentCubeNumber) : nullptr;
    if (!panel) return; // checked at load; a column that lost a panel takes no jump
    setFlags(false, true, false);
    Vec3 goal = panel->position();
    Tweens::move(transform(), {goal.x, here.y, goal.z}, kJumpSpeed)
        .setSpeedBased()
        .setEase(Ease::Linear)
        .onComplete(*this, landing);
    // Counted at take-off, not at landing. The first jump picks child 0 and leaves 1 here, and
    // land then subtracts 1 to find child 0 again.
    currentCubeNumber += 1;
    // Both buttons stay hidden until land shows them. A press in mid-air would raise the number
    // again, and the landing would then examine the wrong panel.
    show(leftButton, false);
    show(rightButton, false);
}

void PlayerControllerGlass::TeleportLeft() {
    land(leftCubes, "GameOverLeft");
}

void PlayerControllerGlass::TeleportRight() {
    Log::info("GameOver"); // written on every right landing, safe or not
    land(rightCubes, "GameOverRight");
}

// Judges the panel just reached. A holding one leaves the contestant idle and ready for the next
// press; a breaking one settles the loss, removes the panel and drops the contestant. fallLine is
// only the text logged for the fall.
void PlayerControllerGlass::land(const Ref<GameObject>& column, const char* fallLine) {
    setFlags(true, false, false);
    show(leftButton, true);
    show(rightButton, true);
    Transform* landed = column ? column->transform().child(currentCubeNumber - 1) : nullptr;
    if (!landed) return;
    // The number passed on is the count of pairs crossed, so landing on the first pair marks 1.
    if (!isBreaking(landed->gameObject())) {
        if (SMG) SMG->playAudioChime();
        BridgeProgress::markInScene(currentCubeNumber);
        return;
    }
    // Settled before any effect of the fall, so presses on the buttons shown again above are
    // refused by jumpTo from here on.
    if (!attempt.settle(Result::Lost)) return;
    setFlags(false, false, true);
    if (SMG) SMG->playAudioShatter();
    // Placed at the panel's position, so this has to come before the panel is destroyed.
    if (particles) instantiate(*particles, landed->position(), Quat(1, 0, 0, 0));
    destroy(&landed->gameObject());
    Log::info(fallLine);
    if (SMG) SMG->playAudioFall();
    // x and z stay as they are, which makes the fall straight down to kFallDepth; GameOverFunction
    // runs when that depth is reached.
    Vec3 p = transform().position();
    Tweens::move(transform(), {p.x, kFallDepth, p.z}, kFallSpeed)
        .setSpeedBased()
        .setEase(Ease::Linear)
        .onComplete(*this, "GameOverFunction");
}

// Runs at the end of the fall. The loss was settled in land, so this only concludes it. The
// callbacks hold their own handles to the sounds and the play panel instead of reaching through
// this object.
void PlayerControllerGlass::GameOverFunction() {
    Ref<SoundManagerGlass> sounds = SMG;
    Ref<GameObject> play = GamePLay;
    startRoutine(attempt.conclude(Result::Lost, {.cue =
                                                     [sounds] {
                                                         Prefs::addInt("glassAdCounter", 1);
                                                         if (sounds) sounds->playAudioLose();
                                                     },
                                                 .reveal = [play] { show(play, false); },
                                                 .panel = GameOver}));
}

// Runs on arrival at the final cube. The win was settled by the press in jumpTo, before the move
// began, so this adds only the sound, the effect and the panels.
void PlayerControllerGlass::LevelCompleteFunction() {
    Ref<SoundManagerGlass> sounds = SMG;
    Ref<GameObject> effect = wineffect, play = GamePLay;
    startRoutine(attempt.conclude(Result::Won, {.cue =
                                                    [sounds, effect] {
                                                        if (sounds) sounds->playAudioWin();
                                                        show(effect, true);
                                                    },
                                                .reveal = [play] { show(play, false); },
                                                .panel = LevelComplete}));
}

// Lets one scene change through. The first of Retry, Home and Next sets navigating_ and gets true;
// nothing here clears it, so a second tap or another button gets false and does nothing.
bool PlayerControllerGlass::startNavigation() {
    if (navigating_) return false;
    navigating_ = true;
    MenuManage::showLoadingOverlay();
    return true;
}

void PlayerControllerGlass::RetryButton() {
    if (!startNavigation()) return;
    // Loading the active scene by its own name starts the level over.
    sceneManager().loadSceneAsync(sceneManager().activeScene().name);
    glass_tap_controller::interstitial();
}

void PlayerControllerGlass::HomeButton() {
    if (!startNavigation()) return;
    sceneManager().loadSceneAsync(0);
    glass_tap_controller::interstitial();
}

void PlayerControllerGlass::NextButton() {
    if (!startNavigation()) return;
    // Comes after the guard, so a double tap raises the stored level by one and not by two.
    Prefs::addInt("level", 1);
    glass_tap_controller::interstitial();
    // The next level is the next scene in build order: from index 5 this loads index 6.
    sceneManager().loadSceneAsync(sceneManager().activeScene().buildIndex + 1);
}

void PlayerControllerGlass::HintButton() {
    // Only opens the offer; the hint itself is given in HandleShowResult once the video has been
    // watched to its end.
    show(watchVidedoPanel, true);
}

void PlayerControllerGlass::closeHintPanel() {
    show(watchVidedoPanel, false);
}

void PlayerControllerGlass::watchVideo() {
    RewardedVideoService& ads = Services::rewardedVideo();
    // Without a ready video the press does nothing and the offer panel stays open.
    if (!ads.isReady(kRewardedPlacement)) return;
    // The answer may come after this scene is gone: reach it through a handle.
    Ref<PlayerControllerGlass> self(this);
    ads.show(kRewardedPlacement, [self](FinishResult result) {
        if (self) self->HandleShowResult(result);
    });
}

// Makes the column blink by adding the same component that TapToStartButton removes at the start.
void PlayerControllerGlass::addBlinker(const Ref<GameObject>& column) {
    if (column) column->addComponent<blinkPath>();
}

// All three results close the offer panel, but only a finished video gives the hint. A failed or
// skipped one leaves the hint button in place, so the player can try again.
void PlayerControllerGlass::HandleShowResult(FinishResult result) {
    switch (result) {
    case FinishResult::Failed:
        Log::error("The ad failed to be shown.");
        show(watchVidedoPanel, false);
        break;
    case FinishResult::Skipped:
        Log::info("The ad was skipped before reaching the end.");
        show(watchVidedoPanel, false);
        break;
    case FinishResult::Finished:
        Log::info("The ad was successfully shown.");
        addBlinker(leftCubes);
        show(watchVidedoPanel, false);
        addBlinker(rightCubes);
        // The hint is given, so its button goes and cannot open the offer for a second one.
        show(hintbutton, false);
        break;
    }
}

} // namespace game
