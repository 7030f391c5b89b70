/*
 * Runs tweens, sequences and paths in a simulated world and checks where objects are and when
 * callbacks fire. Time moves only through step and simulate, at 60 frames a second, so positions
 * can be worked out by hand. Callback times are allowed a frame and a half of error because
 * callbacks run on whole frames. The later tests cover lifetimes: restarting, killing, destroyed
 * targets and handles that outlast their tween or engine.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/tween/tween_path.h"
#include "platform/tween/tweens.h"
#include "support/test_world.h"

namespace ls {

// Counts calls of its reflected operation "landed".
class LandingProbe : public Behaviour {
    LS_COMPONENT(LandingProbe)
public:
    // Registers the operation under the text name that onComplete looks up.
    static void reflect(Reflector<LandingProbe>& r) { r.method("landed", &LandingProbe::landed); }
    void landed() {
        ++calls;
        at = Time::time();
    }
    int calls = 0;
    // Time of the latest call, or -1 while there has been none.
    double at = -1;
};
LS_COMPONENT_TYPE(LandingProbe)

namespace {

using test::TestWorld;

TEST(Tween, JumpPeaksAtPowerAboveTheLineMidFlightAndLandsOnTarget) {
    TestWorld w;
    Transform& t = w.create("Rocket")->transform();
    const Vec3 from(0, 0, 0), to(4, 2, -6);
    const float power = 2, seconds = 1;
    // After the target come the height, the number of hops and the duration.
    Tween j = Tweens::jump(t, to, power, 1, seconds).setEase(Ease::Linear);
    float bestLift = -1;
    int bestFrame = -1;
    for (int f = 1; f <= 60; ++f) {
        w.step();
        Vec3 p = t.position();
        float along = p.x / to.x; // linear ease: x tells the progress
        // Height above the straight line at the same progress. At frame 30 x is 2, the line is at
        // y = 1 and the object at y = 3, so the lift is 2.
        float lift = p.y - glm::mix(from, to, along).y;
        if (lift > bestLift) {
            bestLift = lift;
            bestFrame = f;
        }
    }
    EXPECT_NEAR(bestLift, power, 1e-3f);
    EXPECT_EQ(bestFrame, 30);
    // Exact equality: the last frame must set the target itself, not a value that is merely close.
    EXPECT_EQ(t.position(), to);
    EXPECT_TRUE(j.isComplete());
}

TEST(Tween, SeveralHopsEachPeakAtThePower) {
    TestWorld w;
    Transform& t = w.create("Hopper")->transform();
    // Three hops in 1.2 s take 0.4 s each, so the first peak is at 0.2 s, which is frame 12. Frame
    // f is stored at index f - 1.
    Tweens::jump(t, Vec3(0, 0, 9), 1.5f, 3, 1.2f).setEase(Ease::Linear);
    // Hops peak at 0.2, 0.6 and 1.0 s; between them the object touches the line.
    std::vector<float> ys;
    for (int f = 1; f <= 72; ++f) {
        w.step();
        ys.push_back(t.position().y);
    }
    for (int peak : {12, 36, 60})
        EXPECT_NEAR(ys[peak - 1], 1.5f, 1e-3f) << "frame " << peak;
    for (int low : {24, 48})
        EXPECT_NEAR(ys[low - 1], 0, 1e-3f) << "frame " << low;
}

TEST(Tween, SpeedBasedMoveTakesDistanceOverSpeedAndCallsItsOperationOnce) {
    TestWorld w;
    GameObject* go = w.create("Runner");
    auto* probe = go->addComponent<LandingProbe>();
    // With setSpeedBased the last argument is units per second: 3 units at 1.5 take 2 s. The order
    // of the setters does not matter here, as nothing has moved yet.
    Tweens::move(go->transform(), Vec3(0, 0, 3), 1.5f)
        .setSpeedBased()
        .setEase(Ease::Linear)
        .onComplete(*probe, "landed");
    // Stops just short of the 2 s, to show that the operation is not called early.
    w.simulate(1.95f);
    EXPECT_EQ(probe->calls, 0);
    EXPECT_NEAR(go->transform().position().z, 1.5f * 1.95f, 0.02f);
    w.simulate(1.0f);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_NEAR(probe->at, 2.0, 1.5 / 60);
    EXPECT_EQ(go->transform().position(), Vec3(0, 0, 3));
}

TEST(Tween, UnknownOperationIsRefusedWithOneError) {
    TestWorld w;
    GameObject* go = w.create("Runner");
    auto* probe = go->addComponent<LandingProbe>();
    Log::setQuiet(true);
    // The name was never registered. That gives one error, and nothing is called when the move
    // ends.
    Tweens::move(go->transform(), Vec3(1, 0, 0), 0.1f).onComplete(*probe, "TeleportLeft");
    Log::setQuiet(false);
    w.simulate(0.5f);
    EXPECT_EQ(w.traced("log").size(), 1u);
    EXPECT_EQ(probe->calls, 0);
}

TEST(Tween, SequenceOfJoinedAndAppendedTweensEndsWithItsLongestChain) {
    TestWorld w;
    Transform& cam = w.create("Cam")->transform();
    int done = 0;
    double doneAt = -1;
    Sequence s = Tweens::sequence();
    s.append(Tweens::move(cam, Vec3(0, 5, -10), 1.0f))
        .join(Tweens::rotate(cam, Vec3(30, 0, 0), 0.5f))
        .append(Tweens::move(cam, Vec3(0, 2, -4), 0.6f))
        .onComplete([&] {
            ++done;
            doneAt = Time::time();
        });
    // The joined rotation starts together with the first move and is shorter, so it adds nothing:
    // 1.0 + 0.6 = 1.6.
    EXPECT_NEAR(s.duration(), 1.6f, 1e-5f);
    w.simulate(0.5f);
    EXPECT_NEAR(cam.eulerAngles().x, 30, 0.01f); // the joined rotation is done
    w.simulate(0.5f);
    EXPECT_NEAR(glm::length(cam.position() - Vec3(0, 5, -10)), 0, 1e-4f);
    // 1.55 s have passed now, just before the end. The next 0.1 s crosses it.
    w.simulate(0.55f);
    EXPECT_EQ(done, 0);
    w.simulate(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(doneAt, 1.6, 1.5 / 60);
    EXPECT_EQ(cam.position(), Vec3(0, 2, -4));
    // Running on past the end must not call the callback again.
    w.simulate(1);
    EXPECT_EQ(done, 1);
}

TEST(Tween, SequenceCallbacksRunAtTheirTimes) {
    TestWorld w;
    Transform& t = w.create("Box")->transform();
    std::vector<std::pair<std::string, double>> log;
    // Makes a callback that records its label and the time. The log is captured by reference and
    // so must outlive the sequence's run.
    auto note = [&](const char* what) {
        return [&log, what] { log.emplace_back(what, Time::time()); };
    };
    // "early" is added after the others but runs first, because insertCallback takes a time from
    // the start. The interval has nothing to show, yet it moves the end from 0.5 to 0.75 s.
    Tweens::sequence()
        .append(Tweens::move(t, Vec3(1, 0, 0), 0.5f))
        .appendCallback(note("moved"))
        .appendInterval(0.25f)
        .insertCallback(0.1f, note("early"))
        .onComplete(note("end"));
    w.simulate(1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].first, "early");
    EXPECT_EQ(log[1].first, "moved");
    EXPECT_NEAR(log[1].second, 0.5, 1.5 / 60);
    EXPECT_EQ(log[2].first, "end");
    EXPECT_NEAR(log[2].second, 0.75, 1.5 / 60);
}

TEST(Tween, ChangeEndValueAndRestartEveryFrameFollowsAMovingTarget) {
    TestWorld w;
    Transform& cam = w.create("Cam")->transform();
    Transform& runner = w.create("Runner")->transform();
    // Kept alive because a finished tween is otherwise gone and could not be restarted.
    Tween follow = Tweens::move(cam, runner.position(), 0.4f).setKeepAlive();
    Vec3 last = cam.position();
    float biggestStep = 0;
    for (int f = 0; f < 240; ++f) {
        // The runner moves at 3 units/s, with a hop in the middle of the run.
        Vec3 r = runner.position() + Vec3(0, 0, 3.0f / 60);
        if (f == 120) r.y += 2;
        runner.setPosition(r);
        // Each frame the tween starts again from where the camera is now, aimed at the runner's
        // new position. It therefore only ever plays its first frame, 1/24 of its 0.4 s, which
        // under out-quad covers 1 - (23/24)^2, about 8% of the gap.
        follow.changeEndValue(runner.position(), true).restart();
        w.step();
        biggestStep = std::max(biggestStep, glm::length(cam.position() - last));
        last = cam.position();
    }
    EXPECT_TRUE(follow.isActive());
    // Never faster than the follow's ease allows: no snap to the target.
    EXPECT_LT(biggestStep, 0.25f); // the hop was 2 units
    // The gap settles where 8% of it equals the runner's 0.05 units a frame. That leaves about
    // 0.56 after each step, so the limit is close.
    EXPECT_LT(glm::length(cam.position() - runner.position()), 0.6f);
}

TEST(Tween, RestartWaitsTheDelayAgainUnlessToldNot) {
    struct Case {
        bool includeDelay;
        float movedAfter; // seconds after the restart when it starts moving
    };
    for (Case c : {Case{true, 0.5f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.includeDelay);
        TestWorld w;
        Transform& t = w.create("Door")->transform();
        Tween tw = Tweens::localMove(t, Vec3(2, 0, 0), 0.5f).setDelay(0.5f).setKeepAlive();
        // Long enough for the 0.5 s delay and the 0.5 s move.
        w.simulate(1.1f);
        ASSERT_TRUE(tw.isComplete());
        ASSERT_TRUE(tw.isActive());
        tw.restart(c.includeDelay);
        EXPECT_EQ(t.localPosition(), Vec3(0)); // back at its start at once
        // A tenth of a second into the expected movement: 0.6 s after the restart when the delay
        // counts again, 0.1 s when it does not.
        w.simulate(c.movedAfter + 0.1f);
        EXPECT_GT(t.localPosition().x, 0.1f);
        w.simulate(0.5f);
        EXPECT_TRUE(tw.isComplete());
    }
}

TEST(Tween, WithoutKeepAliveAFinishedTweenIsGone) {
    TestWorld w;
    Transform& t = w.create("Coin")->transform();
    Tween tw = Tweens::move(t, Vec3(1, 1, 1), 0.2f);
    w.simulate(0.5f);
    // The handle still reports completion although the tween is no longer active.
    EXPECT_TRUE(tw.isComplete());
    EXPECT_FALSE(tw.isActive());
    // Has no effect on a tween that is gone; the object stays at its target.
    tw.restart();
    w.simulate(0.1f);
    EXPECT_EQ(t.position(), Vec3(1, 1, 1));
}

TEST(Tween, RotateTakesTheShortestWay) {
    TestWorld w;
    Transform& t = w.create("Turner")->transform();
    t.setEulerAngles(Vec3(0, 10, 0));
    Tweens::rotate(t, Vec3(0, -10, 0), 1.0f).setEase(Ease::Linear);
    w.simulate(0.5f);
    float yaw = t.eulerAngles().y;
    // Halfway from 10 to -10 is 0. The long way round would pass 180 at this moment.
    EXPECT_NEAR(deltaAngle(0, yaw), 0, 0.5f); // through 0, not through 180
    w.simulate(0.6f);
    // The angle may be reported as 350 or as -10, so the difference is taken around the circle.
    EXPECT_NEAR(deltaAngle(350, t.eulerAngles().y), 0, 0.01f);
}

TEST(Tween, PausedPathResumesFromWhereItStopped) {
    TestWorld w;
    // The path starts at the object's own position, so there are two legs of 2 units. Ease 1 is
    // linear, which makes the speed 2 units a second.
    GameObject* needle = w.fromJson(R"({"name": "Needle", "position": [0, 0, 0],
        "components": [{"type": "TweenPath", "waypoints": [[2, 0, 0], [2, 2, 0]],
                        "duration": 2, "ease": 1}]})");
    auto* path = needle->getComponent<TweenPath>();
    w.simulate(0.5f);
    EXPECT_EQ(needle->transform().position(), Vec3(0)); // waits to be played
    path->play();
    w.simulate(1.0f); // halfway: the corner
    Vec3 held = needle->transform().position();
    EXPECT_NEAR(glm::length(held - Vec3(2, 0, 0)), 0, 0.05f);
    path->pause();
    // The 3 s spent paused are longer than the whole path. If they counted, the object would be at
    // its end.
    w.simulate(3.0f);
    EXPECT_EQ(needle->transform().position(), held);
    path->play();
    w.simulate(0.5f);
    // Half a second after resuming is 1 unit up the second leg.
    EXPECT_NEAR(glm::length(needle->transform().position() - Vec3(2, 1, 0)), 0, 0.05f);
    w.simulate(0.55f);
    EXPECT_TRUE(path->isComplete());
    EXPECT_EQ(needle->transform().position(), Vec3(2, 2, 0));
}

TEST(Tween, DestroyedTargetMeansNoCallback) {
    enum class Kind { Move, Jump, Sequence, LinkedDelay };
    for (Kind k : {Kind::Move, Kind::Jump, Kind::Sequence, Kind::LinkedDelay}) {
        SCOPED_TRACE(static_cast<int>(k));
        TestWorld w;
        GameObject* go = w.create("Doomed");
        GameObject* other = w.create("Other");
        int calls = 0;
        auto cb = [&] { ++calls; };
        Tween t;
        switch (k) {
        case Kind::Move:
            t = Tweens::move(go->transform(), Vec3(5, 0, 0), 1).onComplete(cb);
            break;
        case Kind::Jump:
            t = Tweens::jump(go->transform(), Vec3(5, 0, 0), 1, 2, 1).onComplete(cb);
            break;
        // The doomed object belongs to the second step, which has not begun when the object is
        // destroyed at 0.3 s. The whole sequence has to stop all the same.
        case Kind::Sequence:
            t = Tweens::sequence()
                    .append(Tweens::move(other->transform(), Vec3(1, 0, 0), 0.5f))
                    .append(Tweens::move(go->transform(), Vec3(5, 0, 0), 0.5f))
                    .appendCallback(cb)
                    .onComplete(cb);
            break;
        // A delayed call moves nothing and so has no target of its own. The link is what ties it
        // to the object's life.
        case Kind::LinkedDelay:
            t = Tweens::delayedCall(1, cb).setLink(*go);
            break;
        }
        w.simulate(0.3f);
        Vec3 at = go->transform().position();
        destroy(go);
        w.simulate(2);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(t.isActive());
        (void)at;
    }
}

TEST(Tween, KillStopsOrCompletes) {
    TestWorld w;
    Transform& a = w.create("A")->transform();
    Transform& b = w.create("B")->transform();
    int calls = 0;
    Tween ta = Tweens::move(a, Vec3(4, 0, 0), 1).onComplete([&] { ++calls; });
    Tweens::move(b, Vec3(4, 0, 0), 1).onComplete([&] { ++calls; });
    w.simulate(0.25f);
    // A plain kill leaves the object where it is and does not run the callback.
    ta.kill();
    // Killing by object with true first completes the tween: the object jumps to its end and the
    // callback runs. The result is the number of tweens affected.
    EXPECT_EQ(Tweens::kill(b.gameObject(), true), 1);
    EXPECT_EQ(b.position(), Vec3(4, 0, 0));
    EXPECT_EQ(calls, 1);
    Vec3 stopped = a.position();
    w.simulate(1);
    EXPECT_EQ(a.position(), stopped);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, CallbacksMayStartNewTweens) {
    TestWorld w;
    Transform& t = w.create("Ball")->transform();
    int legs = 0;
    // The function refers to itself, so it is a named std::function that lives until the
    // simulation is over. Calls one and two each start another move, and the third only counts,
    // which leaves the object at x = 3.
    std::function<void()> next = [&] {
        if (++legs < 3) Tweens::move(t, t.position() + Vec3(1, 0, 0), 0.1f).onComplete(next);
    };
    Tweens::move(t, Vec3(1, 0, 0), 0.1f).onComplete(next);
    w.simulate(1);
    EXPECT_EQ(legs, 3);
    EXPECT_NEAR(t.position().x, 3, 1e-5f);
}

// Handles outlive what they point at: a finished tween, the walk that moved
// it, the whole engine. None of them may reach another tween's state.
TEST(Tween, OldHandlesReachOnlyTheirOwnTween) {
    // Declared outside the block so that it is still there after the world has been destroyed.
    Tween outlivesEngine;
    {
        TestWorld w;
        Transform& a = w.create("A")->transform();
        Transform& b = w.create("B")->transform();
        Tween done = Tweens::move(a, Vec3(1, 0, 0), 0.1f);
        w.simulate(0.5f);
        ASSERT_TRUE(done.isComplete());
        // Made after the first one stopped: the old handle must not steer it.
        std::vector<Tween> later;
        // So many new tweens make it likely that any storage the finished one left behind is taken
        // again.
        for (int i = 0; i < 300; ++i)
            later.push_back(Tweens::move(b, Vec3(0, 0, 2), 1));
        // These three go through the old handle. If any of them reached a newer tween, b would
        // stop early or go to the wrong place.
        done.pause();
        done.changeEndValue(Vec3(9, 9, 9));
        done.kill();
        w.simulate(1.5f);
        EXPECT_EQ(b.position(), Vec3(0, 0, 2));
        EXPECT_EQ(a.position(), Vec3(1, 0, 0));
        EXPECT_TRUE(later.back().isComplete());
        // Killed and completed from a callback on the frame it was made.
        int calls = 0;
        Tween inner;
        Tweens::delayedCall(0.1f, [&] {
            // Made and completed within one callback, before it has had a frame of its own. It
            // must still reach its end value and call back once.
            inner = Tweens::move(a, Vec3(3, 0, 0), 5).onComplete([&] { ++calls; });
            inner.kill(true);
        });
        outlivesEngine = Tweens::move(b, Vec3(5, 0, 0), 10);
        w.simulate(0.5f);
        EXPECT_EQ(a.position(), Vec3(3, 0, 0));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(outlivesEngine.isPlaying());
    }
    EXPECT_FALSE(outlivesEngine.isActive());
    // The handle can still tell how far the tween had got, about 0.5 s, after the engine is gone.
    EXPECT_GT(outlivesEngine.elapsed(), 0.4f);
    // Commands on it must do nothing, and must still return a handle that can be chained.
    outlivesEngine.restart().kill(true);
}

} // namespace
} // namespace ls
