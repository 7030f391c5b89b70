/*
 * Runs the game with a given command line and judges it from outside, by its exit status, its
 * console output and the records in its trace. runGame takes the arguments and returns a
 * RunResult, from which the tests read the status and output and pick trace records by kind. Tests
 * that need content of their own first write a script or a small assets tree into a temporary
 * directory, then pass its path in the arguments. Those that index the trace check the status
 * first, so that a failed start is reported with the game's own message.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace {

TEST(HeadlessRun, LoadsAndActivatesTheFirstScene) {
    RunResult r = runGame("--headless --frames 120 --prefs :memory:");
    ASSERT_EQ(r.status, 0) << r.output;
    auto scenes = r.kind("scene");
    // This has to stop the test, since the lines below index the first two scene records.
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["event"], "load");
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[1]["event"], "active");
    // Calling back() on an empty trace would be undefined behaviour, so an empty one ends the test
    // here.
    ASSERT_FALSE(r.trace.empty());
    EXPECT_EQ(r.trace.back()["k"], "quit");
    EXPECT_EQ(r.trace.back()["f"], 120);
}

TEST(HeadlessRun, SameSeedSameTrace) {
    RunResult a = runGame("--headless --frames 200 --prefs :memory: --seed 9");
    RunResult b = runGame("--headless --frames 200 --prefs :memory: --seed 9");
    ASSERT_EQ(a.status, 0);
    // The whole traces are compared, so anything written to the trace that varies between runs,
    // such as the wall clock, would break this test.
    EXPECT_EQ(a.trace, b.trace);
}

TEST(HeadlessRun, SandboxShowsLifecycleRoutinesAndASceneChange) {
    RunResult r = runGame("--headless --scene sandbox --seconds 3 --prefs :memory:");
    ASSERT_EQ(r.status, 0) << r.output;
    for (auto msg : {"sandbox: director awake", "sandbox: hidden start",
                     "sandbox: spawned onDestroy", "sandbox: arrival first update"})
        EXPECT_TRUE(r.hasLog(msg)) << msg;
    // The change of scene is looked for among all scene records, so its place among them may shift
    // without failing the test.
    bool arrived = false;
    for (auto& s : r.kind("scene"))
        if (s["event"] == "active" && s["name"] == "sandbox_next") arrived = true;
    EXPECT_TRUE(arrived);
}

TEST(CommandLine, BadInputGivesOneClearLineAndNonZeroStatus) {
    struct Case {
        const char* args;
        // A part of the message, not all of it. The two no_such_scene rows use this to check two
        // pieces of one message.
        const char* says;
        int status; // as --help lists them: 2 a bad option, 1 a run that cannot start
    };
    // Several rows sit just past a limit: 63 is one below the smallest window side, and
    // 18446744073709551616 is 2^64, one above the largest seed. A sign makes --frames and --seed
    // "not a whole number", while --seconds reads -1 as a number and finds it out of range. The
    // row for scene 99 spells out the shipped build list's size, so it changes when a scene is
    // added or removed.
    const Case cases[] = {
        {"--headless --frobnicate", "frobnicate", 2},
        {"--headless --scene 99 --prefs :memory:",
         "--scene 99: the build list has 13 scenes (0 to 12)", 1},
        {"--headless --scene no_such_scene --prefs :memory:",
         "--scene no_such_scene: no such scene; the build list has menu, redlight,", 1},
        {"--headless --scene no_such_scene --prefs :memory:", "others: sandbox,", 1},
        {"--headless --window 12 --prefs :memory:", "--window 12", 2},
        {"--headless --window 00x00 --prefs :memory:", "--window 00x00: expected WxH", 2},
        {"--headless --window 0x0 --prefs :memory:", "--window 0x0: expected WxH", 2},
        {"--headless --window 540x20000 --prefs :memory:", "each from 64 to 16384", 2},
        {"--headless --window 63x960 --prefs :memory:", "each from 64 to 16384", 2},
        {"--headless --script /nonexistent/script.txt --prefs :memory:", "cannot be read", 1},
        {"--headless --autoplay maybe", "autoplay", 2},
        {"--headless --rounds 2", "--rounds requires --autoplay", 2},
        {"--headless --autoplay win --rounds 0", "--rounds: 0 is out of range (1 to 1000)", 2},
        {"--headless --frames abc", "--frames: 'abc' is not a whole number (0 to 1000000000)", 2},
        {"--headless --frames 99999999999999999999",
         "--frames: 99999999999999999999 is out of range (0 to 1000000000)", 2},
        {"--headless --frames -1", "'-1' is not a whole number", 2},
        {"--headless --seconds -1", "--seconds: -1 is out of range (0 to 1e+09)", 2},
        {"--headless --seconds nan", "not a finite number", 2},
        {"--headless --dt 2", "--dt: 2 is out of range (0.0001 to 1)", 2},
        {"--headless --seed -1", "--seed: '-1' is not a whole number (0 to 18446744073709551615)",
         2},
        {"--headless --seed ''", "--seed: '' is not a whole number", 2},
        {"--headless --seed 18446744073709551616",
         "--seed: 18446744073709551616 is out of range (0 to 18446744073709551615)", 2},
        {"--headless --seed 1844674407370955161500", "is out of range", 2},
        {"--headless --seed 2^64", "'2^64' is not a whole number", 2},
    };
    for (const Case& c : cases) {
        // A limit of its own, should the option be taken.
        std::string limit =
            std::string(c.args).find("--seconds") == std::string::npos ? " --seconds 5" : "";
        // Rows that test --seconds get no extra limit, so the value under test is the only one on
        // their command line.
        RunResult r = runGame(c.args + limit, false);
        // A mismatch does not end the loop, so one run reports every row that fails.
        EXPECT_EQ(r.status, c.status) << c.args << " said: " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " said: " << r.output;
        // The largest double starts with 1.797693 and takes 309 digits when written out in full.
        // Finding those digits would mean that a range without a real upper bound had been printed
        // as one.
        EXPECT_EQ(r.output.find("1797693"), std::string::npos) << "a bound in 309 digits";
    }
}

TEST(CommandLine, TheLargestSeedAndTheSmallestWindowAreTaken) {
    // These are the accepted sides of limits refused in the table above: 2^64 - 1 is taken where
    // 2^64 is not, and 64 where 63 is not.
    for (const char* args : {"--seed 18446744073709551615", "--seed 0", "--window 64x64"}) {
        RunResult r = runGame(std::string("--headless --frames 2 --prefs :memory: ") + args, false);
        EXPECT_EQ(r.status, 0) << args << " said: " << r.output;
    }
}

TEST(CommandLine, AnEmptyBuildListSaysSo) {
    std::string dir = tempDir("empty_build");
    writeFile(dir + "/scenes/build.json", R"({"scenes": []})");
    // Both the default scene and an explicit index must give the same message.
    for (const char* scene : {"", " --scene 0"}) {
        RunResult r =
            runGame("--headless --frames 2 --prefs :memory: --assets " + dir + scene, false);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("no scenes in the build list"), std::string::npos) << r.output;
        // With no scenes, a range worded like "0 to 12" would come out as "0 to -1".
        EXPECT_EQ(r.output.find("-1"), std::string::npos) << r.output;
    }
}

TEST(CommandLine, VersionAndHelpSayWhatTheyShould) {
    RunResult version = runGame("--version", false);
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(version.output.rfind("laststanding ", 0), 0u) << version.output;
    RunResult help = runGame("--help", false);
    EXPECT_EQ(help.status, 0);
    for (const char* said : {"Exit status", "2 a bad option", "--verbose", "--rounds", "--version"})
        EXPECT_NE(help.output.find(said), std::string::npos) << said << " in " << help.output;
}

// The game's debug lines (a coin picked up, the ad handlers) are kept in
// the trace; the console shows them only when asked.
TEST(Console, DebugLinesReachTheConsoleOnlyWithVerbose) {
    // Both runs share this command, leaving --verbose as the only difference between them.
    const std::string run = "--headless --scene 1 --autoplay win --seconds 40 --prefs :memory:";
    RunResult quiet = runGame(run);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    // Without this the empty console below would prove nothing, as the line might not have been
    // logged at all.
    ASSERT_TRUE(quiet.hasLog("Coin Added"));
    EXPECT_EQ(quiet.output, "");
    RunResult verbose = runGame(run + " --verbose");
    EXPECT_NE(verbose.output.find("Coin Added\n"), std::string::npos) << verbose.output;
    // The option may change what is printed but not what happens in the game.
    EXPECT_EQ(verbose.trace, quiet.trace);
}

TEST(Script, UntilThatTimesOutExitsWithThree) {
    std::string dir = tempDir("script");
    // The wait and the time-out end at about 0.7 s, well inside the 5 s limit, so the run stops
    // because of the script and not because its time is up.
    writeFile(dir + "/s.txt",
              "# waits for something that never shows\nwait 0.2\nuntil active /Nothing 0.5\n");
    RunResult r = runGame("--headless --seconds 5 --prefs :memory: --script " + dir + "/s.txt");
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("until active /Nothing timed out"), std::string::npos) << r.output;
}

TEST(Script, MalformedLineIsRefusedBeforeTheRun) {
    std::string dir = tempDir("script");
    // The bad line stands behind a wait of one second, far longer than five frames at 1/60 s. A
    // script read step by step would end the run before reaching it, so the error shows that the
    // script is parsed up front.
    writeFile(dir + "/s.txt", "wait 1\npointer sideways 1 2\n");
    RunResult r =
        runGame("--headless --frames 5 --prefs :memory: --script " + dir + "/s.txt", false);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
}

// Object names with spaces are written in double quotes.
TEST(Script, QuotedPathsMayHoldSpaces) {
    std::string dir = tempDir("quoted");
    writeFile(dir + "/scenes/build.json", R"({"scenes": ["spaced.json"]})");
    writeFile(dir + "/scenes/spaced.json", R"({"name": "spaced", "objects": [
        {"name": "Start menu", "children": [{"name": "Play button"}]}]})");
    // Both names in the path hold a space, so the quotes have to keep the whole path together as
    // one argument, apart from the limit of 1 that follows.
    writeFile(dir + "/s.txt", "until active \"/Start menu/Play button\" 1\nquit\n");
    RunResult r = runGame("--headless --seconds 5 --prefs :memory: --assets " + dir + " --script " +
                          dir + "/s.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_FALSE(r.trace.empty());
    // The limit in the script is 1 s, so an earlier end means that the object was found.
    EXPECT_LT(r.trace.back()["t"].get<double>(), 1.0) << "found at once, no time-out";
}

TEST(CheckScenes, TheShippedScenesPass) {
    RunResult r = runGame("--check-scenes", false);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problems"), std::string::npos) << r.output;
}

TEST(CheckScenes, NamesFileObjectAndField) {
    std::string dir = tempDir("assets");
    // The sound scene comes first and must add nothing to the count, which leaves exactly one
    // problem for the last check.
    writeFile(dir + "/scenes/build.json", R"({"scenes": ["good.json", "bad.json"]})");
    writeFile(dir + "/scenes/good.json", R"({"name": "good", "objects": [{"name": "Fine"}]})");
    writeFile(dir + "/materials.json", R"({"materials": []})");
    writeFile(dir + "/scenes/bad.json", R"({"name": "bad", "objects": [
        {"name": "Cam", "components": [{"type": "Camera", "depth": "front"}]}]})");
    RunResult r = runGame("--check-scenes --assets " + dir, false);
    EXPECT_EQ(r.status, 1);
    // The message goes from the outside in: file, object path, component and field, then what was
    // expected. Here depth is a string where an int belongs.
    EXPECT_NE(r.output.find("scenes/bad.json: /Cam: Camera.depth: expected int"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("1 problem"), std::string::npos) << r.output;
}

} // namespace
} // namespace ls::test
