/*
 * Starts from a court that passes the scene check, breaks one piece of its text per case and
 * expects the check to name that piece. The edits are plain string replacements on the JSON, so
 * each needle has to match its spelling and spacing exactly.
 */
#include <gtest/gtest.h>

#include "basketball_court.h"

namespace game::basketball_test {
namespace {
using namespace ls;

std::vector<std::string> checkCourt(const std::string& from = "", const std::string& to = "") {
    std::string text = courtJson({});
    // Only the first match changes. A needle that is not in the text makes replace throw
    // std::out_of_range, so a stale case cannot pass unnoticed.
    if (!from.empty()) text.replace(text.find(from), from.size(), to);
    return test::BallGameFixture::check(text);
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
        EXPECT_TRUE(test::BallGameFixture::says(errors, c.says))
            << c.says << ": " << ::testing::PrintToString(errors);
    }
}

} // namespace
} // namespace game::basketball_test
