/*
 * Plays scene 8 headless and compares the trace with distances and panel choices read from the
 * shipped scene file. Bots cover a win, a fall and the stored loss counter; scripts press the left
 * and right buttons, watch the hint's video and use the result buttons. Small helpers turn the
 * trace into lists of times or written values, so one comparison checks both how often something
 * happened and when. Changing the bridge layout therefore changes what the scripts press and the
 * walk they expect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "support/run_binary.h"

namespace ls::test::glass_tap_e2e {
namespace {

using Json = nlohmann::json;

// The shipped scene, read as level design: where things stand and which
// column holds at each pair.
struct TapBridge {
    // Owns the parsed scene. The references that object() returns point into it, so they must not
    // outlive the TapBridge.
    Json doc;
    // A missing or malformed file makes the parser throw, which fails the test before any game is
    // run.
    TapBridge() {
        std::ifstream in(std::string(LS_SOURCE_DIR) + "/assets/scenes/glassbridge_tap.json");
        doc = Json::parse(in);
    }
    // Searches the top level only, not children. An unknown name records a failure and returns the
    // whole document, because a reference has to refer to something; the caller then carries on
    // with the wrong object.
    const Json& object(const std::string& name) const {
        for (const Json& o : doc["objects"])
            if (o["name"] == name) return o;
        ADD_FAILURE() << "no object " << name;
        return doc;
    }
    // 'L' or 'R' for the holding panel of every pair.
    std::string path() const {
        // Reads the left column alone, since the side that does not hold is the opposite one. Left
        // materials of "glass 1", another, "glass 1" give "LRL". The order of the children is the
        // order of the pairs.
        std::string p;
        for (const Json& g : object("LeftCubes")["children"])
            p += g["components"][0]["material"] == "glass 1" ? 'L' : 'R';
        return p;
    }
    // Positions are x, y, z arrays; the height at index 1 is left out because the walk is measured
    // on the ground plane.
    static double distanceXZ(const Json& a, const Json& b) {
        return std::hypot(a[0].get<double>() - b[0].get<double>(),
                          a[2].get<double>() - b[2].get<double>());
    }
    // From the last holding panel to the finish platform.
    double finishDistance() const {
        std::string p = path();
        // The last letter of the path picks the column, and that column's last child is the panel
        // the contestant leaves from.
        const Json& last = object(p.back() == 'L' ? "LeftCubes" : "RightCubes")["children"].back();
        return distanceXZ(last["position"], object("FinishPlatform")["position"]);
    }
};

// Unit of the timing tolerances: two frames come to about 0.033 s.
constexpr double kFrame = 1.0 / 60;

// Times of trace records of `kind` whose `key` is `value` (objects shown,
// for "active").
std::vector<double> times(const RunResult& r, const std::string& kind, const std::string& key,
                          const Json& value) {
    // A record without the key yields null instead of throwing. For "active" records only those
    // that show the object are kept, so a panel that is shown, hidden and shown again gives two
    // times.
    std::vector<double> out;
    for (auto& t : r.kind(kind))
        if (t.value(key, Json()) == value && (kind != "active" || t["value"] == true))
            out.push_back(t["t"]);
    return out;
}
// Keeps single plays of a clip and leaves out other sound operations, such as a resume, that may
// carry the same name.
std::vector<double> oneShots(const RunResult& r, const std::string& clip) {
    std::vector<double> out;
    for (auto& t : r.kind("sound"))
        if (t["op"] == "oneshot" && t["name"] == clip) out.push_back(t["t"]);
    return out;
}
// Returns the written values in order and skips reads, so a list of one value also proves that
// there was only one write.
std::vector<Json> prefsWrites(const RunResult& r, const std::string& key) {
    std::vector<Json> out;
    for (auto& t : r.kind("prefs"))
        if (t["op"] == "set" && t["key"] == key) out.push_back(t["value"]);
    return out;
}

// These have no leading space, so the command they are appended to must end with one.
const char* const kSeeds[] = {"", "--seed 2", "--seed 3", "--seed 4"};

TEST(GlassTapAutoplay, TheBotThatWatchedTheBlinkWinsWithEverySeed) {
    // The expected walk comes from the scene file, so moving the finish platform does not break
    // the test.
    double walk = TapBridge().finishDistance() / 1.5; // 1.5 units per second
    for (const char* seed : kSeeds) {
        SCOPED_TRACE(seed);
        RunResult r = runGame(std::string("--headless --scene 8 --autoplay win --seconds 50 "
                                          "--prefs :memory: ") +
                              seed);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(times(r, "analytics", "name", "Glass Bridge").size(), 1u);
        auto panel = times(r, "active", "path", "/Canvas/LevelComplete");
        auto jumps = oneShots(r, "jump");
        ASSERT_EQ(panel.size(), 1u);
        ASSERT_EQ(jumps.size(), 15u) << "14 pairs and the finishing press";
        // The last jump sound belongs to the finishing press, so the time from there to the panel
        // is the walk alone.
        EXPECT_NEAR(panel[0] - jumps.back(), walk, 2 * kFrame);
        // Requires exactly one win sound, at the very time the panel is shown.
        EXPECT_EQ(oneShots(r, "win"), std::vector<double>{panel[0]});
        EXPECT_TRUE(times(r, "active", "path", "/Canvas/GameOver").empty());
        EXPECT_TRUE(oneShots(r, "shatter").empty());
        EXPECT_TRUE(prefsWrites(r, "glassAdCounter").empty());
    }
}

TEST(GlassTapAutoplay, TheLosingBotBreaksAPanelAndFallsWithEverySeed) {
    for (const char* seed : kSeeds) {
        SCOPED_TRACE(seed);
        RunResult r = runGame(std::string("--headless --scene 8 --autoplay lose --seconds 20 "
                                          "--prefs :memory: ") +
                              seed);
        ASSERT_EQ(r.status, 0) << r.output;
        auto shatter = oneShots(r, "shatter");
        auto panel = times(r, "active", "path", "/Canvas/GameOver");
        ASSERT_EQ(shatter.size(), 1u);
        ASSERT_EQ(panel.size(), 1u);
        // The panel breaking and the fall must share one trace time.
        EXPECT_EQ(oneShots(r, "fall"), shatter);
        // From the bridge (y 0) down to y = -15 at 10.5 units per second.
        EXPECT_NEAR(panel[0] - shatter[0], 15 / 10.5, 2 * kFrame);
        EXPECT_EQ(oneShots(r, "lose"), panel);
        // The store in memory starts empty for each seed, so the counter always goes to 1 here.
        EXPECT_EQ(prefsWrites(r, "glassAdCounter"), std::vector<Json>{1});
        EXPECT_TRUE(times(r, "active", "path", "/Canvas/LevelComplete").empty());
        EXPECT_TRUE(oneShots(r, "win").empty());
    }
}

// Both runs use one file, made once outside the loop: the first loss must write 1, and the second
// must read that back and write 2.
TEST(GlassTapAutoplay, EachLossRaisesTheStoredCounterByOne) {
    std::string prefs = tempDir("glasstap-counter") + "/prefs.sqlite3";
    for (int loss = 1; loss <= 2; ++loss) {
        RunResult r =
            runGame("--headless --scene 8 --autoplay lose --seconds 20 --prefs '" + prefs + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(prefsWrites(r, "glassAdCounter"), std::vector<Json>{loss});
    }
}

// A script that taps to start after the blink and presses `presses` in turn
// ('L', 'R'), each once the buttons are back.
std::string playScript(const std::string& presses) {
    // Waiting for the left button before each press matters, as the buttons are away during a jump
    // and a click then would not count as a move.
    std::string s = "wait 1.5\nclick /Canvas/TapToStart\n";
    for (char c : presses)
        s += std::string("until active /Canvas/GamePLay/LeftButton 10\nwait 0.1\nclick "
                         "/Canvas/GamePLay/") +
             (c == 'L' ? "LeftButton" : "RightButton") + "\n";
    return s;
}

// Runs the same clicks under four ad policies. Only a video watched to its end may hide the hint
// button; a skipped one logs its own line, and a failed or unfilled one logs none of the three.
TEST(GlassTapAds, AVideoWatchedToTheEndRestartsTheBlinkAndTakesTheButtonAway) {
    struct Case {
        const char* policy;
        const char* line; // "" for none of the hint lines
        bool hintHidden;
    };
    const Case cases[] = {
        {"finish", "The ad was successfully shown.", true},
        {"skip", "The ad was skipped before reaching the end.", false},
        {"fail", "", false},
        {"unfilled", "", false},
    };
    const char* lines[] = {"The ad was successfully shown.",
                           "The ad was skipped before reaching the end.",
                           "The ad failed to be shown."};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        std::string dir = tempDir("glasstap-hint");
        writeFile(dir + "/s.txt",
                  "wait 1.5\nclick /Canvas/TapToStart\nwait 1\n"
                  "click /Canvas/GamePLay/HintButton\nwait 0.2\n"
                  "click /Canvas/WatchVideoPanel/Card/WatchButton\nwait 10\nquit\n");
        RunResult r = runGame(std::string("--headless --scene 8 --seconds 20 --prefs :memory: ") +
                              "--ads " + c.policy + " --script " + dir + "/s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        // Every line is checked in both directions: the expected one must be present and the
        // others absent. An empty expectation equals none of them, so all three must be absent.
        for (const char* l : lines)
            EXPECT_EQ(r.hasLog(l), std::string(c.line) == l) << l;
        // Searches the records directly, because times() drops those in which an object is hidden.
        bool hidden = false;
        for (auto& t : r.kind("active"))
            hidden = hidden || (t["path"] == "/Canvas/GamePLay/HintButton" && t["value"] == false);
        EXPECT_EQ(hidden, c.hintHidden);
    }
}

// Accepts a load at exactly time `t`, so a request made in the same frame as the given moment
// still counts.
bool loadedAfter(const RunResult& r, int index, double t) {
    for (auto& s : r.kind("scene"))
        if (s["event"] == "load" && s["index"] == index && s["t"].get<double>() >= t) return true;
    return false;
}

TEST(GlassTapResultButtons, NextStoresTheLevelOnceAndLoadsTheNextIndex) {
    std::string dir = tempDir("glasstap-next");
    // The fourteen letters of the path cross the bridge and the added "L" is the finishing press.
    // Next is then clicked twice without a wait, to show that the second click changes nothing.
    writeFile(dir + "/s.txt", playScript(TapBridge().path() + "L") +
                                  "until active /Canvas/LevelComplete 15\nwait 0.5\n"
                                  "click /Canvas/LevelComplete/Card/NextButton\n"
                                  "click /Canvas/LevelComplete/Card/NextButton\nwait 3\nquit\n");
    RunResult r =
        runGame("--headless --scene 8 --seconds 60 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    auto won = times(r, "active", "path", "/Canvas/LevelComplete");
    ASSERT_EQ(won.size(), 1u);
    // The level starts at 0 on a fresh store: Next writes 1, once.
    EXPECT_EQ(prefsWrites(r, "level"), (std::vector<Json>{0, 1}));
    EXPECT_FALSE(times(r, "active", "path", "/Canvas/loading/Spinner").empty());
    // One past the current build index of 8.
    EXPECT_TRUE(loadedAfter(r, 9, won[0]));
    EXPECT_TRUE(interstitialAfter(r, won[0], 1e-6));
}

TEST(GlassTapResultButtons, RetryReloadsAndHomeGoesToTheMenuAfterALoss) {
    // The side opposite to the first pair's holding panel: a path that starts with "L" gives "R",
    // so a single press is enough to lose.
    std::string wrong(1, TapBridge().path()[0] == 'L' ? 'R' : 'L');
    struct Case {
        const char* button;
        int index;
    };
    // Retry must load the current index 8 again, and Home index 0.
    for (Case c : {Case{"RetryButton", 8}, Case{"HomeButton", 0}}) {
        SCOPED_TRACE(c.button);
        std::string dir = tempDir("glasstap-nav");
        writeFile(dir + "/s.txt",
                  playScript(wrong) + "until active /Canvas/GameOver 10\nwait 0.5\n" +
                      "click /Canvas/GameOver/Card/" + c.button + "\nwait 3\nquit\n");
        RunResult r = runGame("--headless --scene 8 --seconds 30 --prefs :memory: --script " + dir +
                              "/s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        auto lost = times(r, "active", "path", "/Canvas/GameOver");
        ASSERT_EQ(lost.size(), 1u);
        EXPECT_FALSE(times(r, "active", "path", "/Canvas/loading/Spinner").empty());
        // The loss happens after the scene's first load, so for Retry that first load of index 8
        // cannot satisfy this.
        EXPECT_TRUE(loadedAfter(r, c.index, lost[0]));
        EXPECT_TRUE(interstitialAfter(r, lost[0], 1e-6));
    }
}

} // namespace
} // namespace ls::test::glass_tap_e2e
