/*
 * Checks which lifecycle hooks a component gets, in what order and in which frame. Recorder
 * components write "label.hook" entries to one shared hookLog, the tests move frames with step or
 * simulate, and hooksOf picks out the entries of one label. The log outlives each test, so the
 * fixture clears it before every one.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "support/test_world.h"

namespace ls::test {
namespace {

// Hooks of one label, with the per-frame ones after the first dropped, so a
// log reads as the order a player's code would see.
std::vector<std::string> hooksOf(const std::string& label) {
    std::vector<std::string> out;
    // Matches only at the start of the entry, and the dot keeps label "a" from taking the entries
    // of "ab".
    for (auto& h : hookLog())
        if (h.rfind(label + ".", 0) == 0) {
            std::string hook = h.substr(label.size() + 1);
            // Only per-frame hooks lose their repeats; awake, onEnable and start keep theirs, so
            // tests can count them.
            if ((hook == "update" || hook == "lateUpdate" || hook == "fixedUpdate") &&
                std::find(out.begin(), out.end(), hook) != out.end())
                continue;
            out.push_back(hook);
        }
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        registerComponent<Recorder>(); // the scenes below name it
        hookLog().clear();
    }
    // Built anew for each test, before SetUp runs; registration need only come before a scene is
    // loaded.
    TestWorld w;
};

TEST_F(Lifecycle, ActiveObjectRunsHooksInFrameOrder) {
    auto* go = w.create("A");
    go->addComponent<Recorder>()->label = "a";
    // awake and onEnable came before the label was set: the label is "r".
    EXPECT_EQ(hooksOf("r"), (std::vector<std::string>{"awake", "onEnable"}));
    w.step(2);
    EXPECT_EQ(hooksOf("a"),
              (std::vector<std::string>{"start", "update", "lateUpdate", "fixedUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    GameObject* go = w.fromJson(R"({"name": "Late", "active": false,
        "components": [{"type": "Recorder", "label": "late"}]})");
    w.step(3);
    EXPECT_TRUE(hooksOf("late").empty());
    go->setActive(true);
    // No step in between: setActive itself runs both hooks, while start waits for the next frame.
    EXPECT_EQ(hooksOf("late"), (std::vector<std::string>{"awake", "onEnable"}));
    w.step(1);
    EXPECT_EQ(hooksOf("late")[2], "start");
    // Off and on again within one frame still gives a second onEnable.
    go->setActive(false);
    go->setActive(true);
    auto h = hooksOf("late");
    // A second activation neither wakes nor starts again.
    EXPECT_EQ(std::count(h.begin(), h.end(), "awake"), 1);
    EXPECT_EQ(std::count(h.begin(), h.end(), "start"), 1);
    EXPECT_EQ(std::count(h.begin(), h.end(), "onEnable"), 2);
}

TEST_F(Lifecycle, DisabledBehaviourWakesButGetsNoFrameHooks) {
    w.fromJson(
        R"({"name": "D", "components": [{"type": "Recorder", "label": "d", "enabled": false}]})");
    w.step(3);
    // Being disabled holds back onEnable and start but not awake, which ran at load.
    EXPECT_EQ(hooksOf("d"), (std::vector<std::string>{"awake"}));
    w.world().find("D")->getComponent<Recorder>()->setEnabled(true);
    w.step(1);
    EXPECT_EQ(hooksOf("d"),
              (std::vector<std::string>{"awake", "onEnable", "start", "update", "lateUpdate"}));
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildren) {
    GameObject* root =
        w.fromJson(R"({"name": "P", "components": [{"type": "Recorder", "label": "p"}],
        "children": [{"name": "C", "components": [{"type": "Recorder", "label": "c"}]}]})");
    w.step(1);
    root->setActive(false);
    // Only the parent was switched off, yet the child's hook has already run, with no step needed.
    EXPECT_EQ(hooksOf("c").back(), "onDisable");
    // Counts entries of all labels, so a hook on either object would show.
    size_t before = hookLog().size();
    w.step(2);
    EXPECT_EQ(hookLog().size(), before) << "an inactive tree got frame hooks";
    EXPECT_FALSE(root->transform().child(0)->gameObject().activeInHierarchy());
    // The child keeps its own flag; only the state it takes from its parents changed.
    EXPECT_TRUE(root->transform().child(0)->gameObject().activeSelf());
}

TEST_F(Lifecycle, DestroyRunsAtEndOfFrameAndEmptiesRefs) {
    auto* go = w.create("Doomed");
    Ref<GameObject> ref(go);
    Ref<Recorder> rec(go->addComponent<Recorder>());
    rec->label = "x";
    w.world().destroy(go);
    EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
    w.step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    auto h = hooksOf("x");
    // Stops here if the log is too short, as h.size() - 2 would wrap round to a huge index.
    ASSERT_GE(h.size(), 2u);
    EXPECT_EQ(h[h.size() - 2], "onDisable");
    EXPECT_EQ(h.back(), "onDestroy");
}

TEST_F(Lifecycle, DelayedDestroyWaitsForTheGameClock) {
    Ref<GameObject> ref(w.create("Later"));
    // Due at 0.5 s: still there at 0.4 s, gone by 0.6 s.
    w.world().destroy(ref.get(), 0.5f);
    w.simulate(0.4f);
    EXPECT_TRUE(ref);
    w.simulate(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ComponentDestroyLeavesTheObject) {
    auto* go = w.create("Keep");
    auto* rec = go->addComponent<Recorder>();
    // Given a component, destroy removes only that and leaves its object in the world.
    w.world().destroy(rec);
    w.step(1);
    EXPECT_EQ(go->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(w.world().find("Keep"), go);
}

} // namespace
} // namespace ls::test
