/*
 * Checks that the scene check reports broken level content by name. Each case takes the JSON of
 * the test bridge, damages one thing in it, writes the result to a scratch asset folder and
 * searches the returned messages for an expected piece of text. The undamaged bridge must give no
 * messages, which shows that the errors come from the damage.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "glass_tap_bridge.h"
#include "platform/core/scene_manager.h"
#include "support/scene_check.h"
#include "support/temp_assets.h"

namespace game::glass_tap_scene_test {
namespace {
using namespace ls;
using glass_tap_test::bridgeJson;

using Json = nlohmann::json;

std::string readAsset(const std::string& name) {
    std::ifstream in(test::assetRoot() + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scene-check messages of the test bridge after `damage`.
std::vector<std::string> checkBridge(const std::function<void(Json&)>& damage) {
    // Parsed anew on every call, so the damage of one case cannot reach the next.
    Json doc = Json::parse(bridgeJson());
    damage(doc);
    doc["name"] = "bridge";
    test::TempAssets assets({doc.dump()});
    // The scratch folder starts without the real assets, so the materials the scene names have to
    // be copied in.
    assets.write("materials.json", readAsset("materials.json"));
    return test::checkFirstScene(assets.root);
}

// Searches the top level only and returns a reference, so edits change the document itself. A
// missing name fails the test but still returns a valid reference.
Json& object(Json& doc, const std::string& name) {
    for (Json& o : doc["objects"])
        if (o["name"] == name) return o;
    ADD_FAILURE() << "no object " << name;
    return doc;
}

Json& controller(Json& doc) {
    for (Json& c : object(doc, "Contestant")["components"])
        if (c["type"] == "PlayerControllerGlass") return c;
    return doc;
}

TEST(GlassTapScene, MissingOrWrongContentIsNamed) {
    EXPECT_EQ(checkBridge([](Json&) {}), std::vector<std::string>{}) << "the whole bridge passes";
    struct Case {
        const char* named; // a piece of the message
        std::function<void(Json&)> damage;
    };
    const Case cases[] = {
        {"has 13 panels, needs 14", [](Json& d) { object(d, "LeftCubes")["children"].erase(13); }},
        {"Glass4 needs a MeshRenderer",
         [](Json& d) {
             // The panel stays in its column, so the count of 14 still fits and the material is
             // what is wrong.
             object(d, "RightCubes")["children"][4]["components"][0]["material"] = "white";
         }},
        {"pair 3",
         [](Json& d) {
             // Pair 3 holds on the right; make its left panel hold too.
             object(d, "LeftCubes")["children"][3]["components"][0]["material"] = "glass 1";
         }},
        {"pair 0",
         [](Json& d) {
             // Pair 0 holds on the left, so this leaves it with two breaking panels, the opposite
             // of the case before.
             object(d, "LeftCubes")["children"][0]["components"][0]["material"] = "glass";
         }},
        {"'particles'", [](Json& d) { controller(d).erase("particles"); }},
        {"'finalCube'", [](Json& d) { controller(d).erase("finalCube"); }},
        {"'rightCubes'", [](Json& d) { controller(d).erase("rightCubes"); }},
        {"loading",
         [](Json& d) {
             for (Json& c : object(d, "Canvas")["children"])
                 if (c["name"] == "loading") c["name"] = "Overlay";
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = checkBridge(c.damage);
        bool named = false;
        for (auto& e : errors)
            named = named || e.find(c.named) != std::string::npos;
        EXPECT_TRUE(named) << c.named << ": " << ::testing::PrintToString(errors);
    }
}

} // namespace
} // namespace game::glass_tap_scene_test
