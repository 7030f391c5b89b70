/*
 * Checks the survival level's content from two sides. First a small arena is damaged in one place
 * at a time, written to a temporary asset folder and run through the scene check, whose messages
 * must name what is gone. Then the shipped scene is loaded into a test world, and its number,
 * crowd and button bindings are inspected directly. The two parts share no state.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/scene_manager.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "support/scene_check.h"
#include "support/temp_assets.h"
#include "survival_arena.h"

namespace game::survival_test {
namespace {
using namespace ls;

using Json = nlohmann::json;

// The scene-check messages of a small arena after `damage`.
std::vector<std::string> checkArena(const std::function<void(Json&)>& damage) {
    Json doc = Json::parse(arenaJson(ArenaSetup{.ais = {{2, 0, 2}}}));
    damage(doc);
    doc["name"] = "arena";
    // The check reads its assets from a folder, so the damaged scene is written out and the files
    // it depends on are copied beside it. Without them the undamaged arena could not pass.
    test::TempAssets assets({doc.dump()});
    // The arena's contestants come from the level's prefab, with its looks.
    namespace fs = std::filesystem;
    for (const char* p : {"survival_contestant", "character1", "humanoid"})
        fs::copy_file(test::assetRoot() + "/prefabs/" + p + ".json",
                      assets.root + "/prefabs/" + p + ".json");
    fs::copy_file(test::assetRoot() + "/materials.json", assets.root + "/materials.json");
    fs::copy(test::assetRoot() + "/animations", assets.root + "/animations",
             fs::copy_options::recursive);
    return test::checkFirstScene(assets.root);
}

// Finds a top-level object by name; children are not searched. The pointer leads into doc, so
// edits through it change the document. It is null for an unknown name, and the cases below
// dereference it unchecked, so their names must exist in arenaJson.
Json* object(Json& doc, const std::string& name) {
    for (Json& o : doc["objects"])
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

TEST(SurvivalScene, MissingContestantContentIsNamed) {
    EXPECT_EQ(checkArena([](Json&) {}), std::vector<std::string>{}) << "the whole arena passes";
    struct Case {
        const char* what;
        const char* expect;
        std::function<void(Json&)> damage;
    };
    // The agent case swaps the whole object for an inline one, since the agent comes with the
    // prefab and is not there to erase. The replacement keeps the tag and the health bar.
    const Case cases[] = {
        {"the player's health bar", "second child of its second child",
         [](Json& doc) { (*object(doc, "Player"))["children"].erase(1); }},
        {"the player's tag", "tagged \"Player\"",
         [](Json& doc) { object(doc, "Player")->erase("tag"); }},
        {"the HUD", "needs a UiManager",
         [](Json& doc) { (*object(doc, "Canvas"))["components"].erase(1); }},
        {"an AI's agent", "needs a NavMeshAgent",
         [](Json& doc) {
             *object(doc, "Ai0") = Json::parse(R"({"name": "Ai0", "tag": "Player",
                 "components": [{"type": "lvl2playerAi"}],
                 "children": [{"name": "Car"}, {"name": "HealthBar", "children": [{"name": "Back"},
                     {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = checkArena(c.damage);
        bool named = false;
        // One matching message is enough, as a single damage may cause several.
        for (auto& e : errors)
            named = named || e.find(c.expect) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": " << ::testing::PrintToString(errors);
    }
}

// The shipped scene: the number typed in the menu over the player, a crowd
// of AIs each on its own name with a body that can reach another, and the
// two buttons bound to the level's operations.
TEST(SurvivalScene, ShipsACrowdThatCanFightAndTheLevelsButtons) {
    test::TestWorld w;
    // Stored before the load, so that the scene finds the number when it starts.
    Prefs::setString("cNumber", "218");
    ASSERT_TRUE(sceneManager().loadNow(sceneManager().buildList()[2]));
    w.step(2);
    auto* pc = w.world().findObjectOfType<lvl2playerctr>();
    ASSERT_NE(pc, nullptr);
    ASSERT_TRUE(pc->num);
    EXPECT_EQ(pc->num->text, "218");
    auto crowd = w.world().findObjectsOfType<lvl2playerAi>();
    EXPECT_GE(crowd.size(), 12u);
    std::set<std::string> names;
    for (auto* ai : crowd) {
        names.insert(ai->gameObject().name());
        ASSERT_TRUE(ai->ag);
        // Two agents touch when their centres are two radii apart. Were that more than the
        // stopping distance, they would block each other before arriving.
        EXPECT_LE(2 * ai->ag->radius, ai->ag->stoppingDistance + 1e-4f)
            << "two agents can close to the stopping distance";
        EXPECT_LT(ai->ag->stoppingDistance, lvl2playerAi::kKickRange) << "and then kick";
        EXPECT_TRUE(ai->gameObject().compareTag("Player"));
    }
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(names.size(), crowd.size()) << "each AI has a name of its own";
    auto bound = [&](const char* path, const char* method) {
        auto* b = w.world().findPath(path)->getComponent<Button>();
        // Compares the method name alone, not the object that the call goes to.
        for (auto& call : b->onClick.calls)
            if (call.method == method) return true;
        return false;
    };
    EXPECT_TRUE(bound("/Canvas/StartPanel/Card/StartButton", "btnstart2"));
    EXPECT_TRUE(bound("/Canvas/GamePlayPanel/KickButton", "kicking"));
}

} // namespace
} // namespace game::survival_test
