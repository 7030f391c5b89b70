/*
 * Pins down which preference keys the progress store writes and what its calls do to scenes. The
 * tests add a gamemanager to a TestWorld, which runs the first-run writes if they are due, then
 * check through the getters or through Prefs directly, so that a renamed key is caught as well as
 * a wrong value. Scene loads are counted from trace records, before and after a call.
 */
#include "core/gamemanager.h"

#include <climits>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/service_hub.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace {
using namespace ls;
using game::gamemanager;

gamemanager* addStore(test::TestWorld& tw, const char* name = "GameManager") {
    return tw.create(name)->addComponent<gamemanager>();
}

// Counts the loads of one build index traced so far. Earlier loads stay in the trace, so callers
// take the count before an action and compare it with the count after.
int sceneLoadsOf(test::TestWorld& tw, int index) {
    int n = 0;
    for (auto& r : tw.traced("scene"))
        if (r["event"] == "load" && r["index"] == index) ++n;
    return n;
}

TEST(GameManagerFirstRun, FreshInstallWritesTheFirstRunKeys) {
    test::TestWorld tw;
    addStore(tw);
    struct Case {
        const char* key;
        int value;
    } cases[] = {{"count", 1},         {"skin0", 1}, {"coin", 0},        {"level", 0},
                 {"playerCounter", 0}, {"live", 0},  {"pourcentage", 0}, {"activSkin", 0}};
    for (auto& c : cases) {
        EXPECT_TRUE(Prefs::hasKey(c.key)) << c.key;
        // The fallback -7 matches no case, so an absent key can't pass for a stored 0.
        EXPECT_EQ(Prefs::getInt(c.key, -7), c.value) << c.key;
    }
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(Prefs::hasKey("skin" + std::to_string(n))) << n;
        EXPECT_EQ(Prefs::getInt("skin" + std::to_string(n), -7), 0) << n;
    }
    EXPECT_FALSE(Prefs::hasKey("skin9")); // the initialisation stops at character 8
    EXPECT_TRUE(Prefs::hasKey("firsttime"));
    EXPECT_FALSE(Prefs::hasKey("menu"));
    EXPECT_EQ(gamemanager::instance.get(),
              tw.world().find("GameManager")->getComponent<gamemanager>());
}

TEST(GameManagerFirstRun, ALaterInstanceChangesNothingAndBecomesTheInstance) {
    test::TestWorld tw;
    auto* first = addStore(tw, "First");
    first->setcoin(37);
    first->setskin(3, 1);
    first->setLevel(4);
    // The first store left "firsttime" behind, so this one skips the first-run writes and the 37
    // coins, skin 3 and level 4 survive. Only the shared instance pointer moves.
    auto* second = addStore(tw, "Second");
    EXPECT_EQ(second->getcoin(), 37);
    EXPECT_EQ(second->getskin(3), 1);
    EXPECT_EQ(second->getLevel(), 4);
    EXPECT_EQ(gamemanager::instance.get(), second);
}

TEST(GameManagerKeys, CompositeKeysAreThePrefixAndTheDecimalNumber) {
    struct Case {
        const char* prefix;
        int n;
        const char* key;
    } cases[] = {{"skin", 12, "skin12"},
                 {"skin", 0, "skin0"},
                 {"PositionX", 3, "PositionX3"},
                 {"skin", -1, "skin-1"}};
    // The key is joined without a range check: 12 gives "skin12" and -1 gives "skin-1".
    for (auto& c : cases)
        EXPECT_EQ(gamemanager::key(c.prefix, c.n), c.key);

    test::TestWorld tw;
    auto* gm = addStore(tw);
    gm->setskin(12, 1);
    gm->setactivPosition(3, -2.5f);
    EXPECT_EQ(Prefs::getInt("skin12"), 1);
    EXPECT_FLOAT_EQ(Prefs::getFloat("PositionX3"), -2.5f);
    // An unset key reads as 0, so character 9, which the first run does not write, counts as not
    // owned until setskin is called. An unsaved position reads as 0 in the same way.
    EXPECT_EQ(gm->getskin(9), 0);
    gm->setskin(9, 1);
    EXPECT_EQ(gm->getskin(9), 1);
    EXPECT_EQ(gm->getactivePositionX(42), 0.0f);
}

