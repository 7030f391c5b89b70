/*
 * Plays short input scripts in headless runs and reads the trace back to check how the game pauses
 * on a lost focus or on Escape, and how it leaves the pause by Resume, Escape or Home. Each test
 * writes its script to a temporary folder, passes it to runGame and takes the pause records as its
 * fixed points. Those carry both game time t and frame number f, and only f moves on during a
 * pause.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace pause_e2e {

// Game time of the pause records, in order.
std::vector<nlohmann::json> pauses(const RunResult& r) {
    // Going into a pause and leaving it each give a record, so a finished pause counts two and one
    // still open at the end of the run counts one.
    return r.kind("pause");
}

TEST(PauseRun, FocusLossStopsTheCountdownAndEverySoundResumesWhereItWas) {
    std::string dir = tempDir("pause");
    writeFile(dir + "/s.txt",
              "wait 0.5\nclick /Canvas/StartPanel/Card/StartButton\nwait 1.5\n"
              "focus lost\nwait 3\nfocus gained\nwait 1\nuntil active /PauseScreen 1\n"
              "click /PauseScreen/Card/Resume\nwait 2.2\nquit\n");
    RunResult r =
        runGame("--headless --scene 1 --seconds 30 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    auto p = pauses(r);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]["value"], true);
    EXPECT_EQ(p[0]["reason"], "focus");
    EXPECT_EQ(p[1]["reason"], "resume") << "focus gained alone does not play on";
    double at = p[0]["t"], until = p[1]["t"];
    EXPECT_DOUBLE_EQ(until, at) << "the game clock stood still";
    // Frames measure the pause because game time cannot: the script waits 3 s without focus and 1
    // s after gaining it, so at least 4 s, or 240 frames at 60 a second.
    int pausedFrames = p[1]["f"].get<int>() - p[0]["f"].get<int>();
    EXPECT_GE(pausedFrames, 4 * 60) << "the script's waits ran on";

    // No tick while paused; ticks carry on after.
    int ticksAfter = 0;
    for (auto& s : r.kind("sound")) {
        if (s["name"] != "click" || s["op"] != "play") continue;
        int f = s["f"];
        EXPECT_FALSE(f > p[0]["f"].get<int>() && f < p[1]["f"].get<int>()) << s.dump();
        if (f > p[1]["f"].get<int>()) ++ticksAfter;
    }
    // START is clicked at 0.5 s and focus goes at about 2.0 s, so the countdown stops some 1.5 s
    // in. The 2.2 s after Resume take it to about 3.7 s, which passes the ticks at 2 and 3 s and
    // no other.
    EXPECT_EQ(ticksAfter, 2);

    // The doll's song held and played on from the same place.
    std::map<std::string, double> heldAt;
    int resumed = 0;
    for (auto& s : r.kind("sound")) {
        if (s["op"] == "pause") heldAt[s["name"]] = s["at"];
        if (s["op"] == "resume") {
            ++resumed;
            ASSERT_TRUE(heldAt.count(s["name"])) << s.dump();
            EXPECT_DOUBLE_EQ(s["at"].get<double>(), heldAt[s["name"]]);
        }
    }
    EXPECT_TRUE(heldAt.count("enem"));
    // The map keeps one entry per name, so this fails when a held sound is not resumed, and also
    // when one is paused and resumed twice in the single pause.
    EXPECT_EQ(resumed, static_cast<int>(heldAt.size()));
}

TEST(PauseRun, EscapeInPlayThenHomeLoadsTheMenuBehindTheLoadingScreen) {
    std::string dir = tempDir("pause_home");
    writeFile(dir + "/s.txt",
              "wait 0.5\nclick /Canvas/StartPanel/Card/StartButton\nwait 1\n"
              "key down escape\nkey up escape\nwait 0.5\nclick /PauseScreen/Card/Home\n"
              "wait 4\nkey down escape\nkey up escape\nwait 0.5\nquit\n");
    RunResult r =
        runGame("--headless --scene 1 --seconds 30 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    auto p = pauses(r);
    // The script presses Escape again 4 s after Home, when the menu is up. A pause there would add
    // a third record.
    ASSERT_EQ(p.size(), 2u) << "Escape in the menu does not pause";
    EXPECT_EQ(p[0]["reason"], "escape");
    EXPECT_EQ(p[1]["reason"], "home");
    // firstTime gives -1 when nothing matches, so a loading panel that never shows fails here too.
    double loading = firstTime(r, "active", "path", "/Canvas/LoadingPanel");
    EXPECT_DOUBLE_EQ(loading, p[1]["t"].get<double>());
    bool menu = false;
    for (auto& s : r.kind("scene"))
        if (s["event"] == "active" && s["index"] == 0) menu = true;
    EXPECT_TRUE(menu);
}

TEST(PauseRun, HomeFromTheChallengesWithoutTheSharedHudLoadsTheMenu) {
    for (const char* scene : {"8", "9"}) { // the tap glass bridge, the needle cookie
        std::string dir = tempDir("pause_home_plain");
        writeFile(dir + "/s.txt", "wait 1\nkey down escape\nkey up escape\nwait 0.5\n"
                                  "click /PauseScreen/Card/Home\nwait 3\nquit\n");
        RunResult r = runGame(std::string("--headless --seconds 20 --prefs :memory: --scene ") +
                              scene + " --script " + dir + "/s.txt");
        ASSERT_EQ(r.status, 0) << "scene " << scene << r.output;
        auto p = pauses(r);
        ASSERT_EQ(p.size(), 2u) << "scene " << scene;
        EXPECT_EQ(p[1]["reason"], "home") << "scene " << scene;
        // The run starts straight in the challenge with --scene, so an activation of scene 0 after
        // time 0 comes from Home, and a second one would mean the menu loaded twice.
        EXPECT_EQ(activationsAfter(r, 0, 0), 1) << "scene " << scene << ": the menu";
    }
}

TEST(PauseRun, FocusLossInTheMenuPausesWithoutAHomeButton) {
    std::string dir = tempDir("pause_menu");
    writeFile(dir + "/s.txt",
              "wait 1\nfocus lost\nwait 0.5\ndrawn /PauseScreen/Card/Resume\nwait 0.1\n"
              "click /PauseScreen/Card/Home\nquit\n");
    RunResult r = runGame("--headless --seconds 10 --prefs :memory: --script " + dir + "/s.txt");
    // The click on the absent Home ends the run with status 4 before the script's quit. The probe
    // of Resume just before it, checked below, shows that the pause screen itself was up.
    EXPECT_EQ(r.status, 4) << "the menu's pause screen has no Home: " << r.output;
    EXPECT_NE(r.output.find("no object at /PauseScreen/Card/Home"), std::string::npos) << r.output;
    ASSERT_EQ(pauses(r).size(), 1u);
    auto drawn = r.kind("drawn");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NE(drawn[0].dump().find("Resume"), std::string::npos) << drawn[0].dump();
}

// Scene 7's run starts at the first press anywhere, read in a physics step:
// what was pressed under the pause screen must not start it after Resume.
TEST(PauseRun, PressesUnderThePauseScreenNeverReachTheGame) {
    struct Case {
        const char* name;
        const char* underPause; // script lines between the pause and the first real press
    };
    const Case cases[] = {
        {"Resume tapped", "click /PauseScreen/Card/Resume\n"},
        {"the shade tapped, then Resume",
         "pointer down 100 100\nwait 0.1\npointer up 100 100\nwait 0.2\n"
         "click /PauseScreen/Card/Resume\n"},
        {"the shade tapped, then Escape",
         "pointer down 100 100\nwait 0.1\npointer up 100 100\nwait 0.2\n"
         "key down escape\nkey up escape\n"},
    };
    for (const Case& c : cases) {
        std::string dir = tempDir("pause_press");
        writeFile(dir + "/s.txt",
                  std::string("wait 1\nkey down escape\nkey up escape\nwait 0.5\n") + c.underPause +
                      "wait 2\npointer down 540 300\npointer up 540 300\n"
                      "wait 1\nquit\n");
        RunResult r = runGame("--headless --scene 7 --seconds 20 --prefs :memory: --script " + dir +
                              "/s.txt");
        ASSERT_EQ(r.status, 0) << c.name << r.output;
        auto p = pauses(r);
        ASSERT_EQ(p.size(), 2u) << c.name;
        double resumed = p[1]["t"];
        double started = -1;
        for (auto& a : r.kind("active"))
            if (a["path"] == "/Canvas/StartPanel" && a["value"] == false) {
                started = a["t"];
                break;
            }
        // The real press comes 2 s after the pause ends, and 0.1 s is left as slack. A press that
        // leaked through would hide the start panel right at the resume, well under 1.9 s; a run
        // that never starts leaves -1 and fails as well.
        EXPECT_GT(started, resumed + 1.9) << c.name << ": the run starts at the first real press";
    }
}

} // namespace pause_e2e
} // namespace ls::test
