/*
 * Builds the JSON of a track scene, damages one part of it and checks that the scene check
 * complains about that part. checkTrack parses a fresh document for each call, applies the damage
 * and returns the messages, so no case sees the damage of another. The undamaged track must give
 * no message at all; otherwise a match in the later cases would prove little.
 */
#include <gtest/gtest.h>

#include "red_light_track.h"
#include "support/scene_check.h"

namespace game::redlight_test {
namespace {
using namespace ls;

using Json = nlohmann::json;

// The scene-check messages of the track after `damage`.
std::vector<std::string> checkTrack(const std::function<void(Json&)>& damage) {
    Json doc = Json::parse(trackJson({}));
    damage(doc);
    // Set after the damage, so a damage that rewrites the whole document, as renamed does, cannot
    // lose it.
    doc["name"] = "track";
    return test::checkSceneText(doc.dump());
}

// Renames an object everywhere, references included, so only its name is gone.
std::function<void(Json&)> renamed(std::string from, std::string to) {
    // Captures copies, since the returned function runs after from and to have gone out of scope.
    return [=](Json& doc) {
        std::string text = doc.dump();
        // The search resumes behind the inserted text, so a replacement that contained the old
        // name would not be matched again.
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        doc = Json::parse(text);
    };
}

TEST(RedLightScene, MissingRequiredContentIsNamed) {
    EXPECT_EQ(checkTrack([](Json&) {}), std::vector<std::string>{}) << "the whole track passes";
    struct Case {
        const char* missing;
        std::function<void(Json&)> damage;
    };
    const Case cases[] = {
        {"score", renamed("\"score\"", "\"Coins\"")},
        {"girlEnem", renamed("girlEnem", "Doll")},
        {"ButtonDoubleUp", renamed("ButtonDoubleUp", "DoubleUp")},
        {"UiManager",
         [](Json& doc) {
             for (Json& o : doc["objects"])
                 if (o["name"] == "Canvas") o["components"].erase(1); // [Canvas, UiManager]
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = checkTrack(c.damage);
        bool named = false;
        for (auto& e : errors)
            named = named || e.find(c.missing) != std::string::npos;
        EXPECT_TRUE(named) << c.missing << ": " << ::testing::PrintToString(errors);
    }
}

} // namespace
} // namespace game::redlight_test
