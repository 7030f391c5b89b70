/*
 * Plays the needle carving level through CookieLevel and checks what the player would see and
 * hear. Apart from the label test, which calls a static function, each test builds its own level,
 * taps play, and moves the finger or lets the clock run. Results are read from the tip's public
 * fields, from the tags and components of the pieces, and from the traced logs and sounds. Since a
 * result panel follows its cause by about a second, the tests simulate past that delay before they
 * look for it.
 */
#include <gtest/gtest.h>

#include <set>

#include "cookie_level.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace game::dalgona_test {
namespace cookie_needle_test {
using namespace ls;

// Which shape is drawn depends on the random seed, so the shown names are gathered over sixteen
// seeds and compared as a set once the seeds are through. With three children S2 must not turn up,
// while a single child is still drawn although it is also the last.
TEST(CookieNeedleShapes, TheLastChildIsNeverDrawn) {
    struct Case {
        int children;
        std::set<std::string> shown;
    };
    for (const Case& c : {Case{1, {"S0"}}, Case{3, {"S0", "S1"}}}) {
        std::set<std::string> seen;
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            CookieLevel f(std::vector<Shape>(static_cast<size_t>(c.children), rowShape()), seed);
            f.play();
            for (int k = 0; k < c.children; ++k)
                if (f.shown("/Shapes/S" + std::to_string(k))) seen.insert("S" + std::to_string(k));
            EXPECT_EQ(f.tip->totalobj, 4) << "only the shown shape's outline counts";
        }
        EXPECT_EQ(seen, c.shown) << c.children << " children";
    }
}

// The label cuts the fraction off rather than rounding, so 29.7 shows 00:29 and 9.99 shows 00:09.
// Times below zero are held at 00:00, which covers the frame that overshoots the end.
TEST(CookieNeedleLabel, ShowsWholeSecondsInTwoDigitsAndStopsAtZero) {
    struct Case {
        float t;
        const char* shows;
    };
    for (Case c : {Case{30, "00:30"}, Case{29.7f, "00:29"}, Case{10, "00:10"}, Case{9.99f, "00:09"},
                   Case{3, "00:03"}, Case{5.2f, "00:05"}, Case{0.4f, "00:00"}, Case{-0.5f, "00:00"},
                   Case{-3, "00:00"}})
        EXPECT_EQ(collisionControl::label(c.t), c.shows) << c.t;
}

