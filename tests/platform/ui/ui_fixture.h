// A headless world for UI tests: builds canvases from JSON and feeds the
// pointer, keys and typed text at the start of a frame, as a real input
// source would.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine_context.h"
#include "platform/core/module.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace ls::test {

class UiTest : public ::testing::Test {
protected:
    struct Feed : Module {
        std::vector<std::function<void(InputState&)>> queue;
        void run(FramePhase phase) override {
            if (phase != FramePhase::Input || queue.empty()) return;
            queue.front()(Input::state());
            queue.erase(queue.begin());
        }
    };

    void SetUp() override {
        tw = std::make_unique<TestWorld>();
        tw->engine().context().addModule(&feed);
    }
    void TearDown() override {
        tw->engine().context().removeModule(&feed);
        tw.reset();
    }

    void setScreen(float w, float h) { tw->input().screenSize = {w, h}; }
    // One frame whose input is changed by `f` first.
    void frameWith(std::function<void(InputState&)> f) {
        feed.queue.push_back(std::move(f));
        tw->step();
    }
    void press(Vec2 at) {
        frameWith([at](InputState& in) { in.press(at); });
    }
    void move(Vec2 at) {
        frameWith([at](InputState& in) { in.move(at); });
    }
    void release(Vec2 at) {
        frameWith([at](InputState& in) { in.release(at); });
    }
    void tap(Vec2 at) {
        press(at);
        release(at);
    }
    void type(const std::string& s) {
        frameWith([s](InputState& in) { in.typedText = s; });
    }
    void key(const std::string& name) {
        frameWith([name](InputState& in) { in.keyPress(name); });
        frameWith([name](InputState& in) { in.keyRelease(name); });
    }

    GameObject* build(const std::string& json) {
        GameObject* g = tw->fromJson(json);
        tw->step(); // first layout
        return g;
    }
    template <class T> T* at(const std::string& path) {
        GameObject* g = tw->world().findPath(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->getComponent<T>() : nullptr;
    }

    Feed feed; // outlives the world that runs it
    std::unique_ptr<TestWorld> tw;
};

} // namespace ls::test
