// The result screen every challenge and both ball games end on. When an
// attempt reveals its panel, the game's HUD goes, the player's character
// stands on a stage of its own (dancing on a win, slumping on a loss), the
// panel says where the player stands in the chain and what the run earned,
// and the panel's own buttons stay where they are. Texts, clips and the
// stage are level design: assets/results.json and the prefabs it names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Attempt.h"
#include "platform/core/game_object.h"
#include "platform/core/module.h"

namespace ls {
class Engine;
}

namespace game {

struct ResultLook {
    std::string title;                          // "" keeps the panel's own title
    std::string clip;                           // the character's state on the stage
    ls::Color backdrop{0.15f, 0.19f, 0.29f, 1}; // the stage's sky behind the character
    ls::Color accent = ls::Color::clear();      // title and rims; clear keeps the panel's
};

// How one kind of result button is painted; a clear colour keeps the panel's.
struct ButtonLook {
    ls::Color color = ls::Color::clear();
    ls::Color label = ls::Color::clear();
    ls::Color outline = ls::Color::clear();
};

struct ResultStyle {
    ResultLook won, lost, scored;
    std::string chain = "CHALLENGE {n} OF {total}";
    std::string bonus = "BONUS GAME";
    std::string earned = "+{earned}";
    std::string best = "BEST {best}";
    std::string score = "SCORE {score}";
    std::vector<std::string> outsideChain; // build-list files that are no challenge
    std::vector<std::string> characters;   // prefab per character number
    std::vector<std::string> keep;         // names that stay shown beside the panel
    std::vector<std::pair<std::string, std::string>> bestKeys; // scene name, store key
    std::string stage = "result_stage"; // prefab: camera, podium; the character goes under it
    std::string info = "result_info";   // prefab: the chain pill and the earned row
    // The card's buttons: its first is the primary one, home the one named
    // homeButton, any other secondary.
    ButtonLook primary, secondary, home;
    std::string homeButton = "HomeButton";
    float cardY = 0; // where the panel's card sits, reference units

    const ResultLook& look(Result r) const;
};

namespace ResultScreen {
constexpr const char* kFile = "results.json";
// Reads the style; each bad field is one error naming the file and the
// field, and keeps its default.
ResultStyle parse(const nlohmann::json& doc, const std::string& file,
                  std::vector<std::string>& errors);
// "CHALLENGE {n} OF {total}" with n = 4, total = 9 reads "CHALLENGE 4 OF 9".
std::string fill(std::string text, const std::string& key, int value);
// Where build-list entry `index` stands among the challenges: {n, total},
// n = 0 when it is none of them.
std::pair<int, int> chainPosition(const std::vector<std::string>& buildFiles, int index,
                                  const std::vector<std::string>& outsideChain);
// Shows `panel` as the result screen of `r` (with a ball game's `score`,
// -1 for none); a plain show where the game runs without the screen (tests,
// a build without results.json).
void present(const ls::Ref<ls::GameObject>& panel, Result r, int score = -1);
// The module that dresses the shown result screens.
std::unique_ptr<ls::Module> makeModule(ls::Engine& engine);
} // namespace ResultScreen

} // namespace game
