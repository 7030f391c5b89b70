// The overlay of a windowed run: its controls, "escape" and the countdown.
#include "platform/services/ad_overlay.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace {
using namespace ls;

// Used for the input and for placing the controls alike; with two different sizes a press would
// miss its button.
const Vec2 kScreen{540, 960};

// One case: what is pressed, when, and whether that takes the screen down. When ends is false, how
// is not looked at.
struct Action {
    const char* name;
    AdScreenKind kind;
    Rect (*control)(Vec2); // pressed at its centre; null: press elsewhere
    bool escape;
    double at; // seconds after the screen went up
    bool ends;
    AdScreenEnd how;
};

class OverlayWindowed : public ::testing::TestWithParam<Action> {};

// Puts a 5 second screen up at time 0, makes one press or escape at the given time, and checks the
// callback, the playing signal and whether the screen is still up. The callback may run at most
// once.
TEST_P(OverlayWindowed, EndsByItsControls) {
    const auto& c = GetParam();
    AdOverlay overlay(false);
    std::vector<AdScreenEnd> ends;
    std::vector<bool> playing;
    // Connected before present(), or the first "true" would be missed.
    overlay.playingChanged.connect([&](bool on) { playing.push_back(on); });
    ASSERT_TRUE(overlay.present(
        c.kind, "t", 5, AdScreenEnd::Completed, [&](AdScreenEnd e) { ends.push_back(e); }, 0));
    // Refused while the first screen is up. The first one must stay as it was, which the single
    // end checked below confirms.
    EXPECT_FALSE(overlay.present(AdScreenKind::Interstitial, "second", 5, AdScreenEnd::Closed,
                                 nullptr, 0)); // one screen at a time
    InputState in;
    in.screenSize = kScreen;
    // A case with neither escape nor a control presses near the left edge, 30 percent of the way
    // up, where none of the tested controls respond.
    if (c.escape)
        in.keyPress("escape");
    else
        in.press(c.control ? c.control(kScreen).center() : Vec2{5, kScreen.y * 0.3f});
    overlay.handleInput(in, c.at); // the module's order: presses first, then the clock
    overlay.update(c.at);
    EXPECT_EQ(in.pointerTakenByUi, !c.escape); // a screen covers everything
    // Stops the test on a wrong count, since ends[0] is read next.
    ASSERT_EQ(ends.size(), c.ends ? 1u : 0u) << c.name;
    if (c.ends) {
        EXPECT_EQ(ends[0], c.how) << c.name;
        // One "true" on going up and one "false" on coming down, with no repeats.
        EXPECT_EQ(playing, (std::vector<bool>{true, false}));
    }
    EXPECT_EQ(overlay.up(), !c.ends);
}

