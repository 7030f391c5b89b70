// What the game does with a --prefs file that is not a sound store of its
// own: a damaged store of ours is moved aside and play goes on; anything
// else is refused, and left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/run_binary.h"
#include "support/store_files.h"

namespace ls::test {
namespace prefs_files_test {
namespace fs = std::filesystem;

TEST(PrefsFiles, OnlyADamagedStoreOfOursIsMovedAsideAndEachSaysSoOnOneLine) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"a text file", [](const std::string& p) { writeFile(p, "volume=7\nname=me\n"); }, 1,
         "is not a database of this game; nothing was changed"},
        {"another program's table called prefs",
         [](const std::string& p) {
             runSql(p, "CREATE TABLE prefs(name TEXT, setting TEXT); "
                       "INSERT INTO prefs VALUES('theme', 'dark')");
         },
         1, "is a database of another program; nothing was changed"},
        {"a damaged store of ours",
         [](const std::string& p) {
             RunResult first = runGame("--headless --frames 5 --prefs '" + p + "'", false);
             ASSERT_EQ(first.status, 0) << first.output;
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096 + 10);
             f << std::string(3000, '\xff'); // the prefs table's page
         },
         0, "moved aside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string p = tempDir("prefs_files") + "/p.db";
        c.make(p);
        std::string before = fileBytes(p);
        RunResult r = runGame("--headless --frames 5 --prefs '" + p + "'");
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        int lines = 0;
        std::istringstream out(r.output);
        for (std::string line; std::getline(out, line);)
            lines += line.find("preferences") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << r.output;
        EXPECT_EQ(r.output.find("\\x0a"), std::string::npos) << r.output;
        bool aside = fs::exists(p + ".damaged-1");
        EXPECT_EQ(aside, c.status == 0);
        EXPECT_EQ(fileBytes(aside ? p + ".damaged-1" : p), before) << "kept as it was";
    }
}

} // namespace prefs_files_test
} // namespace ls::test
