/*
 * Plays the tug of war, scene 3, with bots or scripts and checks the order and timing of what the
 * trace records. The tests turn trace records into times, then compare those times: result to
 * panel, fall to defeat, button press to next scene. firstTime gives -1 when nothing matches, so a
 * time is checked to be positive before other checks build on it, or -1 is itself the expected
 * answer. The last test plays nothing: it damages one field in a copy of the scene and expects
 * --check-scenes to name it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_binary.h"

namespace ls::test {
namespace tugofwar_test {

// Counts the trace records of a kind whose key holds the value, by way of the times matchTimes
// finds. The cast to int lets callers compare with plain literals without a signed and unsigned
// mix.
int count(const RunResult& r, const std::string& kind, const std::string& key,
          const std::string& value) {
    return static_cast<int>(matchTimes(r, kind, key, value).size());
}

constexpr double kFrame = 1.0 / 60;

TEST(TugOfWarAutoplay, EachBotReachesItsResultAndThePanelFollowsFourPointSixSecondsLater) {
    struct Case {
        const char* mode;
        // Serves both as the logged message and as the name of the result sound.
        const char* log;
        const char* panel;
        const char* otherPanel;
    };
    const Case cases[] = {{"win", "win", "/Canvas/WinPanel", "/Canvas/LosePanel"},
                          {"lose", "lose", "/Canvas/LosePanel", "/Canvas/WinPanel"}};
    for (const Case& c : cases)
        for (int seed : {1, 7, 42, 2026}) {
            SCOPED_TRACE(std::string(c.mode) + " seed " + std::to_string(seed));
            RunResult r = runGame(std::string("--headless --scene 3 --autoplay ") + c.mode +
                                  " --seconds 40 --prefs :memory: --seed " + std::to_string(seed));
            ASSERT_EQ(r.status, 0) << r.output;
            double decided = firstTime(r, "log", "msg", c.log);
            double panel = firstTime(r, "active", "path", c.panel);
            // A missing result would give -1, and the difference below would then mean nothing.
            ASSERT_GT(decided, 0);
            // The tolerance is 0.025 s, so the panel may be one frame early or late but not two,
            // which would be 0.033 s.
            EXPECT_NEAR(panel - decided, 4.6, 1.5 * kFrame);
            // The sum allows one result in total, so a win followed by a loss fails as well as a
            // repeated win.
            EXPECT_EQ(count(r, "log", "msg", "win") + count(r, "log", "msg", "lose"), 1);
            EXPECT_EQ(count(r, "active", "path", c.panel), 1);
            EXPECT_EQ(firstTime(r, "active", "path", c.otherPanel), -1);
            EXPECT_EQ(count(r, "sound", "name", c.log), 1) << "one result sound";
        }
}

// The rope's enemy-side limit lies past the fourth fall of the player's team,
// so a losing player loses when that team is down to six (of ten), at that
// fall: the limit is only a backstop.
TEST(TugOfWarAutoplay, ALosingPlayerLosesAtTheFallThatLeavesTheirTeamSix) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunResult r = runGame("--headless --scene 3 --autoplay lose --seconds 20 --prefs :memory: "
                              "--seed " +
                              std::to_string(seed));
        ASSERT_EQ(r.status, 0) << r.output;
        double lost = firstTime(r, "log", "msg", "lose");
        ASSERT_GT(lost, 0);
        std::vector<double> falls;
        // The fall at the very moment of defeat counts too, hence <=. Later falls are left out, as
        // they could not have decided the match.
        for (double t : matchTimes(r, "sound", "name", "fall"))
            if (t <= lost) falls.push_back(t);
        ASSERT_EQ(falls.size(), 4u) << "ten contestants, down to six";
        // Exact equality is meant: the fall and the result must carry the same time in the trace,
        // and a result even one frame later would fail.
        EXPECT_EQ(falls.back(), lost) << "decided by the fall, not by the rope's limit";
    }
}

TEST(TugOfWarScript, RetryReloadsBehindTheLoadingScreenWithAnInterstitial) {
    std::string dir = tempDir("tugofwar");
    // The script presses Start and then does nothing, so the match is lost by standing idle. If
    // the panel did not show within 30 s, the script would time out and the status check below
    // would fail.
    writeFile(dir + "/s.txt", "wait 0.5\nclick /Canvas/StartPanel/Card/StartButton\n"
                              "until active /Canvas/LosePanel 30\nwait 0.5\n"
                              "click /Canvas/LosePanel/Card/RetryButton\nwait 3\nquit\n");
    RunResult r =
        runGame("--headless --scene 3 --seconds 40 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    double loading = firstTime(r, "active", "path", "/Canvas/LoadingPanel");
    ASSERT_GT(loading, firstTime(r, "active", "path", "/Canvas/LosePanel"));
    // Scene 3 must come up once more, and not twice, after the loading screen appears.
    EXPECT_EQ(activationsAfter(r, 3, loading), 1);
    EXPECT_TRUE(interstitialAfter(r, loading)) << "Retry asks the ads facade for an interstitial";
}

TEST(TugOfWarScript, HomeLoadsTheMenuAndNextTheFollowingChallengeCountingTheLevel) {
    struct Case {
        const char* autoplay;
        const char* button;
        int scene;
        // Whether leaving by this button stores a new "level" before the next scene is up.
        bool counts;
    };
    const Case cases[] = {{"lose", "/Canvas/LosePanel/Card/HomeButton", 0, false},
                          {"win", "/Canvas/WinPanel/Card/NextButton", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::string dir = tempDir("tugofwar");
        // Cuts the button's path down to its panel: "/Canvas/WinPanel/Card/NextButton" becomes
        // "/Canvas/WinPanel".
        std::string panel = std::string(c.button).substr(0, std::string(c.button).find("/Card"));
        writeFile(dir + "/s.txt", "until active " + panel + " 30\nwait 0.5\nclick " + c.button +
                                      "\nwait 4\nquit\n");
        RunResult r = runGame(std::string("--headless --scene 3 --seconds 40 --prefs :memory: ") +
                              "--autoplay " + c.autoplay + " --script " + dir + "/s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        // The press is not read from the trace but worked out from the panel's time and the
        // script's wait, so the 0.5 here and the one in the script must change together.
        double pressed = firstTime(r, "active", "path", panel) + 0.5;
        double loaded = -1;
        // Takes the first activation of the expected scene after the press and ignores later ones,
        // since this time closes the window for the level check.
        for (auto& s : r.kind("scene"))
            if (loaded < 0 && s["event"] == "active" && s["index"] == c.scene &&
                s["t"].get<double>() > pressed)
                loaded = s["t"];
        ASSERT_GT(loaded, 0);
        // Before the new scene is up (the menu raises a fresh counter itself).
        bool counted = false;
        // The window opens 0.1 s early because the time of the press is an estimate.
        for (auto& p : r.kind("prefs"))
            if (p["key"] == "level" && p["op"] == "set" && p["t"].get<double>() > pressed - 0.1 &&
                p["t"].get<double>() < loaded)
                counted = true;
        EXPECT_EQ(counted, c.counts);
    }
}

// The first component of `type` in a scene's object tree, with its object's path.
nlohmann::json* componentOf(nlohmann::json& objects, const std::string& type, std::string& path,
                            const std::string& parent = "") {
    // Searches depth first, looking at an object's own components before its children. The pointer
    // returned leads into the caller's tree, so writing through it edits the scene, and it is good
    // only while that tree lives unchanged.
    for (auto& o : objects) {
        std::string here = parent + "/" + o.value("name", "");
        if (o.contains("components"))
            for (auto& c : o["components"])
                if (c["type"] == type) {
                    // The path is set only on a match, so it keeps its old value when nullptr is
                    // returned.
                    path = here;
                    return &c;
                }
        if (o.contains("children"))
            if (auto* c = componentOf(o["children"], type, path, here)) return c;
    }
    return nullptr;
}

// Bad content in the shipped scene is named by --check-scenes: the file,
// the object and the field.
TEST(TugOfWarCheck, BadGaugeAndTeamContentIsRejectedByName) {
    namespace fs = std::filesystem;
    const std::string real = std::string(LS_SOURCE_DIR) + "/assets";
    struct Case {
        const char* type;
        const char* field;
        nlohmann::json value;
    };
    // Each value is well-formed JSON, so it is the check of the content that has to refuse it: an
    // empty list, a number, a single colour, and six players for a team of ten.
    const Case cases[] = {
        {"Level_3_Arrow", "list_target_positions", nlohmann::json::array()},
        {"Level_3_Arrow", "actual_pos", 7},
        {"Level_3_Arrow", "clrs", nlohmann::json::array({"#ff0000"})},
        {"Level_3_Conroller", "players",
         nlohmann::json::array({"/Rope/Players/Player 0", "/Rope/Players/Player 1",
                                "/Rope/Players/Player 2", "/Rope/Players/Player 3",
                                "/Rope/Players/Player 4", "/Rope/Players/Player 5"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The scene is read afresh for each case, so the damage done by one does not carry over to
        // the next.
        std::ifstream in(real + "/scenes/tugofwar.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        std::string path;
        nlohmann::json* comp = componentOf(scene["objects"], c.type, path);
        // The pointer is dereferenced next, so a component type gone from the scene must end the
        // test here.
        ASSERT_NE(comp, nullptr);
        (*comp)[c.field] = c.value;

        // The same tag is used for every case, and create_symlink throws if the link is already
        // there, so this relies on getting an empty directory each time.
        std::string dir = tempDir("tugofwar-check");
        // The shared content is linked, not copied, so that what the scene refers to can still be
        // found. The scenes folder is made anew below because it must hold the damaged copy and
        // its own build list.
        for (const char* shared : {"prefabs", "animations", "sounds", "materials.json"})
            if (fs::exists(real + "/" + shared))
                fs::create_symlink(real + "/" + shared, dir + "/" + shared);
        fs::create_directories(dir + "/scenes");
        writeFile(dir + "/scenes/build.json", R"({"scenes": ["tow.json"]})");
        writeFile(dir + "/scenes/tow.json", scene.dump());

        RunResult r = runGame("--check-scenes --assets " + dir, false);
        EXPECT_NE(r.status, 0);
        bool named = false;
        // The file, object and field must all stand on one line. Searching the whole output could
        // piece them together from different problems.
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);)
            named = named || (line.find("tow.json") != std::string::npos &&
                              line.find(path) != std::string::npos &&
                              line.find(c.field) != std::string::npos);
        EXPECT_TRUE(named) << path << "\n" << r.output;
    }
}

} // namespace tugofwar_test
} // namespace ls::test
