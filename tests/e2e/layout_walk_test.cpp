// Every scene of the build list played by its bot with the layout check on:
// no text past its rectangle or off its backing, no two texts or controls
// over each other, nothing over the player. The bots win the whole chain in
// one run from the menu and lose each challenge in one run of its own, so
// every start panel, play screen, win and lose panel is walked.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "support/pixels.h"
#include "support/run_binary.h"

namespace ls::test {
namespace layout_walk_e2e {

std::vector<std::string> buildList() {
    nlohmann::json j;
    std::ifstream(std::string(LS_SOURCE_DIR) + "/assets/scenes/build.json") >> j;
    std::vector<std::string> out;
    for (auto& s : j["scenes"])
        out.push_back(s.get<std::string>().substr(0, s.get<std::string>().find('.')));
    return out;
}

std::string faultsOf(const RunResult& r, const std::string& onlyScene = "") {
    std::string out;
    for (auto& f : r.kind("layout"))
        if (onlyScene.empty() || f["scene"] == onlyScene)
            out += "\n  " + f["scene"].get<std::string>() + ": " + f["fault"].get<std::string>() +
                   " " + f["a"].get<std::string>() + " " + f["b"].get<std::string>() + " \"" +
                   f["text"].get<std::string>() + "\"";
    return out;
}

std::set<std::string> scenesChecked(const RunResult& r) {
    std::set<std::string> out;
    for (auto& c : r.kind("layoutChecked"))
        out.insert(c["scene"].get<std::string>());
    return out;
}

const char* kRun = "--headless --mute --prefs :memory: --window 540x960 --layout-check ";

TEST(LayoutWalk, TheWinningChainCollidesNowhere) {
    RunResult r = runGame(std::string(kRun) + "--autoplay win --seconds 3000");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(faultsOf(r), "");
    std::set<std::string> seen = scenesChecked(r);
    for (const std::string& scene : buildList()) {
        if (scene == "boot") continue; // passed through in one frame, when at all
        EXPECT_TRUE(seen.count(scene)) << scene << " was not walked";
    }
}

class LayoutWalkLosing : public ::testing::TestWithParam<int> {};

// From its start panel to its lose panel and a while after.
TEST_P(LayoutWalkLosing, SceneCollidesNowhere) {
    const std::string scene = buildList()[static_cast<size_t>(GetParam())];
    RunResult r = runGame(std::string(kRun) + "--scene " + std::to_string(GetParam()) +
                          " --autoplay lose --seconds 120");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(scenesChecked(r).count(scene));
    EXPECT_EQ(faultsOf(r, scene), "");
}

INSTANTIATE_TEST_SUITE_P(BuildList, LayoutWalkLosing,
                         ::testing::Range(1, static_cast<int>(buildList().size()) - 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return buildList()[static_cast<size_t>(i.param)];
                         });

// A window draws what the headless runs lay out: the same lists, checked
// the same, on the menu and a challenge's first frames. Counted in frames:
// a loaded machine's slow frames each carry up to a quarter second of game
// time, and the menu bot's press comes by frames as much as by seconds.
TEST(LayoutWalk, AWindowedRunChecksTheSameLists) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    RunResult r = runGame("--mute --prefs :memory: --window 540x960 --layout-check "
                          "--autoplay win --frames 150");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(scenesChecked(r).count("menu"));
    EXPECT_TRUE(scenesChecked(r).count("redlight"));
    EXPECT_EQ(faultsOf(r), "");
}

} // namespace layout_walk_e2e
} // namespace ls::test
