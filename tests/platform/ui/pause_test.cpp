/*
 * Checks what a pause holds still (hooks, routines, the game clock, sounds) while the engine's
 * unscaled clock runs on, and which input starts or ends it. PauseTest puts a counting probe in a
 * headless world, and the tests feed input one frame at a time, then compare counters and clocks
 * with values taken once the pause has begun. Play goes on through the pause screen's buttons or a
 * direct Pause::resume(). The pause screen needs a frame to be laid out before its buttons can be
 * tapped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/reflect.h"
#include "platform/services/service_hub.h"
#include "platform/ui/button.h"
#include "platform/ui/pause.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_fixture.h"

namespace ls::test {
namespace pause_test {

// Counts the hooks and routine steps the game would see.
class PauseProbe : public Behaviour {
    LS_COMPONENT(PauseProbe)
public:
    static void reflect(Reflector<PauseProbe>&) {}
    int updates = 0, fixedUpdates = 0, routineSteps = 0;
    void start() override { startRoutine(ticking()); }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    // Runs for as long as the probe does, giving control back at each co_await. The wait comes
    // before the count, so the frame that starts the routine is not counted.
    Routine ticking() {
        for (;;) {
            co_await nextFrame();
            ++routineSteps;
        }
    }
};
LS_COMPONENT_TYPE(PauseProbe)

AudioClipRef tone(float seconds) {
    // One channel at 8000 samples a second, so tone(1) holds 8000 samples and lasts exactly one
    // second. The tests use its length, not how it sounds.
    std::vector<int16_t> s(static_cast<size_t>(seconds * 8000), 1000);
    return AudioClip::fromSamples("tone", 8000, 1, std::move(s));
}

class PauseTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        probe = tw->create("Probe")->addComponent<PauseProbe>();
        // Lets the probe start and its routine get going before a test takes its first counts.
        tw->step(2);
    }
    void TearDown() override {
        // The home action is static and would outlast the test. The Home test's action refers to
        // that test's local variables, so it must be dropped before anything else can call it.
        Pause::setHomeAction(nullptr);
        UiTest::TearDown();
    }
    void focusLost() {
        frameWith([](InputState& in) { in.focusLost = true; });
    }
    void focusGained() {
        frameWith([](InputState& in) { in.focusGained = true; });
    }
    // Button centres are known only after layout, hence the frame first. The tap then takes two
    // more frames, press and release. A failed ASSERT leaves this helper, not the calling test.
    void clickOnPauseScreen(const std::string& name) {
        tw->step(); // laid out
        auto* b = at<Button>("/PauseScreen/Card/" + name);
        ASSERT_NE(b, nullptr);
        tap(b->rect().center());
    }
    PauseProbe* probe = nullptr;
};

TEST_F(PauseTest, FocusLossHoldsTheGameUntilResumeEvenAfterFocusComesBack) {
    focusLost();
    ASSERT_TRUE(Pause::paused());
    // Taken after the frame that lost focus, so whatever still ran in that frame is part of the
    // baseline and the later comparisons can be exact.
    int updates = probe->updates, fixed = probe->fixedUpdates, steps = probe->routineSteps;
    double clock = Time::time(), engineClock = Time::state().unscaledTime;
    tw->simulate(2);
    focusGained();
    tw->simulate(1);
    EXPECT_TRUE(Pause::paused()) << "only Resume plays on";
    EXPECT_EQ(probe->updates, updates);
    EXPECT_EQ(probe->fixedUpdates, fixed);
    EXPECT_EQ(probe->routineSteps, steps);
    EXPECT_DOUBLE_EQ(Time::time(), clock);
    // Two seconds, the focus frame and one more second make slightly over 3; 2.9 leaves room for
    // frame rounding.
    EXPECT_GT(Time::state().unscaledTime, engineClock + 2.9);

    clickOnPauseScreen("Resume");
    EXPECT_FALSE(Pause::paused());
    tw->simulate(1);
    EXPECT_GT(probe->updates, updates + 50);
    EXPECT_GT(probe->fixedUpdates, fixed + 40);
    // The margin covers the frames of the tap itself, during which the clock may already be moving
    // again.
    EXPECT_NEAR(Time::time(), clock + 1, 0.05);
    tw->step();
    EXPECT_EQ(tw->world().findPath("/PauseScreen"), nullptr) << "the screen goes with the pause";
}

TEST_F(PauseTest, WhatPausesAndWhatDoesNot) {
    struct Case {
        const char* what;
        // Each entry changes the input of one frame. Escape twice needs the release in between, or
        // the second press would find the key still down.
        std::vector<std::function<void(InputState&)>> frames;
        bool paused;
    };
    auto key = [](const char* k) { return [k](InputState& in) { in.keyPress(k); }; };
    auto up = [](const char* k) { return [k](InputState& in) { in.keyRelease(k); }; };
    const std::vector<Case> cases = {
        {"escape", {key("escape")}, true},
        {"a controller's start", {key("gamepad start")}, true},
        {"escape twice plays on", {key("escape"), up("escape"), key("escape")}, false},
        {"focus gained alone", {[](InputState& in) { in.focusGained = true; }}, false},
        {"another key", {key("space")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& f : c.frames)
            frameWith(f);
        EXPECT_EQ(Pause::paused(), c.paused);
        // Puts the shared world back for the next case: the pause ends first, then both pause keys
        // go up, whether or not this case pressed them.
        Pause::resume();
        frameWith(up("escape"));
        frameWith(up("gamepad start"));
    }
}

TEST_F(PauseTest, EscapeClosesAFullScreenAdInsteadOfPausing) {
    bool closed = false;
    ASSERT_TRUE(Services::overlay().present(
        AdScreenKind::Interstitial, "ad", 60, AdScreenEnd::Closed,
        [&](AdScreenEnd) { closed = true; }, Time::state().unscaledTime));
    // Waits out the overlay's close delay so that escape can close the ad. The same key press must
    // not reach the pause as well.
    tw->simulate(AdOverlay::kCloseDelaySeconds);
    frameWith([](InputState& in) { in.keyPress("escape"); });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Pause::paused());
}

TEST_F(PauseTest, SoundHoldsWhereItIsAndPlaysOnFromThere) {
    auto* src = tw->create("Speaker")->addComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = tone(1);
    src->play();
    tw->simulate(0.3f);
    focusLost();
    float at = src->time();
    // Three seconds is longer than the whole clip, so a sound that ran on through the pause would
    // have ended here. A held sound still counts as playing.
    tw->simulate(3);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), at);
    Pause::resume();
    tw->simulate(0.6f);
    EXPECT_TRUE(src->isPlaying()) << "the clip had 0.7 s left";
    // About 0.3 s played before the pause and 0.6 s after it; another 0.15 s passes the clip's one
    // second.
    tw->simulate(0.15f);
    EXPECT_FALSE(src->isPlaying());
    auto holds = tw->traced("sound");
    int pauses = 0, resumes = 0;
    for (auto& r : holds) {
        // Other sound operations are traced too and are skipped. The pause and the resume must
        // both carry the position read above, which shows that nothing was skipped or replayed.
        if (r["op"] != "pause" && r["op"] != "resume") continue;
        (r["op"] == "pause" ? pauses : resumes) += 1;
        EXPECT_NEAR(r["at"].get<double>(), at, 1e-3);
    }
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
}

TEST_F(PauseTest, HomePlaysOnThenRunsTheGamesHomeAction) {
    // Starts as true so that the last check fails if the action never runs, as well as if it runs
    // while still paused.
    bool pausedWhenHome = true;
    int homes = 0;
    Pause::setHomeAction([&] {
        pausedWhenHome = Pause::paused();
        ++homes;
    });
    frameWith([](InputState& in) { in.keyPress("escape"); });
    clickOnPauseScreen("Home");
    EXPECT_EQ(homes, 1);
    EXPECT_FALSE(pausedWhenHome) << "the game's load runs on an unpaused clock";
}

} // namespace pause_test
} // namespace ls::test

namespace ls::test {
namespace pause_test {

TEST_F(PauseTest, TheScreenCoversTheGameAndTakesItsPresses) {
    build(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
              "children": [{"name": "Corner", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                 "anchoredPosition": [120, 120], "sizeDelta": [200, 200]},
                {"type": "Image"}, {"type": "Button"}]}]})");
    int clicks = 0;
    at<Button>("/Canvas/Corner")->onClick.addListener([&] { ++clicks; });
    focusLost();
    tw->step();
    auto* shade = at<RectTransform>("/PauseScreen/Shade");
    ASSERT_NE(shade, nullptr);
    Vec2 screen = tw->input().screenSize;
    EXPECT_NEAR(shade->rect().w, screen.x, 1);
    EXPECT_NEAR(shade->rect().h, screen.y, 1);
    // Kept from the paused state and used for both taps. The second tap lands on the same point
    // and counts, so it was the pause screen, not a missed button, that stopped the first.
    Rect corner = at<Button>("/Canvas/Corner")->rect();
    tap(corner.center());
    EXPECT_EQ(clicks, 0);
    Pause::resume();
    tw->step(2);
    tap(corner.center());
    EXPECT_EQ(clicks, 1);
}

} // namespace pause_test
} // namespace ls::test
