// The scene check's messages: one line per fault, naming the file, the
// object and the field, whole even when a name holds a NUL.
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace check_messages_test {

TEST(CheckScenesMessages, EachFaultIsOneLineThatSaysWhere) {
    // Box and Ball share one material so that, with the materials file gone, a check that carried
    // on would complain about both objects. NAME stands in upper case so that it cannot match the
    // lower-case keys when it is replaced.
    const std::string scene = R"({"name": "s", "objects": [
        {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "red"}]},
        {"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "red"}]},
        {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "NAME"}]}]})";
    struct Case {
        const char* what;
        const char* file;     // written over the scratch assets ("" for none)
        const char* contents; // null removes the file
        const char* says;     // the one line that must appear
        const char* notSaid;  // what must not appear at all
    };
    // The first two cases forbid the follow-on complaints about materials, leaving the file itself
    // as the single cause. The others forbid an empty line in the output. In the NUL case the JSON
    // escape becomes a real zero byte in the name, and the message must print it as the four
    // characters backslash, x, 0, 0.
    const Case cases[] = {
        {"no materials file", "materials.json", nullptr, "materials.json: file not found",
         "unknown material"},
        {"a damaged materials file", "materials.json", "{\"materials\": [", "malformed JSON",
         "unknown material"},
        {"a missing sound", "", "", "scenes/s.json: /Speaker: AudioSource.clip: ", "\n\n"},
        {"a NUL in a name", "scenes/s.json",
         R"({"name": "s", "objects": [{"name": "Coin\u0000Pill", "layer": "x"}]})",
         "scenes/s.json: /Coin\\x00Pill: layer: ", "\n\n"},
        {"a broken animation controller", "animations/walk.json",
         R"({"default": "idle1", "states": [{"name": "idle1"}, {"name": "run", "clip": "no_such_clip"}]})",
         "animations/walk.json: ", "\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = tempDir("check");
        writeFile(dir + "/scenes/build.json", R"({"scenes": ["s.json"]})");
        std::string s = scene;
        // The path lies in this case's own directory, where no such sound is written.
        s.replace(s.find("NAME"), 4, dir + "/sounds/nothing_here.wav");
        writeFile(dir + "/scenes/s.json", s);
        writeFile(dir + "/materials.json",
                  R"({"materials": [{"name": "red", "color": [1, 0, 0, 1]}]})");
        // The defaults must be written first, because a case overwrites or removes one of them. An
        // empty file name leaves them as they are.
        if (*c.file) {
            if (c.contents)
                writeFile(dir + "/" + c.file, c.contents);
            else
                std::remove((dir + "/" + c.file).c_str());
        }
        RunResult r = runGame("--check-scenes --assets " + dir, false);
        EXPECT_EQ(r.status, 1) << r.output;
        // The Speaker fault is also present in the cases that keep this scene, so the count looks
        // for the case's own text instead of the total number of lines.
        EXPECT_EQ(linesWith(r.output, c.says), 1) << r.output;
        EXPECT_EQ(r.output.find(c.notSaid), std::string::npos) << r.output;
    }
}

} // namespace check_messages_test
} // namespace ls::test