// The result is held between 0 and INT_MAX: 120 - 500 stores 0, and INT_MAX - 1 + 5, which would
// overflow an int, stores INT_MAX. INT_MIN has a case of its own because its negation does not fit
// in an int.
TEST(GameManagerKeys, ChangeCoinNeverStoresANegativeBalance) {
    struct Case {
        int balance, change, stored;
    } cases[] = {
        {120, -500, 0},  {0, 1, 1}, {5, -5, 0}, {10, 100, 110}, {INT_MAX - 1, 5, INT_MAX},
        {0, INT_MIN, 0},
    };
    test::TestWorld tw;
    auto* gm = addStore(tw);
    for (auto& c : cases) {
        gm->setcoin(c.balance);
        gm->ChangeCoin(c.change);
        EXPECT_EQ(gm->getcoin(), c.stored) << c.balance << " + " << c.change;
    }
    gm->setcoin(-3); // setcoin stores whatever it is given
    EXPECT_EQ(gm->getcoin(), -3);
}

TEST(GameManagerReset, ResetallRestoresProgressAndKeepsTheRest) {
    // Two scenes, with index 1 as the starting one, so that reloading the active scene can be told
    // from going to scene 0.
    test::TempAssets assets({"", ""});
    test::TestWorld tw([&](EngineOptions& o) {
        o.assetRoot = assets.root;
        o.noFirstScene = false;
        o.scene = "1";
    });
    auto* gm = addStore(tw);
    gm->setcoin(500);
    gm->setLevel(6);
    gm->setlive(2);
    gm->setskin(4, 1);
    gm->setactivSkin(4);
    gm->setpourcentage(70);
    gm->setcountActive(9);
    gm->setplayerCounter(11);
    // From here on the values are ones the reset must leave alone. They differ from the defaults,
    // so a wiped key would show below.
    Prefs::setString("cNumber", "456");
    Prefs::setInt("Best(basketball)", 12);
    Prefs::setInt("Best(soccer)", 340);
    Prefs::setInt("glassAdCounter", 3);
    gm->setMenuActive(1);
    gm->setactivPosition(2, 7.5f);

    int before = sceneLoadsOf(tw, 1);
    gm->resetall();
    // Without this key the next gamemanager to be created repeats the first-run writes. That is
    // how playerCounter, still 11 after the reset, reaches 0 at the end of the test.
    EXPECT_FALSE(Prefs::hasKey("firsttime"));
    EXPECT_EQ(gm->getcoin(), 0);
    EXPECT_EQ(gm->getLevel(), 0);
    EXPECT_EQ(gm->getlive(), 0);
    EXPECT_EQ(gm->getskin(0), 1);
    EXPECT_EQ(gm->getskin(4), 0);
    EXPECT_EQ(gm->getactivSkin(), 0);
    EXPECT_EQ(gm->getpourcentage(), 0);
    EXPECT_EQ(gm->getcountActive(), 1);
    EXPECT_EQ(gm->getplayerCounter(), 11); // only the first run of the reloaded scene clears it
    EXPECT_EQ(Prefs::getString("cNumber"), "456");
    EXPECT_EQ(Prefs::getInt("Best(basketball)"), 12);
    EXPECT_EQ(Prefs::getInt("Best(soccer)"), 340);
    EXPECT_EQ(Prefs::getInt("glassAdCounter"), 3);
    EXPECT_EQ(gm->getMenuActive(), 1);
    EXPECT_FLOAT_EQ(gm->getactivePositionX(2), 7.5f);

    EXPECT_EQ(sceneLoadsOf(tw, 1), before + 1); // the active scene again, at once
    tw.step();

    // The next gamemanager created runs the first-run initialisation again.
    addStore(tw, "AfterReload");
    EXPECT_TRUE(Prefs::hasKey("firsttime"));
    EXPECT_EQ(Prefs::getInt("playerCounter", -1), 0);
}

