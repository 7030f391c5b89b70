// One word per action on every challenge and both bonus games, text and
// case alike: a player who learnt START on one start panel finds START on
// the next. The menu's PLAY starts the whole chain, not one challenge.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace ls::test {
namespace button_verbs_test {

// A button's word: the text of the "Label" in it.
const Text* labelOf(GameObject& button) {
    for (Transform* child : button.transform().children()) {
        GameObject& c = child->gameObject();
        if (c.name() == "Label")
            if (auto* t = c.getComponent<Text>()) return t;
        if (const Text* deeper = labelOf(c)) return deeper;
    }
    return nullptr;
}

TEST(ButtonVerbs, EveryActionHasOneWordInEveryScene) {
    const std::map<std::string, std::string> words = {
        {"StartButton", "START"}, {"PlayButton", "START"},  {"TapToStart", "START"},
        {"NextButton", "NEXT"},   {"RetryButton", "RETRY"}, {"HomeButton", "HOME"},
        {"QuitButton", "QUIT"},
    };
    TestWorld tw;
    int checked = 0;
    for (const SceneInfo& scene : sceneManager().buildList()) {
        SCOPED_TRACE(scene.name);
        ASSERT_TRUE(sceneManager().loadNow(scene));
        tw.step(1);
        for (Button* b : tw.world().findObjectsOfType<Button>(true)) {
            GameObject& go = b->gameObject();
            auto word = words.find(go.name());
            if (word == words.end()) continue;
            std::string want =
                scene.name == "menu" && go.name() == "PlayButton" ? "PLAY" : word->second;
            const Text* label = labelOf(go);
            ASSERT_NE(label, nullptr) << go.path() << " has no Label";
            EXPECT_EQ(label->text, want) << go.path();
            ++checked;
        }
    }
    EXPECT_GT(checked, 40) << "the walk found the result panels' buttons";
}

} // namespace button_verbs_test
} // namespace ls::test
