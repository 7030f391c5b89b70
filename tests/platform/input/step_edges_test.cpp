// Presses and key edges reach the next physics step even when the frame
// they happened in ran no step, and reach it only once.
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"
#include "platform/core/module.h"
#include "platform/core/reflect.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace ls::test {

// Counts the edges seen by physics steps and by frames.
class EdgeCounter : public Behaviour {
    LS_COMPONENT(EdgeCounter)
public:
    int stepDowns = 0, stepUps = 0, stepKeyDowns = 0, stepKeyUps = 0;
    int frameDowns = 0, frameUps = 0, frameKeyDowns = 0;
    static void reflect(Reflector<EdgeCounter>&) {}
    void fixedUpdate() override {
        stepDowns += Input::pointerDown();
        stepUps += Input::pointerUp();
        stepKeyDowns += Input::keyDown("space");
        stepKeyUps += Input::keyUp("space");
    }
    void update() override {
        frameDowns += Input::pointerDown();
        frameUps += Input::pointerUp();
        frameKeyDowns += Input::keyDown("space");
    }
};
LS_COMPONENT_TYPE(EdgeCounter)

namespace step_edges {

// Applies one change to the input at the start of the next frame.
struct Feed : Module {
    std::function<void(InputState&)> next;
    void run(FramePhase phase) override {
        if (phase != FramePhase::Input || !next) return;
        next(Input::state());
        next = nullptr;
    }
};

struct EdgeWorld {
    Feed feed; // outlives the world that runs it
    std::unique_ptr<TestWorld> tw = std::make_unique<TestWorld>();
    EdgeCounter* counter = nullptr;
    EdgeWorld() {
        tw->engine().context().addModule(&feed);
        counter = tw->create("Counter")->addComponent<EdgeCounter>();
        frame(0.02f); // the first frame runs starts
    }
    ~EdgeWorld() {
        tw->engine().context().removeModule(&feed);
        tw.reset();
    }
    // One frame of `dt` seconds whose input is changed by `f` first.
    void frame(float dt, std::function<void(InputState&)> f = {}) {
        feed.next = std::move(f);
        tw->engine().frame(dt);
    }
    uint64_t steps() { return tw->engine().context().time.physicsSteps; }
};

constexpr float kNoStep = 0.008f; // from an empty accumulator: no step
constexpr float kOneStep = 0.02f; // one fixed step
constexpr float kTwoSteps = 0.04f;

TEST(StepEdges, APressOrAReleaseIsSeenByExactlyOneStepWhateverTheFrameRuns) {
    struct Frame {
        const char* name;
        float edgeFrame; // the frame time of the frame with the edge
        uint64_t stepsInIt;
    };
    const Frame frames[] = {
        {"no step", kNoStep, 0},
        {"one step", kOneStep, 1},
        {"two steps", kTwoSteps, 2},
    };
    for (bool release : {false, true})
        for (const auto& c : frames) {
            std::string name = std::string(release ? "release, " : "press, ") + c.name;
            EdgeWorld e;
            if (release) {
                e.frame(kOneStep, [](InputState& in) { in.press({10, 10}); });
                e.frame(kTwoSteps);
            }
            int stepsBefore = release ? e.counter->stepUps : e.counter->stepDowns;
            uint64_t before = e.steps();
            e.frame(c.edgeFrame, [release](InputState& in) {
                if (release)
                    in.release({10, 10});
                else
                    in.press({10, 10});
            });
            EXPECT_EQ(e.steps() - before, c.stepsInIt) << name;
            int& frameEdges = release ? e.counter->frameUps : e.counter->frameDowns;
            int& stepEdges = release ? e.counter->stepUps : e.counter->stepDowns;
            EXPECT_EQ(frameEdges, 1) << name << ": the frame's own read";
            e.frame(kOneStep);
            e.frame(kNoStep);
            e.frame(kTwoSteps);
            EXPECT_EQ(stepEdges - stepsBefore, 1) << name;
            EXPECT_EQ(frameEdges, 1) << name;
        }
}

TEST(StepEdges, APressAndReleaseInStepLessFramesReachTheNextStepTogether) {
    EdgeWorld e;
    e.frame(kNoStep, [](InputState& in) { in.press({10, 10}); });
    e.frame(kNoStep / 2, [](InputState& in) { in.release({12, 10}); });
    EXPECT_EQ(e.counter->stepDowns + e.counter->stepUps, 0);
    e.frame(kOneStep);
    EXPECT_EQ(e.counter->stepDowns, 1);
    EXPECT_EQ(e.counter->stepUps, 1);
    EXPECT_FALSE(Input::pointerHeld());
}

TEST(StepEdges, KeyEdgesCarryToTheNextStepButNotIntoLaterFrames) {
    EdgeWorld e;
    e.frame(kNoStep, [](InputState& in) { in.keyPress("space"); });
    e.frame(kNoStep, [](InputState& in) { in.keyRelease("space"); });
    e.frame(kTwoSteps);
    e.frame(kTwoSteps);
    EXPECT_EQ(e.counter->stepKeyDowns, 1);
    EXPECT_EQ(e.counter->stepKeyUps, 1);
    EXPECT_EQ(e.counter->frameKeyDowns, 1);
}

TEST(StepEdges, OutsideAStepTheEdgesAreTheFramesOwn) {
    EdgeWorld e;
    e.frame(kNoStep, [](InputState& in) { in.press({10, 10}); });
    e.frame(kNoStep);
    // The press still waits for a step, but this frame has none of it.
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_TRUE(e.tw->input().stepPointerDown);
}

} // namespace step_edges
} // namespace ls::test
