/*
 * Checks how result-screen settings are parsed, how number marks in a text are filled and how a
 * scene's place in the chain is counted, first on small inline inputs and then on the shipped
 * results.json. A bad field must be reported through the error list while the parser still returns
 * a style, so the results are compared with a default-constructed one. The last test follows the
 * names in the shipped style into the prefab loader, the humanoid controller and the build list.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ResultScreen.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/scene_loader.h"
#include "support/test_world.h"

namespace ls::test {
namespace result_screen_test {

using game::ResultScreen::chainPosition;
using game::ResultScreen::fill;
using game::ResultScreen::parse;

TEST(ResultScreen, BadFieldsAreNamedAndKeepTheirDefaults) {
    struct Case {
        const char* doc;
        const char* named; // in the one error
    };
    // Each document holds exactly one fault, because the loop demands a single error. Nested
    // fields are named by their dotted path; a root that is no object has no field to name.
    const Case cases[] = {
        {R"({"won": "YOU WIN"})", "field \"won\": expected an object"},
        {R"({"lost": {"title": 3}})", "field \"lost.title\": expected a string"},
        {R"({"won": {"backdrop": "teal"}})", "field \"won.backdrop\": expected a colour"},
        {R"({"lost": {"accent": 7}})", "field \"lost.accent\": expected a colour"},
        {R"({"buttons": {"home": {"label": "ink"}}})",
         "field \"buttons.home.label\": expected a colour"},
        {R"({"buttons": {"primary": "#17b3a3"}})", "field \"buttons.primary\": expected an object"},
        {R"({"buttons": []})", "field \"buttons\": expected an object"},
        {R"({"characters": ["character1", ""]})", "field \"characters\": expected a list"},
        {R"({"bestKeys": {"soccer": 1}})", "field \"bestKeys.soccer\": expected a string"},
        {R"({"chain": ["CHALLENGE"]})", "field \"chain\": expected a string"},
        {R"([1])", "expected an object"},
    };
    const game::ResultStyle defaults;
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        game::ResultStyle s = parse(nlohmann::json::parse(c.doc), "results.json", errors);
        ASSERT_EQ(errors.size(), 1u) << c.doc;
        EXPECT_NE(errors[0].find("results.json: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        EXPECT_EQ(s.chain, defaults.chain);
        // One empty entry rejects the whole list: "character1" in the characters case is not kept
        // either.
        EXPECT_TRUE(s.characters.empty());
        EXPECT_EQ(s.won.backdrop, defaults.won.backdrop);
        EXPECT_EQ(s.lost.accent, defaults.lost.accent);
        EXPECT_EQ(s.home.label, defaults.home.label);
    }
}

TEST(ResultScreen, FillsEveryMarkOfItsKey) {
    // A mark with another key stays as it is, so a further call can fill {total}.
    EXPECT_EQ(fill("CHALLENGE {n} OF {total}", "n", 4), "CHALLENGE 4 OF {total}");
    EXPECT_EQ(fill("{n}/{n}", "n", 12), "12/12");
    EXPECT_EQ(fill("no mark", "n", 1), "no mark");
}

TEST(ResultScreen, ChainPositionSkipsTheScenesOutsideTheChain) {
    const std::vector<std::string> build = {"menu.json", "a.json", "b.json", "bonus.json",
                                            "c.json"};
    const std::vector<std::string> outside = {"menu.json", "bonus.json"};
    // The build index counts from 0, the position from 1. Without the menu and the bonus scene a,
    // b and c remain, so index 4 (c.json) is 3 of 3.
    EXPECT_EQ(chainPosition(build, 1, outside), (std::pair{1, 3}));
    EXPECT_EQ(chainPosition(build, 4, outside), (std::pair{3, 3}));
    // Position 0 means not in the chain; the total is still 3.
    EXPECT_EQ(chainPosition(build, 3, outside), (std::pair{0, 3})) << "a bonus game";
    EXPECT_EQ(chainPosition(build, 0, outside), (std::pair{0, 3})) << "the menu";
    EXPECT_EQ(chainPosition(build, -1, outside), (std::pair{0, 3})) << "outside the build list";
}

// The shipped style names prefabs, clips and scenes that exist, and counts
// the nine challenges of the build list.
TEST(ResultScreen, TheGamesStyleNamesWhatExists) {
    nlohmann::json doc;
    std::string error;
    ASSERT_TRUE(readJsonFile(assetRoot() + "/results.json", doc, error)) << error;
    std::vector<std::string> errors;
    game::ResultStyle s = parse(doc, "results.json", errors);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    SceneLoader loader(assetRoot());
    std::vector<std::string> prefabs = s.characters;
    prefabs.push_back(s.stage);
    prefabs.push_back(s.info);
    EXPECT_EQ(s.characters.size(), 9u);
    for (const std::string& p : prefabs)
        EXPECT_TRUE(loader.prefab(p, error)) << p << ": " << error;

    nlohmann::json clips;
    ASSERT_TRUE(readJsonFile(assetRoot() + "/animations/humanoid.json", clips, error)) << error;
    auto humanoid = AnimatorController::parse(clips, "humanoid");
    for (const auto* look : {&s.won, &s.lost, &s.scored})
        EXPECT_GE(humanoid->stateIndex(look->clip), 0) << look->clip;

    std::vector<SceneInfo> build;
    ASSERT_TRUE(loader.loadBuildList(build, error)) << error;
    std::vector<std::string> files;
    // Paths are cut to bare file names, the form in which outsideChain entries are compared.
    for (auto& b : build)
        files.push_back(std::filesystem::path(b.path).filename().string());
    for (const std::string& o : s.outsideChain)
        EXPECT_NE(std::find(files.begin(), files.end(), o), files.end()) << o;
    EXPECT_EQ(chainPosition(files, 1, s.outsideChain), (std::pair{1, 9}));
}

} // namespace result_screen_test
} // namespace ls::test
