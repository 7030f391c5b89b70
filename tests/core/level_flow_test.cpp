/*
 * Checks how the game moves from scene to scene, and the labels and counters that go with it. A
 * navigation case makes a scene active, stores the counters in Prefs, presses a button or boots,
 * and steps the world until the load is over. The outcome is then read from the stored counter and
 * from the trace of scene events. Tests that loop over cases call SetUp again for each one, so a
 * case gets a new world with a trace of its own.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/MenuManage.h"
#include "core/UiManager.h"
#include "core/gamemanager.h"
#include "core/livechance.h"
#include "core/startmygame.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/review_quota.h"
#include "platform/ui/text.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace game {
namespace {
using namespace ls;
using ls::test::TempAssets;
using ls::test::TestWorld;

// Thirteen empty scenes, so every navigation rule has somewhere to go.
class LevelFlow : public ::testing::Test {
public:
    LevelFlow() : assets_(std::vector<std::string>(13, "")) {}
    // The old world is destroyed first. Assignment alone would build the new one while the old
    // still lives, and Prefs and sceneManager() are reached globally, not through a world.
    void SetUp() override {
        w_.reset();
        w_ = std::make_unique<TestWorld>([this](EngineOptions& o) { o.assetRoot = assets_.root; });
    }
    // Makes build index `index` the active scene, with a HUD holding a
    // progress store in it.
    UiManager* enter(int index) {
        sceneManager().loadNow(sceneManager().buildList()[static_cast<size_t>(index)]);
        GameObject* hud = w_->create("Hud");
        auto* g = hud->addComponent<gamemanager>();
        auto* ui = hud->addComponent<UiManager>();
        // The HUD is built in code, with no scene data to fill this reference, so it is set by
        // hand.
        ui->_gamemanager = Ref<gamemanager>(g);
        return ui;
    }
    int lastLoaded() {
        // No build index is negative, so -2 cannot be mistaken for a scene when none became
        // active.
        int last = -2;
        for (auto& r : w_->traced("scene"))
            if (r["event"] == "active") last = r["index"];
        return last;
    }
    // A load goes on over several frames, so results are read only after these thirty.
    void settle() { w_->step(30); }
    TempAssets assets_;
    std::unique_ptr<TestWorld> w_;
};

// Two buttons go on to the next level by different rules. nextlvl follows the active scene: 7
// leads to 8, and 8 leads to 0, while the counter rises by one either way. NextLevel follows the
// counter: 9 becomes 10 and loads 10, but 10 starts over at 1, although the active scene is 2 both
// times. Play raises a counter of 0 to 1 before it loads.
TEST_F(LevelFlow, NavigationRules) {
    struct Case {
        const char* what;
        int active;
        int level; // stored counter before
        void (*press)(UiManager&);
        int loads;
        int levelAfter;
    };
    const Case cases[] = {
        {"retry", 3, 2, [](UiManager& u) { u.btn_retry(); }, 3, 2},
        {"nextlvl in 7", 7, 4, [](UiManager& u) { u.nextlvl(); }, 8, 5},
        {"nextlvl in 8", 8, 4, [](UiManager& u) { u.nextlvl(); }, 0, 5},
        {"home", 5, 2, [](UiManager& u) { u.HomeButton(); }, 0, 2},
        {"play at 0", 0, 0, [](UiManager& u) { u.Play(); }, 1, 1},
        {"play at 4", 0, 4, [](UiManager& u) { u.Play(); }, 4, 4},
        {"next level at 9", 2, 9, [](UiManager& u) { u.NextLevel(); }, 10, 10},
        {"next level at 10", 2, 10, [](UiManager& u) { u.NextLevel(); }, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        UiManager* ui = enter(c.active);
        Prefs::setInt("level", c.level);
        c.press(*ui);
        settle();
        EXPECT_EQ(lastLoaded(), c.loads) << c.what;
        EXPECT_EQ(Prefs::getInt("level"), c.levelAfter) << c.what;
    }
}

// The ignored press must leave the counter alone as well. With "next twice" in scene 3 the counter
// goes from 2 to 3 and scene 4 loads; a second press that counted would store 4.
TEST_F(LevelFlow, OnlyTheFirstNavigationPressInASceneCounts) {
    struct Case {
        const char* what;
        void (*first)(UiManager&);
        void (*second)(UiManager&);
        int loads, levelAfter;
    };
    const Case cases[] = {
        {"retry twice", [](UiManager& u) { u.btn_retry(); }, [](UiManager& u) { u.btn_retry(); }, 3,
         2},
        {"next twice", [](UiManager& u) { u.nextlvl(); }, [](UiManager& u) { u.nextlvl(); }, 4, 3},
        {"next level twice", [](UiManager& u) { u.NextLevel(); },
         [](UiManager& u) { u.NextLevel(); }, 3, 3},
        {"retry then home", [](UiManager& u) { u.btn_retry(); },
         [](UiManager& u) { u.HomeButton(); }, 3, 2},
        {"home then play", [](UiManager& u) { u.HomeButton(); }, [](UiManager& u) { u.Play(); }, 0,
         2},
    };
    for (const Case& c : cases) {
        SetUp();
        UiManager* ui = enter(3);
        Prefs::setInt("level", 2);
        c.first(*ui);
        c.second(*ui); // while the first load is still under way
        settle();
        // The load made by enter() is traced before time has run, so asking for a time above 0
        // leaves only the loads that the presses caused.
        int activations = 0;
        for (auto& r : w_->traced("scene"))
            activations += r["event"] == "active" && r["t"].get<double>() > 0 ? 1 : 0;
        EXPECT_EQ(activations, 1) << c.what;
        EXPECT_EQ(lastLoaded(), c.loads) << c.what;
        EXPECT_EQ(Prefs::getInt("level"), c.levelAfter) << c.what;
    }
}

// A counter from 0 to 6 loads the scene one above it and is kept, so 6 loads scene 7. From 7 up
// the game starts over: 7 and 12 both load scene 1 and store 0.
TEST_F(LevelFlow, BootJumpsPastTheCounter) {
    struct Case {
        int level, loads, levelAfter;
    };
    for (Case c : {Case{0, 1, 0}, Case{6, 7, 6}, Case{7, 1, 0}, Case{12, 1, 0}}) {
        SetUp();
        // No case expects scene 12, so a boot that loads nothing cannot pass for a right one.
        sceneManager().loadNow(sceneManager().buildList()[12]);
        // The values are stored before the components are added, so they are in place when those
        // start.
        Prefs::setInt("firsttime", 0);
        Prefs::setInt("level", c.level);
        Prefs::setInt("live", 2);
        GameObject* boot = w_->create("Boot");
        boot->addComponent<gamemanager>();
        boot->addComponent<startmygame>();
        settle();
        EXPECT_EQ(lastLoaded(), c.loads) << "level " << c.level;
        EXPECT_EQ(Prefs::getInt("level"), c.levelAfter) << "level " << c.level;
        // The stored 2 is reset on each boot, whatever the level.
        EXPECT_EQ(Prefs::getInt("live"), 0);
    }
}

// Stored values at the ends of their range (a damaged or edited store) are
// held there instead of wrapping round.
TEST_F(LevelFlow, ExtremeStoredValuesSaturate) {
    struct Case {
        const char* what;
        const char* key;
        // Wide enough for INT64_MIN, which one of the cases stores.
        long long stored;
        // Runs the game over the stored value; what it shows or stores.
        std::string (*run)(LevelFlow&);
        std::string expected;
    };
    const Case cases[] = {
        {"Next at the highest level", "level", INT_MAX,
         [](LevelFlow& f) {
             // nextlvl adds one to the counter, and INT_MAX + 1 would overflow an int, so the
             // counter has to stay where it is.
             f.enter(3)->nextlvl();
             f.settle();
             return std::to_string(Prefs::getInt("level"));
         },
         std::to_string(INT_MAX)},
        {"the boot at the highest level", "level", INT_MAX,
         [](LevelFlow& f) {
             // Such a counter is treated like 7 or 12 in the boot test: scene 1, counter 0. Adding
             // one first to find the scene would overflow.
             f.enter(12)->gameObject().addComponent<startmygame>();
             f.settle();
             return std::to_string(f.lastLoaded()) + " " + std::to_string(Prefs::getInt("level"));
         },
         "1 0"},
        {"the lives label at the lowest lives", "live", INT_MIN,
         [](LevelFlow& f) {
             Prefs::setInt("level", 1);
             f.enter(3);
             GameObject* lives = f.w_->create("Lives");
             // The label is a child of Lives and exists before livechance is added, so it is there
             // to be written on the first frame. Taking INT_MIN from 0 gives 2147483648, one more
             // than an int holds, so the label stops at INT_MAX.
             auto* label = f.w_->create("Label", &lives->transform())->addComponent<Text>();
             lives->addComponent<livechance>();
             f.w_->step(1);
             return label->text;
         },
         std::to_string(INT_MAX)},
        {"the run count at its highest", ReviewQuota::kRunsKey, INT_MAX,
         [](LevelFlow&) {
             // Counting a run adds one, which has no room at INT_MAX.
             ReviewQuota::countRun();
             return std::to_string(Prefs::getInt(ReviewQuota::kRunsKey));
         },
         std::to_string(INT_MAX)},
        {"a review shown at the start of time", ReviewQuota::kLastShownKey, INT64_MIN,
         [](LevelFlow&) {
             // The time passed since INT64_MIN does not fit in 64 bits for a present time of 0 or
             // later, so a plain subtraction would overflow.
             Prefs::setInt(ReviewQuota::kRunsKey, 5);
             return ReviewQuota::refusal();
         },
         ""},
    };
    for (const Case& c : cases) {
        SetUp();
        Prefs::setInt("firsttime", 0);
        // This key is stored as text because INT64_MIN does not fit the int that setInt takes. The
        // std::string makes the comparison go by content; two char pointers would compare
        // addresses.
        if (std::string(c.key) == ReviewQuota::kLastShownKey)
            Prefs::setString(c.key, std::to_string(c.stored));
        else
            Prefs::setInt(c.key, static_cast<int>(c.stored));
        EXPECT_EQ(c.run(*this), c.expected) << c.what;
    }
}

TEST_F(LevelFlow, MenuPlayShowsTheOverlayAndLoadsTheNextScene) {
    sceneManager().loadNow(sceneManager().buildList()[0]);
    // The overlay starts hidden in two ways, a disabled image and an inactive child, and
    // Playbutton has to undo both.
    GameObject* loading =
        w_->fromJson(R"({"name": "loading", "components": [{"type": "Image", "enabled": false}],
        "children": [{"name": "Spinner", "active": false}]})");
    GameObject* menuObj =
        w_->fromJson(R"({"name": "Menu", "components": [{"type": "MenuManage"}]})");
    w_->step(1);
    EXPECT_EQ(Prefs::getInt("level"), 1) << "the menu raises the counter from 0 to 1";
    menuObj->getComponent<MenuManage>()->Playbutton();
    // Checked before settle(), while the menu's scene is still there; once the next scene is
    // active, these objects belong to a scene that was left.
    EXPECT_TRUE(loading->getComponent<Image>()->enabled());
    EXPECT_TRUE(loading->transform().child(0)->gameObject().activeSelf());
    settle();
    EXPECT_EQ(lastLoaded(), 1);
    bool sent = false;
    for (auto& r : w_->traced("analytics"))
        if (r["name"] == "menuEnabled") sent = true;
    EXPECT_TRUE(sent);
}

// A progress of 0.9 counts as complete. So 0.6 gives 66.7, cut to 66, and 1.0 would give 111 but
// is held at 100.
TEST(LoadingScreen, PercentTruncatesProgressOverNineTenths) {
    struct Case {
        float progress;
        int percent;
    };
    for (Case c : {Case{0.0f, 0}, Case{0.3f, 33}, Case{0.45f, 50}, Case{0.6f, 66}, Case{0.81f, 90},
                   Case{0.9f, 100}, Case{1.0f, 100}})
        EXPECT_EQ(UiManager::loadingPercent(c.progress), c.percent) << c.progress;
}

// The fraction is cut toward zero, not rounded down: -0.3 shows 0 and -1.2 shows -1, where floor
// would give -1 and -2. The last moment before and after zero therefore reads 0.
TEST(Countdown, LabelShowsWholeSecondsAndKeepsZero) {
    struct Case {
        float t;
        int label;
    };
    for (Case c :
         {Case{65.0f, 65}, Case{64.2f, 64}, Case{0.4f, 0}, Case{-0.3f, 0}, Case{-1.2f, -1}})
        EXPECT_EQ(UiManager::countdownLabel(c.t), c.label) << c.t;
}

TEST(Countdown, TicksOncePerSecondWhileTimeRemains) {
    TestWorld w;
    // Starting at 3.5 keeps the ticks half a second away from zero, so small errors in the summed
    // frame times cannot add or drop one.
    GameObject* hud = w.fromJson(R"({"objects": [
        {"name": "Sounds", "components": [{"type": "SoundManager", "sounds": [{"name": "click", "clip": "click"}]}]},
        {"name": "Hud", "components": [{"type": "UiManager", "t": 3.5, "startcount": true, "timershow": "/Label"}]},
        {"name": "Label", "components": [{"type": "Text"}]}]})");
    (void)hud;
    // Long enough for a fourth tick to show up if there were one: it would be due after 4 s, with
    // t at -0.5.
    w.simulate(6.0f);
    int ticks = 0;
    for (auto& r : w.traced("sound"))
        if (r["name"] == "click") ++ticks;
    EXPECT_EQ(ticks, 3) << "ticks at 2.5, 1.5 and 0.5 s left; none once t < 0";
    // Had the time run on for all 6 s, t would be -2.5 and the label -2, so the countdown has to
    // stop once it passes zero.
    EXPECT_EQ(w.world().find("Label")->getComponent<Text>()->text, "0");
}

} // namespace
} // namespace game
