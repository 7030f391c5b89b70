/*
 * Plays scene 6 in headless runs and judges each one afterwards from its trace, never from live
 * game state. Two tests let a bot win or lose under four seeds, and two feed the game a written
 * script of waits and clicks. The helpers turn trace records into lists of game times, so most
 * checks compare when one event happened with when another did. Each run keeps its prefs in
 * memory.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace marbles_e2e {

// One frame at 60 per second, the unit of the timing tolerances: 3 * kFrame allows 0.05 s either
// way.
constexpr double kFrame = 1.0 / 60;

// Game times of the trace records of `kind` whose `key` is `value` (shown,
// for "active").
std::vector<double> times(const RunResult& r, const std::string& kind, const std::string& key,
                          const nlohmann::json& value, bool shown = true) {
    // A record without `key` yields null and so fails to match. `shown` matters for "active"
    // records alone: true picks the moments an object appears, false those it is hidden. Times
    // keep trace order, which first() and back() rely on.
    std::vector<double> out;
    for (auto& t : r.kind(kind))
        if (t.value(key, nlohmann::json()) == value && (kind != "active" || t["value"] == shown))
            out.push_back(t["t"]);
    return out;
}

// -1 stands for "never happened". A panel that never shows then gives a negative delay, which
// fails the 5 second checks.
double first(const std::vector<double>& v) {
    return v.empty() ? -1 : v.front();
}

// True if an ad record within 0.05 s of `at` mentions an interstitial anywhere in its JSON. The
// missing first letter lets both "Interstitial" and "interstitial" match.
bool interstitialAt(const RunResult& r, double at) {
    for (auto& a : r.kind("ads"))
        if (std::abs(a["t"].get<double>() - at) < 0.05 &&
            a.dump().find("nterstitial") != std::string::npos)
            return true;
    return false;
}

TEST(MarblesAutoplay, TheWinBotThrowsOnceAndTheWinPanelFollowsFiveSecondsLater) {
    for (const char* seed : {"1", "5", "23", "99"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        RunResult r = runGame(std::string("--headless --scene 6 --autoplay win --seconds 12 ") +
                              "--prefs :memory: --seed " + seed);
        // A failed ASSERT leaves the whole test, so the remaining seeds are not run.
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(times(r, "analytics", "name", "Marble Game").size(), 1u);
        auto won = times(r, "sound", "name", "win");
        ASSERT_EQ(won.size(), 1u);
        EXPECT_NEAR(first(times(r, "active", "path", "/Canvas/WinPanel")) - won[0], 5.0, kFrame);
        // Exact equality is meant: the confetti carries the same time stamp as the win sound,
        // while the panel waits 5 s.
        EXPECT_EQ(first(times(r, "active", "path", "/WinConfetti")), won[0]);
        EXPECT_TRUE(times(r, "active", "path", "/Canvas/LosePanel").empty());
        EXPECT_TRUE(times(r, "sound", "name", "lose").empty());
    }
}

TEST(MarblesAutoplay, TheLoseBotMissesFiveTimesAndTheLosePanelFollowsWithAnInterstitial) {
    for (const char* seed : {"1", "5", "23", "99"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        RunResult r = runGame(std::string("--headless --scene 6 --autoplay lose --seconds 30 ") +
                              "--prefs :memory: --seed " + seed);
        ASSERT_EQ(r.status, 0) << r.output;
        auto spawned = times(r, "analytics", "name", "Marble Game");
        EXPECT_EQ(spawned.size(), 5u);
        // Icon k goes as marble k+1 is handed out, in order.
        for (int k = 0; k < 5; ++k) {
            // Passing false selects the record that hides the icon.
            auto gone = times(r, "active", "path",
                              "/PlayCanvas/MarblePanel/Icons/Icon" + std::to_string(k), false);
            ASSERT_EQ(gone.size(), 1u) << "icon " << k;
            // The count of 5 above is only an EXPECT, so the test goes on with fewer marbles; this
            // keeps the index within the list.
            if (k < static_cast<int>(spawned.size())) {
                EXPECT_NEAR(gone[0], spawned[k], 2 * kFrame);
            }
        }
        // This log text marks the braking of a marble and must match the game's message exactly.
        auto braked = times(r, "log", "msg", "entre 000000000000000");
        EXPECT_EQ(braked.size(), 5u);
        auto lost = times(r, "sound", "name", "lose");
        ASSERT_EQ(lost.size(), 1u);
        EXPECT_GT(lost[0], spawned.back()) << "the fifth landing loses";
        EXPECT_LT(lost[0], braked.back()) << "at once, before the marble is braked";
        double panel = first(times(r, "active", "path", "/Canvas/LosePanel"));
        EXPECT_NEAR(panel - lost[0], 5.0, kFrame);
        EXPECT_TRUE(interstitialAt(r, panel));
        EXPECT_TRUE(times(r, "sound", "name", "win").empty());
        EXPECT_TRUE(times(r, "active", "path", "/Canvas/WinPanel").empty());
    }
}

TEST(MarblesScript, WaitingOutTheCountdownLosesAtSixtyFiveSecondsAndRetryReloads) {
    std::string dir = tempDir("marbles");
    writeFile(dir + "/s.txt", "wait 0.5\nclick /Canvas/StartPanel/Card/StartButton\n"
                              "until active /Canvas/LosePanel 80\nwait 0.5\n"
                              "click /Canvas/LosePanel/Card/RetryButton\nwait 3\nquit\n");
    // The script needs about 74 s: 0.5 before the click, 65 of countdown, 5 to the panel, then 0.5
    // and 3. The 90 s leave room for that.
    RunResult r =
        runGame("--headless --scene 6 --seconds 90 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    double start = first(times(r, "active", "path", "/PlayCanvas/MarblePanel"));
    double lost = first(times(r, "sound", "name", "lose"));
    // The launch point sees the countdown at 0 the frame after it gets there,
    // and the loss sequence starts the frame after that.
    EXPECT_NEAR(lost - start, 65, 3 * kFrame);
    double panel = first(times(r, "active", "path", "/Canvas/LosePanel"));
    EXPECT_NEAR(panel - lost, 5, kFrame);
    double loading = first(times(r, "active", "path", "/Canvas/LoadingPanel"));
    // Since `loading` is the panel's first showing, this also proves it was not shown before the
    // lose panel.
    EXPECT_GT(loading, panel);
    EXPECT_TRUE(interstitialAt(r, loading)) << "Retry asks for an interstitial";
    EXPECT_EQ(activationsAfter(r, 6, loading), 1);
}

// A throw 0.4 s after START stands in the middle of the bar, which sweeps one way in
// 0.3 s.
TEST(MarblesScript, AStraightThrowWinsAndTheWinPanelLeadsOn) {
    struct Case {
        const char* button;
        int scene;
        bool counts; // the level counter goes up
    };
    // Next leads to the following build index, 6 + 1 = 7, Home to 0 and Retry back to 6.
    for (const Case& c : {Case{"NextButton", 7, true}, Case{"HomeButton", 0, false},
                          Case{"RetryButton", 6, false}}) {
        SCOPED_TRACE(c.button);
        std::string dir = tempDir("marbles");
        writeFile(dir + "/s.txt",
                  std::string("wait 0.5\nclick /Canvas/StartPanel/Card/StartButton\n"
                              "wait 0.4\nclick /PlayCanvas/MarblePanel/ThrowButton\n"
                              "until active /Canvas/WinPanel 10\nwait 0.5\nclick "
                              "/Canvas/WinPanel/Card/") +
                      c.button + "\nwait 3\nquit\n");
        RunResult r = runGame("--headless --scene 6 --seconds 30 --prefs :memory: --script " + dir +
                              "/s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        double panel = first(times(r, "active", "path", "/Canvas/WinPanel"));
        EXPECT_NEAR(panel - first(times(r, "sound", "name", "win")), 5, kFrame);
        // Only the first scene to become active after the win panel counts, which leaves out the
        // run's own start. If none does, `loaded` stays -1 and matches no case.
        double loadedAt = -1;
        int loaded = -1;
        for (auto& s : r.kind("scene"))
            if (s["event"] == "active" && s["t"].get<double>() > panel && loadedAt < 0) {
                loadedAt = s["t"];
                loaded = s["index"];
            }
        EXPECT_EQ(loaded, c.scene);
        // Written by the button, before the scene it loads runs (the menu
        // raises a counter of 0 itself).
        std::vector<int> levels;
        for (auto& p : r.kind("prefs"))
            if (p["key"] == "level" && p["t"].get<double>() > panel &&
                p["t"].get<double>() < loadedAt)
                levels.push_back(p["value"]);
        // Comparing whole lists checks value and number of writes at once: Next must write 1
        // exactly once, the others nothing.
        EXPECT_EQ(levels, c.counts ? std::vector<int>{1} : std::vector<int>{});
        bool asked = false;
        // Looser in time than interstitialAt, as any moment after the panel will do, but stricter
        // in text: the record must contain "interstitial.show".
        for (auto& a : r.kind("ads"))
            asked = asked || (a["t"].get<double>() > panel &&
                              a.dump().find("interstitial.show") != std::string::npos);
        EXPECT_TRUE(asked) << "every way out of the win panel asks for an interstitial";
    }
}

} // namespace marbles_e2e
} // namespace ls::test