// An interstitial can be closed from 5 seconds on, by button or escape alike, and otherwise stays
// even at 100. A video can be skipped at 1 second and ends by itself at 5 as Completed. A review
// prompt can be answered at once, at time 0, and both of its buttons report Closed.
INSTANTIATE_TEST_SUITE_P(
    Actions, OverlayWindowed,
    ::testing::Values(Action{"closeInterstitial", AdScreenKind::Interstitial,
                             &AdOverlay::closeButton, false, 5, true, AdScreenEnd::Closed},
                      Action{"escapeInterstitial", AdScreenKind::Interstitial, nullptr, true, 5,
                             true, AdScreenEnd::Closed},
                      Action{"interstitialCloseWaitsForItsCountdown", AdScreenKind::Interstitial,
                             &AdOverlay::closeButton, false, 4.9, false, AdScreenEnd::Closed},
                      Action{"interstitialEscapeWaitsToo", AdScreenKind::Interstitial, nullptr,
                             true, 4.9, false, AdScreenEnd::Closed},
                      Action{"interstitialWaitsForThePlayer", AdScreenKind::Interstitial, nullptr,
                             false, 100, false, AdScreenEnd::Closed},
                      Action{"skipVideo", AdScreenKind::RewardedVideo, &AdOverlay::skipButton,
                             false, 1, true, AdScreenEnd::Skipped},
                      Action{"escapeVideo", AdScreenKind::RewardedVideo, nullptr, true, 1, true,
                             AdScreenEnd::Skipped},
                      Action{"videoCountdownEnds", AdScreenKind::RewardedVideo, nullptr, false, 5,
                             true, AdScreenEnd::Completed},
                      Action{"videoIgnoresOtherPresses", AdScreenKind::RewardedVideo, nullptr,
                             false, 2, false, AdScreenEnd::Completed},
                      Action{"reviewNotNow", AdScreenKind::Review, &AdOverlay::notNowButton, false,
                             0, true, AdScreenEnd::Closed},
                      Action{"reviewRate", AdScreenKind::Review, &AdOverlay::rateButton, false, 0,
                             true, AdScreenEnd::Closed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Overlay, DrawsTheMarkAndTheCountdown) {
    AdOverlay overlay(false);
    overlay.present(AdScreenKind::RewardedVideo, "video", 5, AdScreenEnd::Completed, nullptr, 0);
    Draw2DList list;
    // At 1.5 seconds 3.5 are left. The text rounds up to 4, so it does not show 0 while there is
    // still time to wait, whereas secondsLeft() gives the exact value.
    overlay.draw(list, kScreen, 1.5);
    std::vector<std::string> texts;
    for (auto& it : list.items)
        if (it.kind == Draw2DItem::Kind::Text) texts.push_back(it.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "SIMULATED AD"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Reward in 4 s"), texts.end());
    EXPECT_FLOAT_EQ(overlay.secondsLeft(1.5), 3.5f);
}

TEST(Overlay, AnInterstitialCountsDownToItsCloseButton) {
    AdOverlay overlay(false);
    // The screen is given 30 seconds, yet its close button is ready after 5: the wait does not
    // follow the length passed in.
    overlay.present(AdScreenKind::Interstitial, "ad", 30, AdScreenEnd::Closed, nullptr, 0);
    // Draws into a fresh list and returns the first text whose rectangle covers the centre of the
    // close button, or an empty string if there is none.
    auto closeText = [&](double now) {
        Draw2DList list;
        overlay.draw(list, kScreen, now);
        Rect close = AdOverlay::closeButton(kScreen);
        for (auto& it : list.items)
            if (it.kind == Draw2DItem::Kind::Text && it.rect.contains(close.center()))
                return it.text;
        return std::string();
    };
    EXPECT_EQ(closeText(0), "5");
    // 5 - 3.2 leaves 1.8 seconds, rounded up to 2.
    EXPECT_EQ(closeText(3.2), "2");
    EXPECT_EQ(closeText(5), "X");
}

// The minute runs from the end of the ad, not from its start: one that ended at 10 blocks until
// 70, so 69.9 is still refused.
TEST(Overlay, UnrequestedAdsWaitAMinuteAfterAnyFullScreenAd) {
    struct Case {
        AdScreenKind before;
        double endedAt, askedAt;
        bool allowed;
    };
    const Case cases[] = {
        {AdScreenKind::Interstitial, 10, 69.9, false},
        {AdScreenKind::Interstitial, 10, 70, true},
        {AdScreenKind::RewardedVideo, 10, 11, false}, // right after a video the player chose
        {AdScreenKind::Review, 10, 11, true},         // a review prompt is no ad
    };
    for (const Case& c : cases) {
        AdOverlay overlay(true);
        EXPECT_TRUE(overlay.allowsUnrequested(0)) << "the first one of a run";
        // The screen lasts 1 second and starts 1 second before endedAt, so that the update() at
        // endedAt is the one that ends it. Half a second earlier it is still up and blocks any
        // other.
        overlay.present(c.before, "x", 1, AdScreenEnd::Closed, nullptr, c.endedAt - 1);
        EXPECT_FALSE(overlay.allowsUnrequested(c.endedAt - 0.5)) << "one is up";
        overlay.update(c.endedAt);
        EXPECT_EQ(overlay.allowsUnrequested(c.askedAt), c.allowed) << c.askedAt;
    }
}

TEST(Overlay, ControlsAreThumbSizedAndOnScreen) {
    // A tall phone at two densities and a small, squarer screen, where controls of a fixed size
    // would be most likely to run off the edge.
    for (Vec2 s : {Vec2{540, 960}, Vec2{1080, 1920}, Vec2{320, 480}}) {
        for (auto control : {&AdOverlay::closeButton, &AdOverlay::skipButton,
                             &AdOverlay::notNowButton, &AdOverlay::rateButton}) {
            Rect r = control(s);
            // At least 48 dp wide, with dp() giving the pixels per dp for this screen; the 0.01
            // allows for float rounding.
            EXPECT_GE(r.w, 48 * AdOverlay::dp(s) - 0.01f);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.w, s.x);
            EXPECT_LE(r.y + r.h, s.y);
        }
    }
}

} // namespace