TEST(CookieNeedleCutting, AnOutlinePieceFallsAwayAndCountsOnce) {
    CookieLevel f;
    f.play();
    GameObject* piece = f.w.world().findPath("/Shapes/S0/p0");
    float y0 = piece->transform().position().y;
    // Back and forth over the first piece only.
    f.dragTip({-1.3f, 0}, {-0.8f, 0});
    // The way back crosses a piece that is already cut, and it must not count again. At x = -0.8
    // the tip, with radius 0.05, reaches -0.75, short of the second piece, whose left edge is at
    // -0.55.
    f.dragTip({-0.8f, 0}, {-1.3f, 0});
    EXPECT_EQ(f.traced("log", "msg", "extra"), 1);
    EXPECT_EQ(f.tip->totalobj, 3);
    EXPECT_EQ(piece->tag(), "Finish");
    ASSERT_NE(piece->getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(f.traced("sound", "name", "jump"), 1);
    // The Ref tells whether the object still exists, which the raw pointer cannot. It is asserted
    // before the pointer is used again.
    Ref<GameObject> gone(piece);
    f.finger.down = false;
    // Each drag takes 13 frames, so at most 26/60 = 0.43 s have passed since the cut. Half a
    // second more stays under the one second lifetime, and the 0.6 s below goes beyond it.
    f.w.simulate(0.5f);
    ASSERT_TRUE(gone);
    EXPECT_LT(piece->transform().position().y, y0 - 0.3f) << "it drops under gravity";
    f.w.simulate(0.6f);
    EXPECT_FALSE(gone) << "destroyed a second after the cut";
}

// Once a win or a loss is decided, later cuts, touches or the time running out must not change it
// or repeat its sounds. Each case plays on after its first result, except the last, where the time
// out is itself the result.
TEST(CookieNeedleResults, TheFirstResultHolds) {
    struct Case {
        const char* what;
        Shape shape;
        std::function<void(CookieLevel&)> play;
        bool won;
        int extras; // outline pieces cut
    };
    Shape twoInner = rowShape();
    twoInner.push_back({0.5f, 0.5f, false});
    const Case cases[] = {
        {"every outline piece, then the time runs out", rowShape(),
         [](CookieLevel& f) {
             // This passes all four outline pieces in about 1.1 s, so the 31 s that follow run
             // well past the time limit with the level already won.
             f.dragTip({-1.3f, 0}, {1.3f, 0});
             f.finger.down = false;
             f.w.simulate(31);
         },
         true, 4},
        {"an inner piece, then the rest of the outline", rowShape(),
         [](CookieLevel& f) {
             // Stops after the first piece only: the tip's right edge is then at -0.70 and the
             // next piece begins at -0.55. That is the one cut this case expects.
             f.dragTip({-1.3f, 0}, {-0.75f, 0});
             f.tipTo(0, 0.5f);
             // Comes down between the two middle pieces, then runs over the right half of the
             // outline, where nothing may be cut any more.
             f.dragTip({0, 0.5f}, {0, 0});
             f.dragTip({0, 0}, {1.3f, 0});
         },
         false, 1},
        {"two inner pieces", twoInner,
         [](CookieLevel& f) {
             f.tipTo(0, 0.5f);
             f.dragTip({0, 0.5f}, {0.5f, 0.5f});
         },
         false, 0},
        {"nothing until the time runs out", rowShape(),
         [](CookieLevel& f) {
             f.finger.down = false;
             f.w.simulate(31);
         },
         false, 0},
    };
    for (const Case& c : cases) {
        CookieLevel f({c.shape});
        f.play();
        c.play(f);
        f.finger.down = false;
        // Gives the delayed panel time to appear, and a wrong second result time to show itself.
        f.w.simulate(2);
        EXPECT_EQ(f.shown("/Win"), c.won) << c.what;
        EXPECT_EQ(f.shown("/Lose"), !c.won) << c.what;
        EXPECT_EQ(f.shown("/Crack"), !c.won) << c.what;
        EXPECT_EQ(f.traced("sound", "name", "win"), c.won ? 1 : 0) << c.what;
        EXPECT_EQ(f.traced("sound", "name", "lose"), c.won ? 0 : 1) << c.what;
        EXPECT_EQ(f.traced("sound", "name", "shatter"), c.won ? 0 : 1) << c.what;
        EXPECT_EQ(f.traced("log", "msg", "extra"), c.extras) << c.what;
    }
}

TEST(CookieNeedleResults, AnInnerPieceTurnsRedDropsAndTheLosePanelFollowsASecondLater) {
    CookieLevel f;
    f.play();
    GameObject* inner = f.w.world().findPath("/Shapes/S0/p4");
    f.tipTo(0, 0.5f);
    f.w.step(1); // the next physics step finds the touch
    EXPECT_EQ(inner->tag(), "Finish");
    EXPECT_EQ(inner->getComponent<MeshRenderer>()->material().color, Color(1, 0, 0, 1));
    EXPECT_NE(inner->getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(f.shown("/Crack")) << "the crack shows at once";
    EXPECT_EQ(f.traced("sound", "name", "fire"), 1);
    f.finger.down = false;
    // The two waits bracket the one second delay: no panel after 0.95 s, the panel after 1.05 s.
    f.w.simulate(0.95f);
    EXPECT_FALSE(f.shown("/Lose"));
    f.w.simulate(0.1f);
    EXPECT_TRUE(f.shown("/Lose"));
}

TEST(CookieNeedleResults, TheTimeOutComesThirtySecondsAfterTheTapAndTheClockStaysAtZero) {
    CookieLevel f;
    f.play();
    // Starts at one because play() has already stepped a frame after the tap.
    int frames = 1;
    // The cap ends the loop if the time out never comes, and the frame count check then fails.
    while (!f.shown("/Crack") && frames < 2000) {
        f.w.step(1);
        ++frames;
    }
    // 1800 frames of 1/60 s, give or take the float sum.
    EXPECT_NEAR(frames, 1800, 1);
    EXPECT_EQ(f.tip->timershow->text, "00:00");
    f.w.simulate(5);
    EXPECT_EQ(f.tip->timershow->text, "00:00");
    EXPECT_TRUE(f.shown("/Lose"));
}

// With no outline piece there is nothing left to cut from the start, so success is already set
// after the single frame that play() steps, without any touch.
TEST(CookieNeedleResults, AShapeWithoutOutlineCompletesAtOnce) {
    CookieLevel f({Shape{{0, 0.5f, false}}});
    f.play();
    EXPECT_TRUE(f.tip->success);
    f.w.simulate(1.05f);
    EXPECT_TRUE(f.shown("/Win"));
}

} // namespace cookie_needle_test
} // namespace game::dalgona_test
