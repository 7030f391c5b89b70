// TestWorld: a headless engine for tests. In-memory preferences, fixed
// frame time (1/60 s), seeded random, the real modules in their headless
// form, trace recorded in memory. Build objects in code or from JSON, then
// step frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace ls::test {

class TestWorld {
public:
    // `configure` may change the options before the engine starts.
    explicit TestWorld(std::function<void(EngineOptions&)> configure = {});
    ~TestWorld();

    Engine& engine() { return *engine_; }
    World& world() { return ls::world(); }
    InputState& input() { return engine_->input(); }

    GameObject* create(const std::string& name, Transform* parent = nullptr);
    // Builds JSON (one entry, or {"objects": [...]}); fails the test on error.
    GameObject* fromJson(const std::string& json);
    // The error text of bad JSON content ("" when it loads).
    std::string loadError(const std::string& json);

    void step(int frames = 1);
    void simulate(float seconds);
    // Steps frame by frame until `done` holds, for at most `seconds`; false
    // when the time runs out first.
    template <class F> bool stepUntil(F done, float seconds) {
        for (int f = static_cast<int>(seconds / dt_); f > 0; --f) {
            if (done()) return true;
            step(1);
        }
        return done();
    }
    float dt() const { return dt_; }

    // Trace records of one kind ("log", "scene", ...).
    std::vector<nlohmann::json> traced(const std::string& kind) const;
    bool tracedLog(const std::string& msg) const;

private:
    std::unique_ptr<Engine> engine_;
    float dt_ = 1.0f / 60.0f;
};

// The source tree's asset folder.
std::string assetRoot();
// A sound of the bank the build generated, by name ("click").
std::string soundFile(const std::string& name);

} // namespace ls::test
