// Content shapes that once aborted, hung, ran out of memory or passed without
// a word: the scene check and a play of the scene each say what is wrong in
// one line naming the file, the object and the field.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/run_binary.h"

namespace ls::test {
namespace content_shapes_test {

// Scratch assets holding one scene of these objects.
std::string assetsWith(const std::string& tag, const std::string& objects) {
    std::string dir = tempDir(tag);
    writeFile(dir + "/scenes/build.json", R"({"scenes": ["s.json"]})");
    writeFile(dir + "/scenes/s.json", R"({"name": "s", "objects": [)" + objects + "]}");
    writeFile(dir + "/materials.json",
              R"({"materials": [{"name": "red", "color": [1, 0, 0, 1]}]})");
    return dir;
}

RunResult check(const std::string& dir) {
    return runGame("--check-scenes --assets " + dir, false);
}

RunResult play(const std::string& dir) {
    return runGame("--headless --frames 3 --prefs :memory: --assets " + dir, false);
}

// A clip naming a folder once asked for 2^63 bytes, one naming a FIFO
// waited in its open: both are silent clips with one error, in the check and
// in play.
TEST(ContentShapes, AClipThatIsNotARegularFileIsOneError) {
    std::string fifoDir = tempDir("clip_fifo");
    std::string fifo = fifoDir + "/pipe.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Held open both ways, so a game that opens it anyway does not wait.
    int held = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    for (std::string clip : {std::string("./.."), fifoDir, fifo}) {
        SCOPED_TRACE(clip);
        std::string dir = assetsWith(
            "clip", R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": ")" +
                        clip + R"("}]})");
        const std::string says =
            "scenes/s.json: /Speaker: AudioSource.clip: " + clip + ": not a regular file";
        RunResult c = check(dir);
        EXPECT_EQ(c.status, 1) << c.output;
        EXPECT_EQ(linesWith(c.output, says), 1) << c.output;
        RunResult p = play(dir);
        EXPECT_EQ(p.status, 0) << p.output;
        EXPECT_EQ(linesWith(p.output, says), 1) << p.output;
    }
    ::close(held);
}

// Crowds of prefabs holding crowds: the bound counts every object the
// copies would build, and refuses before building them.
TEST(ContentShapes, NestedCrowdsAreBoundedByWhatTheyBuild) {
    struct Case {
        int outer, middle, inner;
        bool refused;
    } cases[] = {{100, 1000, 1000, true}, {100, 100, 100, true}, {10, 10, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outer) + " x " + std::to_string(c.middle) + " x " +
                     std::to_string(c.inner));
        std::string dir = assetsWith("crowds", R"({"prefab": "outer", "repeat": {"count": )" +
                                                   std::to_string(c.outer) + "}}");
        writeFile(dir + "/prefabs/outer.json",
                  R"({"name": "Outer", "children": [{"prefab": "middle", "repeat": {"count": )" +
                      std::to_string(c.middle) + "}}]}");
        writeFile(dir + "/prefabs/middle.json",
                  R"({"name": "Middle", "children": [{"prefab": "inner", "repeat": {"count": )" +
                      std::to_string(c.inner) + "}}]}");
        writeFile(dir + "/prefabs/inner.json", R"({"name": "Inner"})");
        RunResult r = check(dir);
        EXPECT_EQ(r.status, c.refused ? 1 : 0) << r.output;
        EXPECT_EQ(linesWith(r.output, "more than 100000 objects"), c.refused ? 1 : 0) << r.output;
        if (c.refused) {
            RunResult p = play(dir);
            EXPECT_EQ(p.status, 1) << p.output;
            EXPECT_EQ(linesWith(p.output, "more than 100000 objects"), 1) << p.output;
        }
    }
}

// Values that became infinite in float, or whose sums did, are refused by
// the loader and the check instead of being reset at run time unnamed.
TEST(ContentShapes, PlacementsPastAWorldsSizeAreRefusedWhereTheyAre) {
    struct Case {
        const char* what;
        std::string objects;
        const char* says;
    } cases[] = {
        {"a position", R"({"name": "A", "position": [1e39, 0, 0]})",
         "scenes/s.json: /A: position: expected [x, y, z], each from"},
        {"a rotation", R"({"name": "A", "rotation": [0, -1e39, 0]})",
         "scenes/s.json: /A: rotation: expected [x, y, z], each from"},
        {"a scale", R"({"name": "A", "scale": 1e39})", "scenes/s.json: /A: scale: expected"},
        {"a crowd's spacing",
         R"({"prefab": "p", "name": "C", "repeat": {"count": 3, "spacing": [1e38, 0, 1]}})",
         "scenes/s.json: /C: repeat.spacing: expected [x, y, z], each from"},
        {"a component's vector",
         R"({"name": "A", "components": [{"type": "BoxCollider", "center": [0, 1e300, 0]}]})",
         "scenes/s.json: /A: BoxCollider.center: expected an array of 3 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = assetsWith("placements", c.objects);
        writeFile(dir + "/prefabs/p.json", R"({"name": "P"})");
        RunResult r = check(dir);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_EQ(linesWith(r.output, c.says), 1) << r.output;
        RunResult p = play(dir);
        EXPECT_EQ(p.status, 1) << p.output;
        EXPECT_EQ(linesWith(p.output, c.says), 1) << p.output;
    }
    std::string dir = assetsWith("hints", R"({"name": "A"})");
    writeFile(
        dir + "/hints.json",
        R"({"hints": [{"scene": "s", "panel": "/A", "gesture": "tap", "offset": [0, 1e300]}]})");
    const std::string says = "hints.json: hints[0]: field \"offset\": expected [x, y], each from";
    RunResult r = check(dir);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(linesWith(r.output, says), 1) << r.output;
    EXPECT_EQ(linesWith(play(dir).output, says), 1);
}

// Messages at start: several scene errors are one line each; the boot
// component's missing store names its file; a large prefab that fails is
// read and said once however often it is used.
TEST(ContentShapes, StartMessagesAreOneLineEachAndNameTheirFile) {
    std::string two = assetsWith("two_errors", R"({"name": "X", "components": [{"type": "Nope"}]},
        {"name": "Y", "components": [{"type": "Nope2"}]})");
    RunResult r = play(two);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(linesWith(r.output, "error: scenes/s.json: /X: unknown component 'Nope'"), 1)
        << r.output;
    EXPECT_EQ(linesWith(r.output, "error: scenes/s.json: /Y: unknown component 'Nope2'"), 1)
        << r.output;
    EXPECT_EQ(r.output.find("\\x0a"), std::string::npos) << r.output;

    std::string boot =
        assetsWith("boot", R"({"name": "Boot", "components": [{"type": "startmygame"}]})");
    RunResult b = play(boot);
    EXPECT_EQ(
        linesWith(b.output, "scenes/s.json: /Boot: startmygame: the boot scene has no gamemanager"),
        1)
        << b.output;

    std::string uses;
    for (int i = 0; i < 576; ++i)
        uses += std::string(i ? "," : "") + R"({"prefab": "big"})";
    std::string big = assetsWith("big_prefab", uses);
    std::string children;
    while (children.size() < 9u << 20)
        children += R"({"name": "Piece", "position": [1, 2, 3]},)";
    writeFile(big + "/prefabs/big.json", R"({"name": "Big", "children": [)" + children + "]}");
    for (const RunResult& run : {check(big), play(big)}) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(linesWith(run.output, "prefab 'big': prefabs/big.json:1:"), 1) << run.output;
    }
}

} // namespace content_shapes_test
} // namespace ls::test
