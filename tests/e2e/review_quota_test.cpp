/*
 * Starts the game three times on one preferences file and notes in which runs the review dialog
 * really appeared, as opposed to merely being asked for.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace review_quota_e2e {

// The menu asks for a review each time it starts (a store build).
TEST(ReviewQuotaRun, NeverInTheFirstRunThenOnceInThePeriod) {
    std::string dir = tempDir("review_quota");
    // The store must be a file: what one run remembers decides whether the next shows the dialog.
    std::string args = "--headless --seconds 4 --prefs " + dir + "/prefs.sqlite3";
    std::vector<bool> shown;
    for (int run = 0; run < 3; ++run) {
        RunResult r = runGame(args);
        ASSERT_EQ(r.status, 0) << r.output;
        bool launched = false, dialog = false;
        for (auto& a : r.kind("ads")) {
            launched = launched || a["op"] == "review.launch";
            // The overlay's sound record is taken as the sign of a dialog.
            dialog = dialog || (a["op"] == "overlay.sound");
        }
        EXPECT_TRUE(launched) << "run " << run << " asked";
        EXPECT_TRUE(r.hasLog("HandleAdLoaded event received")) << "the run went on";
        shown.push_back(dialog);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

} // namespace review_quota_e2e
} // namespace ls::test
