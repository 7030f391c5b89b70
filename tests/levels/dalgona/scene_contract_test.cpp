/*
 * Checks that carving scenes hold the content their components need. The first test damages a copy
 * of a good level's JSON, writes it out as a temporary scene and expects the scene check to name
 * both the object and the broken field. The second loads a real scene from the build list and
 * compares each shape's checkpoints with its needle's waypoints.
 */
#include <gtest/gtest.h>

#include "cookie_level.h"
#include "platform/core/scene_manager.h"
#include "support/scene_check.h"
#include "support/temp_assets.h"

namespace game::dalgona_test {
namespace dalgona_scene_contract {
using namespace ls;

using Json = nlohmann::json;

// The scene-check messages of a level after `damage`.
std::vector<std::string> check(const std::string& level, const std::function<void(Json&)>& damage) {
    // Parsing makes a fresh document for each call, so one case's damage does not reach the next.
    Json doc = Json::parse(level);
    damage(doc);
    doc["name"] = "level";
    // `assets` must live until the check returns, because the check reads from its root.
    test::TempAssets assets({doc.dump()});
    return test::checkFirstScene(assets.root);
}

// Returns a pointer into `list`, valid while the list is not changed, or null when no object has
// the name.
Json* named(Json& list, const std::string& name) {
    for (Json& o : list)
        if (o["name"] == name) return &o;
    return nullptr;
}
// The first component of `type` on the object at `path` ("Box/S0").
Json& component(Json& doc, const std::string& path, const std::string& type) {
    Json* node = nullptr;
    Json* list = &doc["objects"];
    // `at` is where the current name starts and `next` is the slash after it. For "Box/S0" the
    // names are cut at 0 to 3 and from 4 on; then `next` is npos, which ends the loop.
    for (size_t at = 0, next; at != std::string::npos;
         at = next == std::string::npos ? next : next + 1) {
        next = path.find('/', at);
        node = named(*list, path.substr(at, next == std::string::npos ? next : next - at));
        if (!node) throw std::runtime_error("no object " + path);
        // For an object without children this adds a null entry, which the next search walks as
        // empty, so a wrong path ends in the exception above.
        list = &(*node)["children"];
    }
    for (Json& c : (*node)["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type + " on " + path);
}

TEST(DalgonaScenes, MissingCarvingContentIsNamed) {
    const std::string box = boxLevelJson({}), cookie = cookieLevelJson({rowShape()});
    // The undamaged levels must pass first; otherwise an error found below might not come from the
    // damage.
    EXPECT_EQ(check(box, [](Json&) {}), std::vector<std::string>{}) << "the box level passes";
    EXPECT_EQ(check(cookie, [](Json&) {}), std::vector<std::string>{}) << "the cookie passes";
    struct Case {
        const char* what;
        const std::string& level;
        std::function<void(Json&)> damage;
        std::vector<std::string> named; // all in one error line
    };
    const Case cases[] = {
        {"a shape without checkpoints",
         box,
         [](Json& d) {
             component(d, "Box/S0", "Level_5_Control_Dalgona")["list_dalgona_part_pos"] =
                 Json::array();
         },
         {"/Box/S0", "list_dalgona_part_pos"}},
        {"fewer segments than checkpoints",
         box,
         [](Json& d) {
             // Removes the last of the four default parts, leaving 3 for 4 checkpoints.
             component(d, "Box/S0", "Level_5_Control_Dalgona")["dalgona_parts"].erase(3);
         },
         {"/Box/S0", "dalgona_parts"}},
        {"fewer cut segments than checkpoints",
         box,
         [](Json& d) {
             component(d, "Box2/S0", "Level_5_Control_Dalgona")["dalgona_break_parts"] =
                 Json::array();
         },
         {"/Box2/S0", "dalgona_break_parts"}},
        {"a box without shapes",
         box,
         [](Json& d) {
             component(d, "Box", "Level_5_boxControl")["list_control_dalgona"] = Json::array();
         },
         {"/Box", "list_control_dalgona"}},
        {"a cookie without shapes",
         cookie,
         [](Json& d) { (*named(d["objects"], "Shapes")).erase("children"); },
         {"/Tip", "shapes"}},
        {"a cookie without the loading overlay",
         cookie,
         [](Json& d) { (*named(d["objects"], "loading"))["name"] = "Loading"; },
         {"/Tip", "loading"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = check(c.level, c.damage);
        bool found = false;
        for (auto& e : errors) {
            // Reset for each error, since the names must all occur in the same message; names
            // spread over two messages do not count.
            bool all = true;
            for (auto& part : c.named)
                all = all && e.find(part) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << c.what << ": " << ::testing::PrintToString(errors);
    }
}

// The shipped scenes: every shape's checkpoints lie on its needle's path, so
// carving on can always reach the last one.
TEST(DalgonaScenes, EveryShippedShapeCanBeCarvedToTheEnd) {
    test::TestWorld w;
    ASSERT_TRUE(sceneManager().loadNow(sceneManager().buildList()[5]));
    w.step(1);
    // Includes inactive shapes, as they may be hidden until their box is opened.
    auto shapes = w.world().findObjectsOfType<Level_5_Control_Dalgona>(true);
    // Without this an empty list would pass the loop below unchecked.
    EXPECT_GE(shapes.size(), 4u);
    for (auto* s : shapes) {
        std::vector<Vec3> path = s->dot_path->waypoints;
        // The waypoints leave out the starting point, so the needle's position goes in front of
        // the copy.
        path.insert(path.begin(), s->needle->position());
        size_t at = 0; // checkpoints are reached in order along the path
        for (Vec3 cp : s->list_dalgona_part_pos) {
            bool found = false;
            // `at` is kept between checkpoints and moves on even after a match, so each checkpoint
            // needs its own waypoint, later than the one before. A match at index 1 starts the
            // next search at 2. Distances are taken to waypoints, not to the lines between them.
            for (; at < path.size() && !found; ++at)
                found = glm::distance(path[at], cp) <= Level_5_Control_Dalgona::kReach;
            EXPECT_TRUE(found) << s->gameObject().path();
        }
    }
}

} // namespace dalgona_scene_contract
} // namespace game::dalgona_test
