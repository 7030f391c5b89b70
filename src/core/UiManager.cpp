/*
 * Runs a level's countdown and the moves between scenes. A start button swaps the panels and sets
 * startcount, after which update lowers t every frame, plays the tick and writes the label.
 * btnstart and btnstart2 also raise started through releasePlayer, while btnstartlvl5 does not.
 * The buttons that leave the scene do nothing once navigationStarted answers true; except for
 * nextlvl they load through LoadAsynchonously, which drives the loading panel.
 */
#include "core/UiManager.h"

#include "core/show.h"

#include <cmath>

#include "core/SoundManager.h"
#include "core/navigation.h"
#include "platform/core/math.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "services/ads_manager_new.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(UiManager)

Ref<UiManager> UiManager::instance;

void UiManager::reflect(Reflector<UiManager>& r) {
    r.field("LevelText", &UiManager::LevelText);
    r.field("secondmessage", &UiManager::secondmessage);
    r.field("skinEnter", &UiManager::skinEnter);
    r.field("red", &UiManager::red);
    r.field("green", &UiManager::green);
    r.field("redSignal", &UiManager::redSignal);
    r.field("greenSignal", &UiManager::greenSignal);
    r.field("yellowSignal", &UiManager::yellowSignal);
    r.field("ingamepanel", &UiManager::ingamepanel);
    r.field("playerSelectionPanel", &UiManager::playerSelectionPanel);
    r.field("startpanel", &UiManager::startpanel);
    r.field("gameplaypanel", &UiManager::gameplaypanel);
    r.field("losepanel", &UiManager::losepanel);
    r.field("winpanel", &UiManager::winpanel);
    r.field("wineffet", &UiManager::wineffet);
    r.field("timershow", &UiManager::timershow);
    r.field("t", &UiManager::t);
    r.field("startcount", &UiManager::startcount);
    r.field("bloodeefect", &UiManager::bloodeefect);
    r.field("ts", &UiManager::ts);
    r.field("txtpr", &UiManager::txtpr);
    r.field("clr", &UiManager::clr);
    r.field("progressText", &UiManager::progressText);
    r.field("loadingPanel", &UiManager::loadingPanel);
    r.field("slider", &UiManager::slider);
    r.field("_gamemanager", &UiManager::_gamemanager);
    r.method("btnstartlvl5", &UiManager::btnstartlvl5);
    r.method("btn_retry", &UiManager::btn_retry);
    r.method("nextlvl", &UiManager::nextlvl);
    r.method("HomeButton", &UiManager::HomeButton);
    r.method("Play", &UiManager::Play);
    r.method("NextLevel", &UiManager::NextLevel);
    r.method("btnstart", &UiManager::btnstart);
    r.method("btnstart2", &UiManager::btnstart2);
    r.routine("LoadAsynchonously", &UiManager::LoadAsynchonously);
}

namespace {
// Ads are optional: without a manager the buttons navigate just the same.
void interstitial() {
    if (AdsManagerNew::instance) AdsManagerNew::instance->showInterstitial();
}
gamemanager* progress() {
    return gamemanager::instance.get();
}
} // namespace

void UiManager::awake() {
    // The first one keeps the slot while it lives; a later one stays in the scene but isn't
    // reachable through instance.
    if (!instance) instance = Ref<UiManager>(this);
}

int UiManager::countdownLabel(float t) {
    // Truncation goes toward zero, so 4.9 shows 4, and both 0.5 and -0.5 show 0. The 0 thus stays
    // up for nearly two seconds, until t reaches -1.
    int n = static_cast<int>(std::trunc(t));
    return t > -1.0f && n >= 0 ? n : -1;
}

int UiManager::loadingPercent(float progress) {
    // A raw 0.45 gives 50 and a raw 0.3 gives 33; from 0.9 upward it stays at 100.
    double p = std::clamp(static_cast<double>(progress) / 0.9, 0.0, 1.0);
    // The small bias keeps float noise (0.45f / 0.9f reads 0.4999999) from
    // losing a whole percent.
    return static_cast<int>(std::floor(p * 100.0 + 1e-4));
}

