/*
 * Checks that an attempt keeps its first result and plays an ending at most once. A stage is a
 * small world with a component that holds the attempt, a hidden panel and a visible object for the
 * play. Endings run as routines on that component, and their callbacks only count, so a test
 * compares the counts with which of the two objects is active.
 */
#include <gtest/gtest.h>

#include "core/Attempt.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "support/test_world.h"

namespace game::attempt_test {
using namespace ls;

// Holds an attempt and runs its endings, as a level's component does.
class AttemptHolder : public Behaviour {
    LS_COMPONENT(AttemptHolder)
public:
    // No field is exposed to scene data, so the attempt starts in its default state.
    static void reflect(Reflector<AttemptHolder>&) {}
    Attempt attempt;
};
LS_COMPONENT_TYPE(AttemptHolder)

namespace {
using ls::test::TestWorld;

struct Stage {
    TestWorld w;
    AttemptHolder* holder;
    Ref<GameObject> panel, playing;
    int cues = 0, reveals = 0;
    Stage() {
        registerComponent<AttemptHolder>(); // the scene below names it
        w.fromJson(R"({"objects": [{"name": "Level", "components": [{"type": "AttemptHolder"}]},
            {"name": "Panel", "active": false}, {"name": "Playing"}]})");
        holder = w.world().find("Level")->getComponent<AttemptHolder>();
        // The panel starts inactive, hence the lookup that includes inactive objects.
        panel = Ref<GameObject>(w.world().findIncludingInactive("Panel"));
        playing = Ref<GameObject>(w.world().find("Playing"));
        w.step(1);
    }
    // The result asked for may differ from the one already held; conclude has to sort that out.
    // The callbacks capture this stage, so it must stay in place while its world runs.
    void end(Result r, float delay) {
        holder->startRoutine(holder->attempt.conclude(r, {.cue = [this] { ++cues; },
                                                          .delay = delay,
                                                          .reveal = [this] { ++reveals; },
                                                          .panel = panel,
                                                          .hide = playing}));
    }
};

TEST(Attempt, TheFirstResultHoldsAndItsEndingPlaysOnce) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> play;
        Result result;
        int endings; // cues and panels seen
    };
    const Case cases[] = {
        {"a loss after a win",
         [](Stage& s) {
             // The call that sets the result returns true; a later one with another result returns
             // false and changes nothing.
             EXPECT_TRUE(s.holder->attempt.settle(Result::Won));
             EXPECT_FALSE(s.holder->attempt.settle(Result::Lost));
             s.end(Result::Won, 0);
         },
         Result::Won, 1},
        {"the other result's ending",
         [](Stage& s) {
             // Lost is held already, so the ending for Won plays neither cue nor panel, and the
             // playing object stays visible.
             s.holder->attempt.settle(Result::Lost);
             s.end(Result::Won, 0);
         },
         Result::Lost, 0},
        {"an ending settles what nothing settled", [](Stage& s) { s.end(Result::Lost, 0); },
         Result::Lost, 1},
        {"the same ending twice",
         [](Stage& s) {
             // The second ending comes while the first is still waiting out its delay. It must
             // neither add a cue nor bring the panel early by its own delay of 0.
             s.end(Result::Won, 1);
             s.end(Result::Won, 0);
         },
         Result::Won, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        c.play(s);
        // Longer than the longest delay in the table, 1 s, so a second reveal that came late would
        // still be counted.
        s.w.simulate(1.5f);
        EXPECT_EQ(s.holder->attempt.result(), c.result);
        EXPECT_EQ(s.cues, c.endings);
        EXPECT_EQ(s.reveals, c.endings);
        EXPECT_EQ(s.panel->activeSelf(), c.endings == 1);
        EXPECT_EQ(s.playing->activeSelf(), c.endings == 0);
    }
}

TEST(Attempt, TheCuePlaysAtOnceAndThePanelFollowsAfterTheDelay) {
    Stage s;
    s.end(Result::Won, 2);
    // No frame has passed since end(), so the routine runs up to its first wait as soon as it is
    // started.
    EXPECT_EQ(s.cues, 1);
    EXPECT_EQ(s.reveals, 0);
    int frames = 0;
    // The limit turns a panel that never comes into a failed check instead of an endless loop.
    while (!s.panel->activeSelf() && frames < 600) {
        s.w.step(1);
        ++frames;
    }
    EXPECT_EQ(s.reveals, 1);
    // The delay can only end on a frame, so one frame of difference is allowed, plus a little for
    // rounding.
    EXPECT_NEAR(frames * s.w.dt(), 2.0, s.w.dt() + 1e-4);
    EXPECT_FALSE(s.playing->activeSelf()) << "hidden with the panel's showing";

    Stage now;
    now.end(Result::Lost, 0);
    EXPECT_TRUE(now.panel->activeSelf()) << "no delay: in the same frame";
}

} // namespace
} // namespace game::attempt_test