// The "Level" key is used as a build index, and an absent key means scene 1. A stored 0 is a real
// value and loads scene 0, so it must not be taken for absent.
TEST(GameManagerScenes, LevelToLoadUsesCapitalLevelOnly) {
    struct Case {
        bool hasCapital;
        int capital;
        int expectedScene;
    } cases[] = {{false, 0, 1}, {true, 2, 2}, {true, 0, 0}};
    for (auto& c : cases) {
        test::TempAssets assets({"", "", ""});
        test::TestWorld tw([&](EngineOptions& o) {
            o.assetRoot = assets.root;
            o.noFirstScene = false;
        });
        auto* gm = addStore(tw);
        // Writes the lower-case "level". There are only scenes 0 to 2, so using this 5 by mistake
        // could not produce the expected load.
        gm->setLevel(5);
        if (c.hasCapital) Prefs::setInt("Level", c.capital);
        int before = sceneLoadsOf(tw, c.expectedScene);
        gm->LevelToLoad();
        EXPECT_EQ(sceneLoadsOf(tw, c.expectedScene), before + 1) << c.expectedScene;
    }
}

TEST(GameManagerScenes, InstantiateLevelShowsTheCurrentLevelsContent) {
    test::TestWorld tw;
    auto* gm = addStore(tw);
    std::vector<GameObject*> levels;
    for (int i = 0; i < 3; ++i) {
        levels.push_back(tw.create("Level" + std::to_string(i)));
        // Content starts hidden, so an active object afterwards can only be the work of
        // instantiateLevel.
        levels.back()->setActive(false);
        gm->LevelsContenu.push_back(levels.back());
    }
    // The level is an index into LevelsContenu: of three entries, 1 shows the second, and 3 is out
    // of range.
    gm->setLevel(1);
    gm->instantiateLevel();
    EXPECT_FALSE(levels[0]->activeSelf());
    EXPECT_TRUE(levels[1]->activeSelf());
    gm->setLevel(3); // past the end: nothing
    gm->instantiateLevel();
    EXPECT_FALSE(levels[2]->activeSelf());
}

// Presses a key in the input phase of the next frame, as a keyboard would.
struct KeyPresser : Module {
    std::string key;
    void run(FramePhase phase) override {
        if (phase != FramePhase::Input || key.empty()) return;
        Input::state().keyPress(key);
        // Cleared so that the press is sent once, however many frames follow.
        key.clear();
    }
};

// The levels field is how many objects go into LevelsContenu. The After values are compared with a
// start of 50 coins and level 0.
struct DebugKeyCase {
    const char* key;
    bool debugKeys;
    size_t levels;
    int coinAfter, levelAfter;
    bool reloads;
};

class GameManagerDebugKeys : public ::testing::TestWithParam<DebugKeyCase> {};

TEST_P(GameManagerDebugKeys, ActOnlyWhenSwitchedOn) {
    const auto& c = GetParam();
    test::TempAssets assets({""});
    test::TestWorld tw([&](EngineOptions& o) {
        o.assetRoot = assets.root;
        o.noFirstScene = false;
    });
    Services::settings().debugKeys = c.debugKeys;
    auto* gm = addStore(tw);
    for (size_t i = 0; i < c.levels; ++i)
        gm->LevelsContenu.push_back(tw.create("L"));
    gm->setcoin(50);
    gm->setLevel(0);
    // Lets the start-up frame pass first, so that the count below holds only loads from before the
    // key press.
    tw.step();
    int loads = sceneLoadsOf(tw, 0);
    KeyPresser presser;
    tw.engine().context().addModule(&presser);
    presser.key = c.key;
    tw.step();
    // The engine holds a pointer to a local variable, so the module must be taken out before this
    // function returns.
    tw.engine().context().removeModule(&presser);
    EXPECT_EQ(Prefs::getInt("coin"), c.coinAfter);
    EXPECT_EQ(Prefs::getInt("level"), c.levelAfter);
    EXPECT_EQ(sceneLoadsOf(tw, 0) > loads, c.reloads);
}

// With the switch on, "a" resets progress, taking 50 coins to 0, and reloads. "n" raises the level
// from 0 to 1 but reloads only when LevelsContenu has entries, which the last two cases tell
// apart.
INSTANTIATE_TEST_SUITE_P(
    Keys, GameManagerDebugKeys,
    ::testing::Values(DebugKeyCase{"a", false, 0, 50, 0,
                                   false}, // A also steers left: off by default
                      DebugKeyCase{"n", false, 0, 50, 0, false},
                      DebugKeyCase{"a", true, 0, 0, 0, true},
                      DebugKeyCase{"n", true, 0, 50, 1, false}, // no content: count up, stay
                      DebugKeyCase{"n", true, 3, 50, 1, true}));

} // namespace
