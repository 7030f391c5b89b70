/*
 * Plays the box version of the dalgona level through BoxLevel, which taps, holds and lifts the
 * finger while simulated time advances. The tests follow one attempt in order: choosing a box,
 * carving its shape past the checkpoints, and the countdown that can end it. Results are read from
 * component fields, from which objects are shown and from logged messages. Limits are counted in
 * frames with framesToReach, because several tests pin down the exact frame in which a clock runs
 * out.
 */
#include <gtest/gtest.h>

#include <set>

#include "box_level.h"
#include "platform/core/time.h"

namespace game::dalgona_test {
namespace box_carving_test {
using namespace ls;

TEST(DalgonaBoxChoice, TheFirstBoxHitOpensAndNoOtherFollows) {
    BoxLevel f;
    f.tap({540, 960}); // between the two boxes
    EXPECT_TRUE(f.controller->active) << "a miss keeps the choice open";
    EXPECT_TRUE(f.shown("/Choose"));

    // Taken before the tap so the check below can tell that the camera has left its starting
    // place.
    Vec3 camStart = Camera::main()->transform().position();
    f.tap(f.screenOf("/Box"));
    EXPECT_FALSE(f.controller->active);
    EXPECT_FALSE(f.shown("/Box2"));
    EXPECT_FALSE(f.shown("/Choose"));
    ASSERT_TRUE(f.controller->control_dalgona_chosen);
    EXPECT_TRUE(f.controller->control_dalgona_chosen->gameObject().activeInHierarchy());

    // Together with the 0.2 s step below this places the panel between 1.5 s and 1.7 s after the
    // tap, when camera and lid must also have arrived.
    f.w.simulate(1.5f);
    EXPECT_FALSE(f.shown("/Panel")) << "the panel waits for the lid";
    EXPECT_NE(Camera::main()->transform().position(), camStart);
    f.w.simulate(0.2f);
    EXPECT_TRUE(f.shown("/Panel"));
    EXPECT_NEAR(glm::distance(Camera::main()->transform().position(),
                              f.obj("/Box/CamPos")->transform().position()),
                0, 1e-3);
    EXPECT_NEAR(glm::distance(f.obj("/Box/Lid")->transform().position(),
                              f.obj("/Box/LidAway")->transform().position()),
                0, 1e-3);

    Level_5_Control_Dalgona* chosen = f.controller->control_dalgona_chosen.get();
    // The first choice hid this box, so it is shown again to give the second tap something to hit.
    f.obj("/Box2")->setActive(true);
    f.tap(f.screenOf("/Box2"));
    EXPECT_EQ(f.controller->control_dalgona_chosen.get(), chosen) << "one box per attempt";
}

TEST(DalgonaBoxChoice, APropOnTheBoxLayerIsAMissNamedInOneErrorLine) {
    BoxLevel f({.lidOnBoxLayer = true});
    f.tap(f.screenOf("/Box"));
    EXPECT_TRUE(f.controller->active);
    // Counts the error lines that name the lid by its path; the tap must neither choose the box
    // nor report the lid more than once.
    int named = 0;
    for (auto& r : f.w.traced("log"))
        if (r["level"] == "error" &&
            r["msg"].get<std::string>().find("/Box/Lid") != std::string::npos)
            ++named;
    EXPECT_EQ(named, 1);
}

TEST(DalgonaBoxChoice, EachBoxDrawsFromItsOwnShapes) {
    struct Case {
        int shapes;
        size_t minSeen, maxSeen;
    };
    // One shape can only give one name. With three, twelve seeds must show at least two, which
    // proves a draw without demanding that chance brings up all of them.
    for (Case c : {Case{1, 1, 1}, Case{3, 2, 3}}) {
        std::set<std::string> seen;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            BoxLevel f({.shapes = c.shapes}, seed);
            auto* box = f.obj("/Box")->getComponent<Level_5_boxControl>();
            // The shape is already drawn once the level is built, so no tap is needed before
            // reading it.
            ASSERT_TRUE(box->control_dalgona_chosen);
            seen.insert(box->control_dalgona_chosen->gameObject().name());
        }
        EXPECT_GE(seen.size(), c.minSeen) << c.shapes << " shapes";
        EXPECT_LE(seen.size(), c.maxSeen) << c.shapes << " shapes";
    }
}

// Presses of these lengths (frames), each followed by a lift, on a path too
// long to finish.
TEST(DalgonaBoxCarving, OnlyAPressHeldForTheLimitBreaksTheCookie) {
    // The clock may reach the limit without breaking the cookie: `limit` frames still pass and the
    // one after breaks it. The two short presses together run far past the limit, so they pass
    // only if lifting restarts the clock.
    const int limit = framesToReach(4.0f); // frames for the press clock to reach 4 s
    struct Case {
        const char* what;
        std::vector<int> presses;
        bool breaks;
    };
    const Case cases[] = {
        {"0.1 s short, twice", {limit - 6, limit - 6}, false},
        {"one frame short", {limit}, false},
        {"held one frame past", {limit + 1}, true},
    };
    for (const Case& c : cases) {
        BoxLevel f({.pathSeconds = 200});
        auto* shape = f.openAndStart();
        for (int frames : c.presses) {
            f.hold(frames);
            f.lift();
        }
        EXPECT_EQ(f.logs("timeout"), c.breaks ? 1 : 0) << c.what;
        EXPECT_EQ(shape->active, !c.breaks) << c.what;
        if (!c.breaks) {
            // Checked only for unbroken cookies, where carving goes on and the next press must
            // start from zero.
            EXPECT_EQ(shape->timer, 0) << "lifting resets the press clock";
        }
    }
}

TEST(DalgonaBoxCarving, TheNeedleShakesInTheLastSecondAndAHalfOfAPress) {
    struct Case {
        float maxTime;
        int calmFrames; // frames before the shake
    };
    // With a limit of 4 s the shake begins at 4 - 1.5 = 2.5 s. A limit of 1.2 s is shorter than
    // the shake itself, so there is no calm frame at all.
    for (Case c : {Case{4, framesToReach(2.5f) - 1}, Case{1.2f, 0}}) {
        BoxLevel f({.pathSeconds = 200, .maxTime = c.maxTime});
        auto* shape = f.openAndStart();
        int calm = 0;
        // Holding one frame at a time without a lift makes one long press. The cap of 400 frames,
        // over 6 s, ends the loop should the break never come.
        for (int k = 0; k < 400 && shape->active; ++k) {
            f.hold(1);
            // This is the animation played before the shake, so counting its frames measures how
            // long the needle stays calm.
            if (shape->actual_anim == "needle_zigzag_simple") ++calm;
        }
        EXPECT_EQ(calm, c.calmFrames) << "max_time " << c.maxTime;
        EXPECT_EQ(f.logs("timeout"), 1);
        EXPECT_EQ(shape->actual_anim, "needle_idle");
    }
}

TEST(DalgonaBoxCarving, EachCheckpointCutsItsStretchAndTheLastWins) {
    BoxLevel f({.checkpoints = 4});
    auto* shape = f.openAndStart();
    std::vector<int> reachedAt;
    for (int k = 0; k < 60 * 12 && shape->active; ++k) {
        int before = shape->actual_part;
        // Carve in presses of 2 s, as the bot does.
        if (k % 130 < 120) {
            // Presses for 120 frames and lifts for 10, over and over, so that the press clock
            // keeps restarting.
            f.hold(1);
        } else {
            f.lift();
        }
        if (shape->actual_part != before) {
            // The index before the change is the checkpoint just reached: its whole part gives way
            // to the cut one and the next part appears.
            int i = before;
            EXPECT_FALSE(f.shown("/Box/S0/Parts/P" + std::to_string(i)));
            EXPECT_TRUE(f.shown("/Box/S0/Cuts/C" + std::to_string(i)));
            if (i + 1 < 4) {
                EXPECT_TRUE(f.shown("/Box/S0/Parts/P" + std::to_string(i + 1)));
            }
        }
    }
    ASSERT_FALSE(shape->active);
    // The index stays at 3 on the last checkpoint, so the loop above never sees a change for it
    // and its cut has to be checked separately.
    EXPECT_EQ(shape->actual_part, 3);
    EXPECT_TRUE(f.shown("/Box/S0/Cuts/C3")) << "the last stretch is cut too";
    EXPECT_EQ(f.logs("you won"), 1);
    EXPECT_FALSE(f.shown("/Panel")) << "the countdown goes away";
    EXPECT_FALSE(f.shown("/Guard"));
    // Brackets the win screen between 2.9 s and 3.1 s after the win, with the player already
    // cheering before it.
    f.w.simulate(2.9f);
    EXPECT_FALSE(f.shown("/Win"));
    EXPECT_EQ(f.obj("/Player")->getComponent<Animator>()->currentState(), "happy");
    f.w.simulate(0.2f);
    EXPECT_TRUE(f.shown("/Win")) << "no AdManager in this level: skipped";
    EXPECT_FALSE(f.shown("/Lose"));
    f.w.simulate(70);
    EXPECT_EQ(f.logs("lose timeout") + f.logs("you lose"), 0) << "the win holds";
}

TEST(DalgonaBoxCarving, ANeedleFasterThanTheReachSkipsNoCheckpoint) {
    // 0.9 units a frame against a reach of 0.2 and checkpoints 0.5 apart.
    BoxLevel f({.checkpoints = 6, .spacing = 0.5f, .pathSeconds = 4.0f / 54.0f});
    auto* shape = f.openAndStart();
    // The largest advance seen in a single frame. A step of 0.9 units can pass two checkpoints 0.5
    // apart, yet they must be taken one by one.
    int most = 0;
    for (int k = 0; k < 30 && shape->active; ++k) {
        int before = shape->actual_part;
        f.hold(1);
        most = std::max(most, shape->actual_part - before);
    }
    EXPECT_EQ(f.logs("you won"), 1);
    EXPECT_EQ(most, 1) << "still one checkpoint a frame";
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(f.shown("/Box/S0/Cuts/C" + std::to_string(i))) << i;
}

TEST(DalgonaBoxCarving, ABreakShattersTheMiddleAndCutsTheStretchUnlessTheLastIsNext) {
    struct Case {
        int reached;     // checkpoints reached before the break
        bool stretchCut; // the next stretch shows cut
    };
    // Checkpoints at 0.5 and 1.0, the needle at 0.25 units/s, presses of 1 s.
    for (Case c : {Case{0, true}, Case{1, false}}) {
        BoxLevel f({.checkpoints = 2, .pathSeconds = 8, .maxTime = 1});
        auto* shape = f.openAndStart();
        // A press of 54 frames lasts 0.9 s, below the 1 s limit, and moves the needle about 0.225
        // units. The checkpoint at 0.5 is thus reached within three presses, inside the five
        // allowed.
        for (int p = 0; p < 5 && shape->actual_part < c.reached; ++p) {
            f.hold(54);
            f.lift();
        }
        ASSERT_EQ(shape->actual_part, c.reached);
        // One frame past the limit, which is what breaks the cookie.
        f.hold(framesToReach(1.0f) + 1);
        EXPECT_EQ(f.logs("you lose"), 1);
        EXPECT_FALSE(f.shown("/Box/S0/Center"));
        EXPECT_TRUE(f.shown("/Box/S0/Shards/A"));
        EXPECT_TRUE(f.shown("/Box/S0/Shards/B"));
        std::string next = std::to_string(c.reached);
        // With nothing reached, stretch 0 shows cut after the break. With one of two reached, the
        // last stretch is next and stays whole, since its cut belongs to a win.
        EXPECT_EQ(f.shown("/Box/S0/Cuts/C" + next), c.stretchCut) << c.reached;
        EXPECT_EQ(f.shown("/Box/S0/Parts/P" + next), !c.stretchCut) << c.reached;
        EXPECT_FALSE(f.shown("/Player"));
        f.w.simulate(3.05f);
        EXPECT_TRUE(f.shown("/Lose"));
        EXPECT_EQ(f.obj("/Guard")->getComponent<Animator>()->currentState(), "pistol");
    }
}

TEST(DalgonaBoxCarving, APressThatBreaksAsTheNeedleReachesTheLastCheckpointStillLoses) {
    BoxLevel f({.checkpoints = 1, .pathSeconds = 200, .maxTime = 1});
    auto* shape = f.openAndStart();
    // Stops on the last frame that does not yet break, so that the single frame held below brings
    // the break and the checkpoint together.
    f.hold(framesToReach(1.0f));
    // The needle stands on the last checkpoint in the frame the press breaks.
    shape->needle->setPosition(shape->list_dalgona_part_pos[0]);
    f.hold(1);
    EXPECT_EQ(f.logs("timeout"), 1);
    EXPECT_EQ(f.logs("you won"), 0);
    EXPECT_TRUE(f.shown("/Box/S0/Parts/P0")) << "the last stretch stays whole";
    EXPECT_FALSE(f.shown("/Box/S0/Cuts/C0"));
    // Longer than the 3 s or so that a result screen takes to appear, so a wrongly granted win
    // would show by now.
    f.w.simulate(4);
    EXPECT_FALSE(f.shown("/Win"));
    EXPECT_TRUE(f.shown("/Lose"));
}

TEST(DalgonaBoxCountdown, CountsStepsAndItsLossEndsTheCarving) {
    BoxLevel f({.pathSeconds = 200, .totalTime = 3});
    auto* text = f.obj("/Panel/Pill")->getComponent<Text>();
    f.tap(f.screenOf("/Box"));
    // Lets the opening finish, since the countdown panel is not up before then.
    f.w.simulate(1.7f);
    EXPECT_EQ(text->text, "3");
    f.timer->btn_start_game();
    EXPECT_FALSE(f.shown("/Panel/Guide"));
    EXPECT_FALSE(f.shown("/Panel/Start"));
    auto* shape = f.controller->control_dalgona_chosen.get();
    EXPECT_TRUE(shape->active);
    // One count lasts the frames to reach 1 s plus one more, so a countdown from 3 ends on frame 3
    // * step and not before.
    const int step = framesToReach(1.0f) + 1;
    // The finger goes down once and stays down while the world is stepped, so the carving is still
    // under way when the time runs out.
    f.finger.down = true;
    f.w.step(step);
    EXPECT_EQ(text->text, "2");
    f.w.step(2 * step - 1);
    EXPECT_EQ(f.logs("lose timeout"), 0);
    // Read one frame before the loss; the tolerance of 0.02 below leaves room for the movement of
    // that last frame.
    Vec3 needle = shape->needle->position();
    f.w.step(1);
    EXPECT_EQ(f.logs("lose timeout"), 1);
    EXPECT_EQ(text->text, "0");
    EXPECT_FALSE(shape->active) << "the time-out stops the carving";
    f.w.simulate(5); // the press goes on past its limit
    // The held press must not break the cookie as well, or the attempt would be lost twice.
    EXPECT_EQ(f.logs("timeout"), 0);
    EXPECT_EQ(f.logs("you lose"), 0);
    EXPECT_NEAR(glm::distance(shape->needle->position(), needle), 0, 0.02f) << "the needle stopped";
    EXPECT_TRUE(f.shown("/Lose"));
    EXPECT_FALSE(f.shown("/Panel/Pill"));
}

TEST(DalgonaBoxCountdown, TheLabelUsesPlainNumbers) {
    struct Case {
        float count;
        const char* shows;
    };
    // Whole numbers show no decimal point, while a fraction such as 59.5 is kept and not rounded.
    for (Case c : {Case{60, "60"}, Case{59.5f, "59.5"}, Case{0, "0"}})
        EXPECT_EQ(Level_5_timer::format(c.count), c.shows);
}

} // namespace box_carving_test
} // namespace game::dalgona_test