void UiManager::update() {
    if (!startcount) return;
    float dt = Time::deltaTime();
    t -= dt;
    ts -= dt;
    // Ticks stop as soon as t is negative, although t itself goes on falling.
    if (ts <= 0 && t >= 0) {
        ts = 1;
        SoundManager::play("click");
    }
    int n = countdownLabel(t);
    if (n >= 0 && timershow) timershow->text = std::to_string(n);
}

void UiManager::btnstartlvl5() {
    if (AdsManagerNew::instance) AdsManagerNew::instance->HideTopBanner();
    SoundManager::stopSound("start");
    SoundManager::play("click");
    show(startpanel, false);
    show(gameplaypanel, true);
    startcount = true;
}

void UiManager::btnstart() {
    SoundManager::play("click");
    releasePlayer();
}

void UiManager::btnstart2() {
    SoundManager::stopSound("start");
    SoundManager::play("click");
    releasePlayer();
}

void UiManager::releasePlayer() {
    started.invoke();
    show(startpanel, false);
    show(gameplaypanel, true);
    startcount = true;
}

void UiManager::startLoading(int sceneIndex) {
    startRoutine(LoadAsynchonously(sceneIndex));
}

void UiManager::btn_retry() {
    if (navigationStarted()) return;
    // Retry loads the active scene again by its build index and leaves the stored level alone.
    startLoading(sceneManager().activeScene().buildIndex);
    SoundManager::stopSound("click");
    interstitial();
}

void UiManager::nextlvl() {
    if (navigationStarted()) return;
    SoundManager::stopSound("click");
    // The 1LL widens the sum, so the highest int can't overflow before clampToInt brings it back
    // into range. Without a gamemanager the level isn't stepped, but the next scene still loads.
    if (auto* g = progress()) g->setLevel(clampToInt(g->getLevel() + 1LL));
    int active = sceneManager().activeScene().buildIndex;
    // Scene 7 leads to 8, and 8 or above returns to 0. This load is started directly, so the
    // loading panel isn't shown.
    sceneManager().loadSceneAsync(active < 8 ? active + 1 : 0);
    interstitial();
}

void UiManager::HomeButton() {
    if (navigationStarted()) return;
    startLoading(0);
    interstitial();
}

void UiManager::Play() {
    if (navigationStarted()) return;
    SoundManager::play("click");
    if (!_gamemanager) return;
    // The level doubles as the build index to load. Level 0 would load scene 0, the one HomeButton
    // goes to, so it is raised to 1 first.
    if (_gamemanager->getLevel() == 0) _gamemanager->setLevel(1);
    startLoading(_gamemanager->getLevel());
}

void UiManager::NextLevel() {
    if (navigationStarted()) return;
    SoundManager::play("click");
    if (!_gamemanager) return;
    int L = _gamemanager->getLevel();
    // Level 9 goes on to 10, and 10 wraps round to 1. The load below reads the level back, so it
    // follows what was stored.
    _gamemanager->setLevel(L > 9 ? 1 : L + 1);
    startLoading(_gamemanager->getLevel());
    interstitial();
}

Routine UiManager::LoadAsynchonously(int sceneIndex) {
    show(loadingPanel, true);
    auto op = sceneManager().loadSceneAsync(sceneIndex);
    if (!op) co_return; // refused (logged by the scene manager)
    // Holds the new scene back until the bar has got far enough; the loop below lifts this.
    op->allowSceneActivation = false;
    for (;;) {
        float p = std::clamp(op->progress() / 0.9f, 0.0f, 1.0f);
        if (slider) slider->setValue(p);
        if (progressText) progressText->text = std::to_string(loadingPercent(op->progress())) + "%";
        // p is already the progress over 0.9, so activation is allowed from a raw 0.81, when the
        // label reads about 90%. A raw 0.45 gives p = 0.5 and the scene stays held.
        if (p >= 0.9f) op->allowSceneActivation = true;
        co_await nextFrame();
        // Checked after the wait, so the bar and the percentage are written at least once, even
        // when the load finishes at once.
        if (op->isDone()) co_return;
    }
}

} // namespace game
