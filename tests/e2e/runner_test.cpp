/*
 * Checks the game's command line from outside: what a run writes to its trace, how scripts are
 * read, which exit status and message a failure gives, and what the scene checker reports. Each
 * test starts the binary anew and judges it by status, output text and trace. Tests that need
 * special input write it to a temporary folder first, which for scenes is then passed as --assets.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace {

TEST(HeadlessRun, LoadsAndActivatesTheFirstScene) {
    RunResult r = runGame("--headless --frames 120 --prefs :memory:");
    ASSERT_EQ(r.status, 0) << r.output;
    auto scenes = r.kind("scene");
    // The first two records are indexed below; later scene records are allowed.
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["event"], "load");
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[1]["event"], "active");
    ASSERT_FALSE(r.trace.empty());
    EXPECT_EQ(r.trace.back()["k"], "quit");
    // The quit record carries the frame limit itself, 120, and is the last line of the trace.
    EXPECT_EQ(r.trace.back()["f"], 120);
}

TEST(HeadlessRun, SameSeedSameTrace) {
    RunResult a = runGame("--headless --frames 200 --prefs :memory: --seed 9");
    RunResult b = runGame("--headless --frames 200 --prefs :memory: --seed 9");
    ASSERT_EQ(a.status, 0);
    // The whole traces are compared, record by record, so any value that varies between runs, such
    // as a wall-clock time, would break this if it were written to the trace.
    EXPECT_EQ(a.trace, b.trace);
}

TEST(HeadlessRun, SandboxShowsLifecycleRoutinesAndASceneChange) {
    RunResult r = runGame("--headless --scene sandbox --seconds 3 --prefs :memory:");
    ASSERT_EQ(r.status, 0) << r.output;
    for (auto msg : {"sandbox: director awake", "sandbox: hidden start",
                     "sandbox: spawned onDestroy", "sandbox: arrival first update"})
        EXPECT_TRUE(r.hasLog(msg)) << msg;
    // The name is compared rather than the index, and the event has to be "active": a scene that
    // was loaded but not activated does not count.
    bool arrived = false;
    for (auto& s : r.kind("scene"))
        if (s["event"] == "active" && s["name"] == "sandbox_next") arrived = true;
    EXPECT_TRUE(arrived);
}

TEST(CommandLine, BadInputGivesOneClearLineAndNonZeroStatus) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --frobnicate", "frobnicate"},
        {"--headless --scene 99 --prefs :memory:", "--scene 99"},
        {"--headless --scene no_such_scene --prefs :memory:", "no_such_scene.json: file not found"},
        {"--headless --window 12 --prefs :memory:", "--window 12"},
        {"--headless --script /nonexistent/script.txt --prefs :memory:", "cannot be read"},
        {"--headless --autoplay maybe", "autoplay"},
    };
    for (const Case& c : cases) {
        RunResult r = runGame(c.args, false);
        // Any non-zero status will do here, while the message has to name the offending argument
        // or file.
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " said: " << r.output;
    }
}

TEST(Script, UntilThatTimesOutExitsWithThree) {
    std::string dir = tempDir("script");
    // The comment line is skipped and the until starts at about 0.2 s, so it gives up at about 0.7
    // s, well before the run's 5 s are over. Status 3 therefore comes from the until and not from
    // the end of the run.
    writeFile(dir + "/s.txt",
              "# waits for something that never shows\nwait 0.2\nuntil active /Nothing 0.5\n");
    RunResult r = runGame("--headless --seconds 5 --prefs :memory: --script " + dir + "/s.txt");
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("until active /Nothing timed out"), std::string::npos) << r.output;
}

TEST(Script, MalformedLineIsRefusedBeforeTheRun) {
    std::string dir = tempDir("script");
    writeFile(dir + "/s.txt", "wait 1\npointer sideways 1 2\n");
    RunResult r =
        runGame("--headless --frames 5 --prefs :memory: --script " + dir + "/s.txt", false);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
}

// Object names with spaces are written in double quotes.
TEST(Script, QuotedPathsMayHoldSpaces) {
    std::string dir = tempDir("quoted");
    // A folder of its own with a single scene, so the object with spaces in its path is there from
    // the start.
    writeFile(dir + "/scenes/build.json", R"({"scenes": ["spaced.json"]})");
    writeFile(dir + "/scenes/spaced.json", R"({"name": "spaced", "objects": [
        {"name": "Start menu", "children": [{"name": "Play button"}]}]})");
    writeFile(dir + "/s.txt", "until active \"/Start menu/Play button\" 1\nquit\n");
    RunResult r = runGame("--headless --seconds 5 --prefs :memory: --assets " + dir + " --script " +
                          dir + "/s.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_FALSE(r.trace.empty());
    // The until may wait up to 1 s. A last record before 1.0 shows that it was met and did not run
    // out.
    EXPECT_LT(r.trace.back()["t"].get<double>(), 1.0) << "found at once, no time-out";
}

TEST(CheckScenes, TheShippedScenesPass) {
    RunResult r = runGame("--check-scenes", false);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problems"), std::string::npos) << r.output;
}

TEST(CheckScenes, NamesFileObjectAndField) {
    std::string dir = tempDir("assets");
    writeFile(dir + "/scenes/build.json", R"({"scenes": ["good.json", "bad.json"]})");
    writeFile(dir + "/scenes/good.json", R"({"name": "good", "objects": [{"name": "Fine"}]})");
    writeFile(dir + "/materials.json", R"({"materials": []})");
    // The one fault is a string where Camera.depth takes an int. The good scene listed before it
    // must add nothing to the count of problems.
    writeFile(dir + "/scenes/bad.json", R"({"name": "bad", "objects": [
        {"name": "Cam", "components": [{"type": "Camera", "depth": "front"}]}]})");
    RunResult r = runGame("--check-scenes --assets " + dir, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("scenes/bad.json: /Cam: Camera.depth: expected int"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("1 problem"), std::string::npos) << r.output;
}

} // namespace
} // namespace ls::test
