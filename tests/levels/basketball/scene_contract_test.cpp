/*
 * Checks that the scene loader names whatever a basketball level lacks. Each case swaps one piece
 * of the shared court's JSON, loads the result as the only scene of a scratch build list and
 * searches the loader's complaints for a telling phrase. The untouched court is checked first, so
 * a complaint in a later case comes from its swap.
 */
#include <gtest/gtest.h>

#include "basketball_court.h"
#include "support/temp_assets.h"

namespace game::basketball_test {
namespace {
using namespace ls;

std::vector<std::string> checkCourt(const std::string& from = "", const std::string& to = "") {
    std::string text = "{\"name\": \"court\", " + courtJson({}).substr(1);
    // Swaps the first match only. A `from` that courtJson no longer contains makes replace throw
    // std::out_of_range, so a stale case cannot run on an unchanged level.
    if (!from.empty()) text.replace(text.find(from), from.size(), to);
    test::TempAssets assets({text});
    test::TestWorld w([&](EngineOptions& o) { o.assetRoot = assets.root; });
    std::vector<SceneInfo> list;
    std::string error;
    EXPECT_TRUE(w.engine().loader().loadBuildList(list, error)) << error;
    if (list.empty()) return {error};
    return w.engine().loader().check(list[0], w.world());
}

TEST(BasketballScene, MissingContentIsNamed) {
    EXPECT_EQ(checkCourt(), std::vector<std::string>{}) << "the fixture passes";
    struct Case {
        std::string from, to;
        const char* says;
    } cases[] = {
        {R"(, "/Canvas/I4")", "", "at least 5 icons, has 4"},
        {R"({"name": "Main Camera",)", R"({"name": "Eye",)", "'Main Camera'"},
        {R"({"type": "Shooting", "forceX": 0, "forceY": 0, "forceZ": 500})", R"({"type": "Spin"})",
         "the template has no Shooting"},
        {R"({"name": "spawnpoint",)", R"({"name": "spot",)", "'spawnpoint'"},
        {R"({"name": "loading",)", R"({"name": "wait",)", "'loading'"},
    };
    for (auto& c : cases) {
        auto errors = checkCourt(c.from, c.to);
        // One matching error is enough, as a single swap may cause several.
        bool named = false;
        for (auto& e : errors)
            named = named || e.find(c.says) != std::string::npos;
        EXPECT_TRUE(named) << c.says << ": " << ::testing::PrintToString(errors);
    }
}

} // namespace
} // namespace game::basketball_test
