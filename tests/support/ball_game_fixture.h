// BallGameFixture: a ball game built from JSON, headless, with a finger: the
// camera at the origin looks down +Z at the ball's spot 3 units ahead. With
// `asScene` the level is scene 0 of a scratch build list (named "s0"), so it
// can be reloaded by name. Also: the scene check of such a level, and the
// trace records of a kind since a mark.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"
#include "support/input_feeder.h"
#include "support/scene_check.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace ls::test {

class BallGameFixture {
public:
    BallGameFixture(const std::string& json, bool asScene)
        : assets_(asScene ? std::make_unique<TempAssets>(std::vector<std::string>{sceneText(json)})
                          : nullptr),
          w([this](EngineOptions& o) {
              if (assets_) o.assetRoot = assets_->root;
          }) {
        w.engine().context().addModule(&feeder_);
    }
    ~BallGameFixture() { w.engine().context().removeModule(&feeder_); }

    // Builds the level (after any stored preferences are set) and starts it.
    void build(const std::string& json) {
        if (assets_)
            sceneManager().loadNow(sceneManager().buildList()[0]);
        else
            w.fromJson(json);
        w.step(1);
    }

    void frameWith(std::function<void(InputState&)> change) {
        feeder_.next = std::move(change);
        w.step(1);
    }
    Vec2 spotOnScreen() { return Vec2(Camera::main()->worldToScreenPoint({0, 0, 3})); }
    // Press on the ball's spot, move `by` pixels, release there: one frame each.
    void drag(Vec2 by) {
        Vec2 on = spotOnScreen(), off = on + by;
        frameWith([on](InputState& in) { in.press(on); });
        frameWith([off](InputState& in) { in.move(off); });
        frameWith([off](InputState& in) { in.release(off); });
    }
    void tap() {
        Vec2 on = spotOnScreen();
        frameWith([on](InputState& in) { in.press(on); });
        frameWith([on](InputState& in) { in.release(on); });
    }
    int copiesOf(const std::string& name) {
        int n = 0;
        for (auto* g : w.world().objects())
            if (g && g->name() == name && g->activeInHierarchy()) ++n;
        return n;
    }
    bool shown(const char* path) {
        GameObject* g = w.world().findPath(path);
        return g && g->activeInHierarchy();
    }
    std::string text(const char* name) {
        return w.world().findIncludingInactive(name)->getComponent<Text>()->text;
    }
    // Trace records of `kind` from record `from` on (see traced().size()).
    std::vector<nlohmann::json> tracedSince(const std::string& kind, size_t from) {
        auto all = w.traced(kind);
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    std::vector<nlohmann::json> loadsSince(size_t sceneRecords) {
        std::vector<nlohmann::json> out;
        for (auto& s : tracedSince("scene", sceneRecords))
            if (s["event"] == "load") out.push_back(s);
        return out;
    }

    // The scene-check messages of the level in `json`, as --check-scenes
    // would give them; and whether one of them says `what`.
    static std::vector<std::string> check(const std::string& json) {
        TempAssets assets({sceneText(json)});
        return checkFirstScene(assets.root);
    }
    static bool says(const std::vector<std::string>& errors, const std::string& what) {
        for (auto& e : errors)
            if (e.find(what) != std::string::npos) return true;
        return false;
    }

private:
    static std::string sceneText(const std::string& json) {
        return "{\"name\": \"s0\", " + json.substr(json.find('{') + 1);
    }
    std::unique_ptr<TempAssets> assets_;

public:
    TestWorld w;

private:
    InputFeeder feeder_;
};

} // namespace ls::test
