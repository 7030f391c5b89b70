/*
 * Damages the yard's JSON in one way per case and checks that the scene checker names what is
 * wrong. A case pairs a YardSetup with an edit; checkYard builds the text, applies the edit and
 * returns the messages. The undamaged yard goes first and must give none, which ties later
 * messages to the damage.
 */
#include <gtest/gtest.h>

#include "marble_yard.h"
#include "support/scene_check.h"

namespace game::marbles_test {
namespace scene_contract_test {
using namespace ls;
using Json = nlohmann::json;

// The scene-check messages of the yard after `damage`.
std::vector<std::string> checkYard(const YardSetup& s, const std::function<void(Json&)>& damage) {
    Json doc = Json::parse(yardJson(s));
    damage(doc);
    doc["name"] = "yard";
    return test::checkSceneText(doc.dump());
}

// Searches top-level objects only and returns null if none matches. The pointer leads into doc, so
// edits through it change the document.
Json* object(Json& doc, const std::string& name) {
    for (Json& o : doc["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

// Captures copies, as the returned function outlives the arguments. Every top-level object with
// the tag is changed, which for ground means all four slabs.
std::function<void(Json&)> retagged(std::string from, std::string to) {
    return [=](Json& doc) {
        for (Json& o : doc["objects"])
            if (o.value("tag", "") == from) o["tag"] = to;
    };
}

TEST(MarbleScene, MissingOrWrongContentIsNamed) {
    auto none = [](Json&) {};
    EXPECT_EQ(checkYard({}, none), std::vector<std::string>{}) << "the whole yard passes";
    YardSetup fourIcons, looseTemplate;
    fourIcons.icons = 4;
    looseTemplate.kinematicTemplate = false;
    struct Case {
        const char* named; // the text the error must hold
        YardSetup setup;
        std::function<void(Json&)> damage;
    };
    const Case cases[] = {
        {"mrbimg' needs 5", fourIcons, none},
        {"must start kinematic", looseTemplate, none},
        {"tagged 'ground'", {}, retagged("ground", "Untagged")},
        {"tagged 'Finish'", {}, retagged("Finish", "Untagged")},
        {"tagged 'marble'", {}, [](Json& doc) { (*object(doc, "Marble"))["tag"] = "Untagged"; }},
        {"needs a UiManager",
         {},
         [](Json& doc) { (*object(doc, "Canvas"))["components"].erase(1); }},
        {"'powertime' must be above 0",
         {},
         [](Json& doc) {
             // Bar is a child of Canvas, out of reach of object(), and its component 2 is the
             // barpwr.
             for (Json& c : (*object(doc, "Canvas"))["children"])
                 if (c["name"] == "Bar") c["components"][2]["powertime"] = 0;
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = checkYard(c.setup, c.damage);
        // Other messages may come along; one that holds the text is enough.
        bool named = false;
        for (auto& e : errors)
            named = named || e.find(c.named) != std::string::npos;
        EXPECT_TRUE(named) << c.named << ": " << ::testing::PrintToString(errors);
    }
}

} // namespace scene_contract_test
} // namespace game::marbles_test
