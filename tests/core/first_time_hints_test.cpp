/*
 * Loads hint tables from JSON: a bad entry costs only itself and leaves an error with its index,
 * and the game's own table must name scenes of the build list.
 */
#include <gtest/gtest.h>

#include "core/FirstTimeHints.h"
#include "platform/assets/scene_loader.h"
#include "support/run_binary.h"
#include "support/test_world.h"

namespace ls::test {
namespace first_time_hints_test {

TEST(FirstTimeHints, BadEntriesAreNamedAndLeftOut) {
    std::string path = tempDir("hints") + "/hints.json";
    // Entry 0 is whole, entry 1 lacks its panel, entry 2 has an unknown gesture and entry 3 is not
    // an object: one hint and three errors.
    writeFile(path, R"({"hints": [
        {"scene": "redlight", "panel": "/Canvas/StartPanel/Card", "gesture": "stick"},
        {"scene": "survival", "gesture": "stick"},
        {"scene": "marbles", "panel": "/P", "gesture": "wave"},
        7]})");
    std::vector<std::string> errors;
    auto hints = game::FirstTimeHints::load(path, errors);
    // A wrong size ends the test here, before the indexing below can run past the end.
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].gesture, Gesture::Stick);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("hints[1]: field \"panel\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("hints[2]: field \"gesture\": 'wave'"), std::string::npos)
        << errors[1];
    EXPECT_NE(errors[2].find("hints[3]"), std::string::npos) << errors[2];
}

TEST(FirstTimeHints, TheGamesTableNamesChallengesOfTheBuildList) {
    std::vector<std::string> errors;
    auto hints = game::FirstTimeHints::load(assetRoot() + "/hints.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::vector<SceneInfo> build;
    std::string error;
    ASSERT_TRUE(SceneLoader(assetRoot()).loadBuildList(build, error)) << error;
    for (auto& h : hints) {
        bool listed = false;
        // Starts at 1, so a hint for the scene at index 0 fails.
        for (size_t i = 1; i < build.size(); ++i)
            listed = listed || build[i].name == h.scene;
        EXPECT_TRUE(listed) << h.scene;
    }
    // A build list of 12 scenes needs at least 10 hints.
    EXPECT_GE(hints.size(), build.size() - 2) << "every challenge but the menu and the boot scene";
}

} // namespace first_time_hints_test
} // namespace ls::test
