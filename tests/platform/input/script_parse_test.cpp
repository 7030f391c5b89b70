#include <gtest/gtest.h>

#include "platform/input/script_source.h"

namespace ls::test {
namespace script_parse_test {

// What a script line may hold: durations and positions are finite, timeouts
// positive, and a quoted path keeps its blanks.
TEST(ScriptParse, LinesAreCheckedBeforeTheRun) {
    struct Case {
        const char* line;
        bool ok;
    };
    const Case cases[] = {
        {"wait 0.5", true},
        {"wait nan", false},
        {"wait inf", false},
        {"wait -1", false},
        {"wait 1e400", false},
        {"until active /Canvas/A 3", true},
        {"until active /Canvas/A -5", false},
        {"until active /Canvas/A 0", false},
        {"until active \"/Canvas/Start menu\" 3", true},
        {"click \"/Canvas/Start menu/Button\"", true},
        {"click /Canvas/Start menu", false}, // two words: name the path in quotes
        {"click \"/Canvas/Start menu", false},
        {"pointer down nan 3", false},
        {"joystick 0 inf", false},
        {"text \"/Canvas/Number field\" 123 4", true},
        {"drawn /Canvas/Score", true},
        {"quit 3", true},
        {"quit 256", false},
        {"quit 1.5", false},
        {"seed 42", true},
        {"seed -1", false},
        {"seed \"\"", false},
        {"wait 1\nseed 42", false}, // a seed comes before the run starts
        {"frame 0.016666668", true},
        {"frame -0.1", false},
        {"frame 2", false},
        {"frame nan", false},
        {"screen 1080 1920", true},
        {"screen 0 1920", false},
        // Past any display the camera's rays overflow (and the error said no file).
        {"screen 16384 16384", true},
        {"screen 1e38 1", false},
        {"pointer down -1000000 1000000", true},
        {"pointer move 1e38 0", false},
        {"typed 12 34", true},
        {"objects", true},
    };
    for (const Case& c : cases) {
        ScriptSource s;
        std::string error;
        EXPECT_EQ(s.parse(c.line, error), c.ok) << c.line << ": " << error;
    }
}

// What --record writes for a key or path with a blank reads back as one word.
TEST(ScriptParse, QuotedWordsReadBack) {
    for (std::string word : {"left shift", "/Canvas/Start menu", "space"}) {
        ScriptSource s;
        std::string error;
        EXPECT_TRUE(s.parse("key down " + ScriptSource::quoteWord(word), error)) << word << error;
    }
}

} // namespace script_parse_test
} // namespace ls::test
