// A run bot plays a whole run that starts on its scene, across every load;
// a run that starts anywhere else keeps to the scene bots, even when it
// later reaches the run bot's scene.
#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "platform/input/bot.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace ls::test {
namespace run_bot_test {

std::vector<std::string>& heard() {
    static std::vector<std::string> h;
    return h;
}

// Writes when it is made and what it is told, tagged with its kind.
class RecordingBot final : public Bot {
public:
    explicit RecordingBot(std::string kind) : kind_(std::move(kind)) {
        heard().push_back(kind_ + " made");
    }
    void drive(InputState&) override {}
    void sceneActivated(const std::string& scene) override {
        heard().push_back(kind_ + " hears " + scene);
    }

private:
    std::string kind_;
};

[[maybe_unused]] const bool registeredRunBotTest = [] {
    // Scenes take their names from the build list's files: s0, s1, s2 here.
    Bots::addRun("s0", [](bool) { return std::make_unique<RecordingBot>("run"); });
    Bots::add("s1", [](bool) { return std::make_unique<RecordingBot>("game"); });
    return true;
}();

struct Case {
    const char* name;
    int startIndex;
    std::vector<int> loads; // build indices loaded one after another
    std::vector<std::string> heard;
};

class RunBot : public ::testing::TestWithParam<Case> {};

TEST_P(RunBot, PlaysTheRunOnlyFromItsScene) {
    const Case& c = GetParam();
    heard().clear();
    TempAssets assets({"", "", ""});
    {
        TestWorld w([&](EngineOptions& o) {
            o.assetRoot = assets.root;
            o.noFirstScene = false;
            o.scene = std::to_string(c.startIndex);
            o.autoplay = "win";
        });
        w.step(2);
        for (int index : c.loads) {
            sceneManager().loadScene(index);
            w.step(2);
        }
    }
    EXPECT_EQ(heard(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RunBot,
    ::testing::Values(Case{"FromItsScene",
                           0,
                           {1, 2, 0},
                           {"run made", "run hears s0", "run hears s1", "run hears s2",
                            "run hears s0"}},
                      Case{"FromElsewhere", 1, {0, 1}, {"game made", "game made"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace run_bot_test
} // namespace ls::test
