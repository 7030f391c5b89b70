/*
 * Runs one script under two ad policies and checks that the hint under the menu's video button
 * follows whether a video can be had.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace rewarded_offer_e2e {

TEST(RewardedOfferRun, TheMenusVideoButtonSaysWhenNoVideoIsThere) {
    struct Case {
        const char* policy;
        const char* line;
    };
    std::string dir = tempDir("rewarded_offer");
    writeFile(dir + "/s.txt",
              "wait 2\ndrawn /Canvas/Menu/Extras/VideoButton/Hint\nwait 0.1\nquit\n");
    for (Case c : {Case{"finish", "watch a video"}, Case{"unfilled", "no video right now"}}) {
        SCOPED_TRACE(c.policy);
        RunResult r = runGame(std::string("--headless --seconds 10 --prefs :memory: --ads ") +
                              c.policy + " --script " + dir + "/s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        auto drawn = r.kind("drawn");
        // The script asks for one drawn record, so drawn[0] is the hint; the assert keeps the
        // index valid.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NE(drawn[0].dump().find(c.line), std::string::npos) << drawn[0].dump();
    }
}

} // namespace rewarded_offer_e2e
} // namespace ls::test
