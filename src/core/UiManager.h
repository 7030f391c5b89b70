// The challenge HUD: start panel, countdown with its tick, the traffic-light
// indicators the doll drives, win and lose panels, and the navigation
// buttons (Retry, Next, Home) with the loading screen.
#pragma once

#include "core/gamemanager.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/reflect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class UiManager : public ls::Behaviour {
    LS_COMPONENT(UiManager)
public:
    static ls::Ref<UiManager> instance;

    ls::Ref<ls::Text> LevelText, secondmessage;
    bool skinEnter = false;
    ls::Ref<ls::GameObject> red; // carries the image filled toward red light
    ls::Ref<ls::GameObject> green;
    ls::Ref<ls::GameObject> redSignal, greenSignal, yellowSignal;
    ls::Ref<ls::GameObject> ingamepanel, playerSelectionPanel;
    ls::Ref<ls::GameObject> startpanel, gameplaypanel;
    ls::Ref<ls::GameObject> losepanel, winpanel, wineffet;
    ls::Ref<ls::Text> timershow;
    float t = 65; // seconds left; keeps falling below 0 while the countdown runs
    bool startcount = false;
    ls::Ref<ls::GameObject> bloodeefect; // template
    float ts = 1;                        // seconds to the next tick
    ls::Ref<ls::GameObject> txtpr;
    ls::Color clr;
    ls::Ref<ls::Text> progressText;
    ls::Ref<ls::GameObject> loadingPanel;
    ls::Ref<ls::Slider> slider;
    ls::Ref<gamemanager> _gamemanager;
    static void reflect(ls::Reflector<UiManager>& r);

    void awake() override;
    void update() override;

    void btnstartlvl5();
    void btn_retry();
    void nextlvl();
    void HomeButton();
    void Play();
    void NextLevel();
    // The start buttons of red light, green light and of the brawl: both
    // raise `started`, on which the level's player is released.
    void btnstart();
    void btnstart2();
    ls::Event started;
    ls::Routine LoadAsynchonously(int sceneIndex);

    // The loading screen's percentage for a raw load progress (0…1): the
    // progress over 0.9, clamped, truncated to a whole percent.
    static int loadingPercent(float progress);
    // The whole seconds the countdown label shows for t (truncated), or -1
    // when the label keeps its last text (t ≤ −1).
    static int countdownLabel(float t);

private:
    void startLoading(int sceneIndex);
    void releasePlayer();
};

} // namespace game
