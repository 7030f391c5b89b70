/*
 * Checks that the scene check names what is wrong with a damaged arena. Each case parses the JSON
 * of the default arena, alters one thing in it and passes the text to the scene check, then looks
 * for the expected word in the messages. The undamaged arena has to pass first, since otherwise a
 * message could come from the arena itself and not from the damage.
 */
#include <gtest/gtest.h>

#include "final_arena.h"
#include "support/scene_check.h"

namespace game::final_test {
namespace {
using namespace ls;
using Json = nlohmann::json;

Json& arenaObject(Json& doc, const std::string& name) {
    for (Json& o : doc["objects"])
        if (o["name"] == name) return o;
    // The failure is recorded without ending the test, and the document itself is returned because
    // a reference has to refer to something.
    ADD_FAILURE() << "no object " << name;
    return doc;
}

// The scene-check messages of the arena after `damage`.
std::vector<std::string> checkArena(const std::function<void(Json&)>& damage) {
    Json doc = Json::parse(arenaJson({}));
    damage(doc);
    doc["name"] = "arena";
    return test::checkSceneText(doc.dump());
}

TEST(FinalScene, MissingContentIsNamed) {
    EXPECT_EQ(checkArena([](Json&) {}), std::vector<std::string>{}) << "the whole arena passes";
    struct Case {
        const char* named;
        std::function<void(Json&)> damage;
    };
    const Case cases[] = {
        {"2/0/0", // the bar before the number: child 2 is no longer the bar
         [](Json& d) {
             // The children are Model, Number and Bar, so the swap puts Number at index 2, where
             // the path 2/0/0 finds no children to follow.
             Json& kids = arenaObject(d, "Contestant")["children"];
             std::swap(kids[1], kids[2]);
         }},
        {"1/0/0",
         [](Json& d) { arenaObject(d, "Boss")["children"][1]["children"][0]["children"].clear(); }},
        {"enemfight", [](Json& d) { arenaObject(d, "Boss")["components"].clear(); }},
        {"enemfight",
         [](Json& d) {
             // A second opponent is reported under the same name as a missing one: the scene needs
             // exactly one.
             d["objects"].push_back(
                 {{"name", "Boss2"}, {"components", Json::array({{{"type", "enemfight"}}})}});
         }},
        {"UiManager", [](Json& d) { arenaObject(d, "Canvas")["components"].erase(1); }},
        {"fightpanel",
         [](Json& d) { arenaObject(d, "Contestant")["components"][2].erase("fightpanel"); }},
        {"boss", [](Json& d) { arenaObject(d, "Contestant")["components"][2].erase("boss"); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = checkArena(c.damage);
        bool found = false;
        // A part of one message is enough, so further messages caused by the same damage do not
        // matter.
        for (auto& e : errors)
            found = found || e.find(c.named) != std::string::npos;
        EXPECT_TRUE(found) << c.named << ": " << ::testing::PrintToString(errors);
    }
}

} // namespace
} // namespace game::final_test
