/*
 * Starts coroutines on a component in a test world, advances that world by time or by frames, and
 * checks when, in what order and whether they resume. RoutineHost supplies the coroutines and the
 * shared Steps log they stamp with game time. startRoutine runs a body up to its first wait, and
 * simulate or step then carries it on, so a test starts, advances, then reads.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/async_operation.h"
#include "platform/core/reflect.h"
#include "support/test_world.h"

namespace ls::test {
namespace {

// Records routine steps with the game time at which they ran.
struct Steps {
    std::vector<std::pair<std::string, double>> at;
    void note(const std::string& s) { at.emplace_back(s, Time::time()); }
};

class RoutineHost : public Behaviour {
    LS_COMPONENT(RoutineHost)
public:
    static void reflect(Reflector<RoutineHost>&) {}
    // Shared ownership lets a test keep the log and the payload readable after the component that
    // made them is destroyed.
    std::shared_ptr<Steps> steps = std::make_shared<Steps>();
    std::shared_ptr<int> payload = std::make_shared<int>(7);

    Routine timed() {
        // The coroutine's own copy of the pointer keeps the log alive for as long as the
        // coroutine's frame exists.
        auto s = steps;
        s->note("begin");
        co_await wait(0.5f);
        s->note("after 0.5");
        co_await nextFrame();
        s->note("next frame");
        co_await nextPhysicsStep();
        s->note("physics step");
    }
    Routine child() {
        auto s = steps;
        co_await wait(0.2f);
        s->note("child done");
    }
    Routine parent() {
        auto s = steps;
        co_await child();
        s->note("parent resumed");
        co_await child();
        s->note("parent done");
    }
    // Touches its own component after the wait: must never run once the
    // object is gone (ASan would see it).
    Routine touchesSelf() {
        co_await wait(1.0f);
        *payload += 1;
        steps->note("touched");
    }
    Routine awaitOp(std::shared_ptr<AsyncOperation> op) {
        auto s = steps;
        co_await op;
        s->note("op done");
    }
};
LS_COMPONENT_TYPE(RoutineHost)

struct ManualOp : AsyncOperation {
    void finish() { done_ = true; }
};

// Gives the first entry of that name, so a repeated one such as "child done" yields its earliest
// time. -1 means not reached yet; tests compare with it exactly.
double timeOf(const Steps& s, const std::string& name) {
    for (auto& [n, t] : s.at)
        if (n == name) return t;
    return -1;
}

TEST(Routines, WaitsRunOnTheGameClock) {
    TestWorld w;
    auto* host = w.create("H")->addComponent<RoutineHost>();
    host->startRoutine(host->timed());
    EXPECT_EQ(host->steps->at.size(), 1u) << "a routine runs at once up to its first wait";
    w.simulate(0.45f);
    EXPECT_EQ(timeOf(*host->steps, "after 0.5"), -1);
    w.simulate(0.1f);
    double after = timeOf(*host->steps, "after 0.5");
    // A wait can end only when a frame runs, so the resume may come up to one 1/60 s frame late.
    EXPECT_NEAR(after, 0.5, 1.0 / 60 + 1e-6);
    w.step(3);
    EXPECT_NEAR(timeOf(*host->steps, "next frame") - after, 1.0 / 60, 1e-6);
    EXPECT_GT(timeOf(*host->steps, "physics step"), 0);
}

TEST(Routines, TimeScaleSlowsWaits) {
    TestWorld w;
    auto* host = w.create("H")->addComponent<RoutineHost>();
    Time::setTimeScale(0.5f);
    host->startRoutine(host->timed());
    w.simulate(0.9f); // 0.45 s of game time
    EXPECT_EQ(timeOf(*host->steps, "after 0.5"), -1);
    // Another 0.2 s at half speed adds 0.1 s of game time: 0.45 + 0.1 = 0.55, past the 0.5 wait.
    w.simulate(0.2f);
    EXPECT_NE(timeOf(*host->steps, "after 0.5"), -1);
}

TEST(Routines, NestedRoutinesRunInSequence) {
    TestWorld w;
    auto* host = w.create("H")->addComponent<RoutineHost>();
    host->startRoutine(host->parent());
    w.simulate(1.0f);
    std::vector<std::string> names;
    for (auto& [n, t] : host->steps->at)
        names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"child done", "parent resumed", "child done",
                                               "parent done"}));
    // Two waits of 0.2 s make 0.4 s, and each may overshoot by a frame, hence the tolerance of two
    // frames.
    EXPECT_NEAR(timeOf(*host->steps, "parent done"), 0.4, 2.0 / 60);
    EXPECT_EQ(w.world().routineCount(), 0u);
}

TEST(Routines, DestroyedOwnerNeverResumes) {
    TestWorld w;
    auto* go = w.create("H");
    auto* host = go->addComponent<RoutineHost>();
    // Both pointers are copied before the destroy, since host must not be dereferenced after it.
    auto payload = host->payload;
    auto steps = host->steps;
    host->startRoutine(host->touchesSelf());
    // Half of the 1 s wait, so the routine is still suspended when its owner goes.
    w.simulate(0.5f);
    w.world().destroy(go);
    w.simulate(2.0f);
    EXPECT_EQ(*payload, 7);
    EXPECT_TRUE(steps->at.empty());
    EXPECT_EQ(w.world().routineCount(), 0u);
}

TEST(Routines, StopAllStopsOnlyThatBehaviour) {
    TestWorld w;
    auto* a = w.create("A")->addComponent<RoutineHost>();
    auto* b = w.create("B")->addComponent<RoutineHost>();
    a->startRoutine(a->touchesSelf());
    b->startRoutine(b->touchesSelf());
    a->stopAllRoutines();
    w.simulate(1.5f);
    EXPECT_EQ(*a->payload, 7);
    // b's routine outlives the 1 s wait and adds one to its own payload, 7 + 1 = 8, while a's
    // stays at 7.
    EXPECT_EQ(*b->payload, 8);
}

TEST(Routines, AwaitAnOperationUntilDone) {
    TestWorld w;
    auto* host = w.create("H")->addComponent<RoutineHost>();
    auto op = std::make_shared<ManualOp>();
    host->startRoutine(host->awaitOp(op));
    w.step(5);
    EXPECT_EQ(timeOf(*host->steps, "op done"), -1);
    op->finish();
    w.step(1);
    EXPECT_NE(timeOf(*host->steps, "op done"), -1);
}

} // namespace
} // namespace ls::test
