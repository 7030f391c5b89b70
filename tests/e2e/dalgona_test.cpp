/*
 * Plays the box scene and the needle scene in the real binary, by bot or by script, and reads the
 * trace to check that a run ends in one result, that panels follow after fixed delays, and that
 * the result buttons lead where they should. Helpers pick out single records, times and counts.
 * Some expected numbers are not constants: the outline count comes from the shipped scene file and
 * the countdown length from a repeated float sum.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/run_binary.h"
#include "support/test_world.h"

namespace ls::test {
namespace dalgona_e2e {

// Build indices, used both to start a scene and to recognise it in the trace; Next is expected to
// load the index after it, 6 or 10.
constexpr int kBoxScene = 5, kNeedleScene = 9;

// First trace record of `kind` whose `key` equals `value` (shown, for
// "active" records); null when there is none.
nlohmann::json first(const RunResult& r, const std::string& kind, const std::string& key,
                     const std::string& value) {
    // The null default makes a record without the key compare unequal instead of throwing. For
    // active records those that hide the object are passed over, so a caller looking for a hiding
    // needs its own loop.
    for (auto& t : r.kind(kind))
        if (t.value(key, nlohmann::json()) == value && (kind != "active" || t["value"] == true))
            return t;
    return nullptr;
}
// True once the object has been switched off at all, even if it is shown again later.
bool hidden(const RunResult& r, const std::string& path) {
    for (auto& t : r.kind("active"))
        if (t["path"] == path && t["value"] == false) return true;
    return false;
}
// Frames of the headless clock for one countdown step of 1 s: the float sum
// of 1/60 s reaching 1, plus the frame that counts the step and adds nothing.
int framesPerStep() {
    // Added up in float on purpose: rounding decides which frame first reaches 1. Assuming exactly
    // 60 could be wrong by a frame per step, which over sixty steps grows to 60 frames.
    float t = 0, dt = 1.0f / 60.0f;
    int n = 0;
    while (t < 1.0f) {
        t += dt;
        ++n;
    }
    return n + 1;
}
// One headless run of the scene's bot.
RunResult autoplay(int scene, const char* mode, int seconds, int seed) {
    return runGame("--headless --prefs :memory: --scene " + std::to_string(scene) + " --autoplay " +
                   mode + " --seconds " + std::to_string(seconds) + " --seed " +
                   std::to_string(seed));
}
std::string script(const std::string& tag, const std::string& body) {
    std::string dir = tempDir(tag);
    writeFile(dir + "/s.txt", body);
    return dir + "/s.txt";
}

TEST(DalgonaBoxAutoplay, WinsAndLosesWithEverySeedOneResultEach) {
    for (int seed : {1, 7, 23, 99}) {
        RunResult w = autoplay(kBoxScene, "win", 30, seed);
        ASSERT_EQ(w.status, 0) << w.output;
        double won = firstTime(w, "log", "msg", "you won");
        // firstTime gives -1 for an event that never came, so this must hold before the delay
        // below means anything.
        ASSERT_GT(won, 0) << "seed " << seed;
        // The tolerance of 0.05 s is three frames.
        EXPECT_NEAR(firstTime(w, "active", "path", "/Canvas/WinPanel") - won, 3.0, 0.05);
        EXPECT_EQ(firstTime(w, "active", "path", "/Canvas/LosePanel"), -1);
        EXPECT_EQ(countLines(w, "log", "msg", "timeout"), 0) << "every press lifted in time";
        EXPECT_TRUE(hidden(w, "/Guard/Body")) << "the guard leaves the win view";

        RunResult l = autoplay(kBoxScene, "lose", 20, seed);
        ASSERT_EQ(l.status, 0) << l.output;
        double broke = firstTime(l, "log", "msg", "timeout");
        ASSERT_GT(broke, 0) << "seed " << seed;
        // Exact equality is meant: both messages must carry the same time stamp.
        EXPECT_EQ(firstTime(l, "log", "msg", "you lose"), broke);
        EXPECT_NEAR(firstTime(l, "active", "path", "/Canvas/LosePanel") - broke, 3.0, 0.05);
        EXPECT_EQ(firstTime(l, "active", "path", "/Canvas/WinPanel"), -1);
        EXPECT_EQ(countLines(l, "log", "msg", "you won"), 0);
        EXPECT_TRUE(hidden(l, "/Player/Body")) << "the player leaves the loss view";
    }
}

TEST(DalgonaBoxScript, TheCountdownLosesAfterSixtyStepsAndRetryReloads) {
    // The 90 s leave room for sixty steps of slightly over a second, the 3.5 s before the panel,
    // and the reload after Retry.
    RunResult r =
        runGame("--headless --scene 5 --seconds 90 --prefs :memory: --script " +
                script("dalgona_box", "wait 0.5\ntap /BoxTeal\nuntil active /Canvas/TimerPanel 5\n"
                                      "wait 0.2\nclick /Canvas/TimerPanel/Guide/Card/StartButton\n"
                                      "until active /Canvas/LosePanel 80\nwait 0.5\n"
                                      "click /Canvas/LosePanel/Card/RetryButton\nwait 3\nquit\n"));
    ASSERT_EQ(r.status, 0) << r.output;
    auto started = first(r, "active", "path", "/Canvas/TimerPanel/Guide");
    // The record found above is the guide being shown. The loop replaces it with the last one that
    // hides the guide, which is the moment START took effect and the countdown began.
    for (auto& t : r.kind("active"))
        if (t["path"] == "/Canvas/TimerPanel/Guide" && t["value"] == false) started = t;
    auto lost = first(r, "log", "msg", "lose timeout");
    ASSERT_FALSE(lost.is_null());
    // The START frame counts too, so the 60th step ends one frame short.
    EXPECT_EQ(lost["f"].get<int>() - started["f"].get<int>(), 60 * framesPerStep() - 1);
    double panel = firstTime(r, "active", "path", "/Canvas/LosePanel");
    // Half a second longer than the 3 s after a broken carving, so the two losses can be told
    // apart by their delay.
    EXPECT_NEAR(panel - lost["t"].get<double>(), 3.5, 0.05);
    EXPECT_EQ(countLines(r, "log", "msg", "you lose"), 0) << "the carving stops with the time-out";
    double loading = firstTime(r, "active", "path", "/Canvas/LoadingPanel");
    EXPECT_GT(loading, panel);
    // Counting from the loading screen leaves out the scene's first activation at the start of the
    // run.
    EXPECT_EQ(activationsAfter(r, kBoxScene, loading), 1);
    EXPECT_TRUE(interstitialAfter(r, loading));
}

// The outline pieces of the needle scene's shape `name`, as shipped.
int outlinePieces(const std::string& shape) {
    // Reading the shipped scene keeps the expected count right when a shape gains or loses pieces.
    // The walk goes from Cookie to Shapes to the named shape; if a step is not found the result is
    // -1, which no line count can equal.
    std::ifstream in(assetRoot() + "/scenes/cookie_needle.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    for (auto& o : scene["objects"])
        if (o["name"] == "Cookie")
            for (auto& c : o["children"])
                if (c["name"] == "Shapes")
                    for (auto& s : c["children"])
                        if (s["name"] == shape) {
                            int n = 0;
                            // Children without a prefab field read as an empty string and add
                            // nothing.
                            for (auto& p : s["children"])
                                n += p.value("prefab", "") == "dalgona_needle_outline" ? 1 : 0;
                            return n;
                        }
    return -1;
}
std::string shownShape(const RunResult& r) {
    for (auto& t : r.kind("active")) {
        std::string p = t["path"];
        // rfind with position 0 tests for a prefix, and 15 is that prefix's length, so
        // "/Cookie/Shapes/Star" gives "Star".
        if (t["value"] == true && p.rfind("/Cookie/Shapes/", 0) == 0) return p.substr(15);
    }
    return "";
}

TEST(CookieNeedleAutoplay, WinsByCuttingEveryOutlinePieceAndLosesOnTheInside) {
    for (int seed : {1, 8, 23, 99}) {
        RunResult w = autoplay(kNeedleScene, "win", 20, seed);
        ASSERT_EQ(w.status, 0) << w.output;
        // The seed may change which shape is drawn, so it is read from the trace before the number
        // of cuts can be checked.
        std::string shape = shownShape(w);
        ASSERT_NE(shape, "");
        EXPECT_NE(shape, "Clover") << "the last shape is never drawn";
        EXPECT_EQ(countLines(w, "log", "msg", "extra"), outlinePieces(shape)) << shape;
        double lastCut = 0;
        // There is no early exit, so lastCut ends as the time of the final piece; the win panel is
        // due one second after that one.
        for (auto& t : w.kind("log"))
            if (t["msg"] == "extra") lastCut = t["t"];
        EXPECT_NEAR(firstTime(w, "active", "path", "/Canvas/WinPanel") - lastCut, 1.0, 0.05);
        EXPECT_EQ(countLines(w, "sound", "name", "win"), 1);
        EXPECT_EQ(firstTime(w, "active", "path", "/Canvas/LosePanel"), -1);
        // The trailing space belongs to the event name and must match. Comparing with -1 accepts
        // an event sent at time 0.
        EXPECT_GT(firstTime(w, "analytics", "name", "Cookie Game "), -1);

        RunResult l = autoplay(kNeedleScene, "lose", 20, seed);
        ASSERT_EQ(l.status, 0) << l.output;
        // The crack appearing marks the moment of the loss, and the panel's delay is measured from
        // it.
        double crack = firstTime(l, "active", "path", "/Cookie/Crack");
        ASSERT_GT(crack, 0);
        EXPECT_NEAR(firstTime(l, "active", "path", "/Canvas/LosePanel") - crack, 1.0, 0.05);
        EXPECT_EQ(countLines(l, "sound", "name", "lose"), 1);
        EXPECT_EQ(firstTime(l, "active", "path", "/Canvas/WinPanel"), -1);
    }
}

TEST(CookieNeedleScript, TimeOutThirtySecondsAfterTheTapShowsZero) {
    RunResult r =
        runGame("--headless --scene 9 --seconds 40 --prefs :memory: --script " +
                script("cookie_timeout", "wait 0.5\nclick /Canvas/StartPanel/Card/StartButton\n"
                                         "until active /Canvas/LosePanel 40\nwait 1\nquit\n"));
    ASSERT_EQ(r.status, 0) << r.output;
    auto tapped = first(r, "active", "path", "/Tip");
    auto crack = first(r, "active", "path", "/Cookie/Crack");
    ASSERT_FALSE(tapped.is_null());
    ASSERT_FALSE(crack.is_null());
    // Measured in frames, not seconds: 30 s at 60 frames a second is 1800, plus one, with two
    // frames of slack for rounding.
    int frames = crack["f"].get<int>() - tapped["f"].get<int>();
    EXPECT_NEAR(frames, 1801, 2) << "30 s of 1/60 s frames, float sums included";
    EXPECT_NEAR(firstTime(r, "active", "path", "/Canvas/LosePanel") - crack["t"].get<double>(), 1.0,
                0.05);
    EXPECT_EQ(countLines(r, "sound", "name", "lose"), 1);
    EXPECT_EQ(countLines(r, "sound", "name", "shatter"), 1);
}

TEST(CookieNeedleScript, NextStoresTheLevelPlusOneAndLoadsTheFollowingScene) {
    std::string dir = tempDir("cookie_next");
    RunResult r = runGame("--headless --scene 9 --autoplay win --seconds 20 --prefs " + dir +
                          "/p.sqlite3 --script " +
                          script("cookie_next", "until active /Canvas/WinPanel 20\nwait 0.5\n"
                                                "click /Canvas/WinPanel/Card/NextButton\n"
                                                "click /Canvas/WinPanel/Card/RetryButton\n"
                                                "wait 2\nquit\n"));
    ASSERT_EQ(r.status, 0) << r.output;
    double overlay = firstTime(r, "active", "path", "/Canvas/loading/Spinner");
    ASSERT_GT(overlay, 0) << "the loading overlay shows";
    int level = -1, writes = 0;
    // Writes in the overlay's own frame count, so the bound is inclusive; earlier ones, such as
    // those of a first run, do not.
    for (auto& p : r.kind("prefs"))
        if (p["key"] == "level" && p["op"] == "set" && p["t"].get<double>() >= overlay) {
            level = p["value"];
            ++writes;
        }
    EXPECT_EQ(writes, 1) << "one store, the second button does nothing";
    EXPECT_EQ(level, 1) << "a fresh store starts the level at 0";
    std::vector<int> loaded;
    for (auto& s : r.kind("scene"))
        if (s["event"] == "active" && s["t"].get<double>() > overlay) loaded.push_back(s["index"]);
    // Comparing the whole list checks the target and also that nothing else was loaded.
    EXPECT_EQ(loaded, std::vector<int>{kNeedleScene + 1});
    EXPECT_TRUE(interstitialAfter(r, overlay));
}

TEST(DalgonaNavigation, ResultPanelButtonsFollowTheLevelFlow) {
    struct Case {
        int scene;
        const char* mode; // the bot's result
        const char* panel;
        const char* button;
        int loads;
        bool levelUp;
        const char* screen; // shown on the way out ("" for none)
    };
    // Next is the one button here that raises the level; Home and Retry must leave it alone. The
    // panels come from a bot win in the box scene and a bot loss in the needle scene.
    const Case cases[] = {
        {kBoxScene, "win", "/Canvas/WinPanel", "NextButton", kBoxScene + 1, true, ""},
        {kBoxScene, "win", "/Canvas/WinPanel", "HomeButton", 0, false, "/Canvas/LoadingPanel"},
        {kNeedleScene, "lose", "/Canvas/LosePanel", "RetryButton", kNeedleScene, false,
         "/Canvas/loading/Spinner"},
        {kNeedleScene, "lose", "/Canvas/LosePanel", "HomeButton", 0, false,
         "/Canvas/loading/Spinner"},
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.panel) + "/" + c.button + " in " + std::to_string(c.scene);
        std::string s =
            script("dalgona_nav", std::string("until active ") + c.panel + " 30\nwait 0.5\nclick " +
                                      c.panel + "/Card/" + c.button + "\nwait 2\nquit\n");
        RunResult r = runGame("--headless --prefs :memory: --seconds 40 --scene " +
                              std::to_string(c.scene) + " --autoplay " + c.mode + " --script " + s);
        ASSERT_EQ(r.status, 0) << what << r.output;
        // The click leaves no time of its own to read, so it is worked out as the panel's time
        // plus the script's 0.5 s wait. Later checks allow 0.02 s less, just over one frame.
        double pressed = firstTime(r, "active", "path", c.panel) + 0.5;
        std::vector<int> loaded;
        // Starts far in the future so that the first arrival replaces it; with no arrival the
        // window below stays open to the end of the run.
        double arrived = 1e9;
        for (auto& e : r.kind("scene"))
            if (e["event"] == "active" && e["t"].get<double>() > pressed) {
                loaded.push_back(e["index"]);
                arrived = std::min(arrived, e["t"].get<double>());
            }
        EXPECT_EQ(loaded, std::vector<int>{c.loads}) << what;
        bool raised = false; // by the button, before the next scene writes its own keys
        for (auto& p : r.kind("prefs")) {
            double t = p["t"];
            // The upper bound is strict, so a write in the arrival frame is credited to the next
            // scene. This matters for Home, where the menu itself raises a level of 0 to 1.
            raised = raised || (p["key"] == "level" && t >= pressed - 0.02 && t < arrived);
        }
        EXPECT_EQ(raised, c.levelUp) << what;
        // An empty name makes no claim either way about a loading screen.
        if (*c.screen) {
            EXPECT_GE(firstTime(r, "active", "path", c.screen), pressed - 0.02) << what;
        }
        // Expected for all four ways out, Home and Retry included.
        EXPECT_TRUE(interstitialAfter(r, pressed - 0.02)) << what;
    }
}

} // namespace dalgona_e2e
} // namespace ls::test
