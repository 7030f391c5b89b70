/*
 * Starts a headless engine with test defaults and drives it one fixed frame at a time. Objects
 * built in code or from JSON go into the same world, which step and simulate advance by dt_. The
 * trace, recording since before init, is what traced and tracedLog search afterwards. A failed
 * start or load marks the test failed but lets it run on.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace ls::test {

std::string assetRoot() {
    return std::string(LS_SOURCE_DIR) + "/assets";
}

std::string soundFile(const std::string& name) {
    return std::string(LS_GENERATED_DIR) + "/sounds/" + name + ".wav";
}

TestWorld::TestWorld(std::function<void(EngineOptions&)> configure) {
    EngineOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.assetRoot = assetRoot();
    o.noFirstScene = true;
    o.followWindowFocus = false; // test windows share one display
    // Runs after the defaults, so a test can override them, and before dt_ is read, so a changed
    // frame time carries into the steps.
    if (configure) configure(o);
    dt_ = static_cast<float>(o.dt);
    engine_ = std::make_unique<Engine>(o);
    engine_->context().trace.setRecording(true);
    std::string error;
    if (!engine_->init(error)) ADD_FAILURE() << "engine did not start: " << error;
}

TestWorld::~TestWorld() = default;

GameObject* TestWorld::create(const std::string& name, Transform* parent) {
    return world().createObject(name, parent);
}

GameObject* TestWorld::fromJson(const std::string& json) {
    std::string error;
    GameObject* g = engine_->loader().buildFromText(json, world(), error);
    if (!g) ADD_FAILURE() << "JSON did not load: " << error;
    return g;
}

std::string TestWorld::loadError(const std::string& json) {
    std::string error;
    engine_->loader().buildFromText(json, world(), error);
    return error;
}

void TestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->frame(dt_);
}

void TestWorld::simulate(float seconds) {
    // Rounded, not truncated: at a dt of 1/60, 0.5 s divides to just under 30 in float, which
    // truncation would cut to 29 frames.
    int frames = static_cast<int>(std::lround(seconds / dt_));
    step(frames);
}

std::vector<nlohmann::json> TestWorld::traced(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (auto& r : engine_->context().trace.records())
        if (r["k"] == kind) out.push_back(r);
    return out;
}

bool TestWorld::tracedLog(const std::string& msg) const {
    for (auto& r : engine_->context().trace.records())
        if (r["k"] == "log" && r["msg"] == msg) return true;
    return false;
}

} // namespace ls::test
