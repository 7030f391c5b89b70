// The scene check of one scene's JSON text, run from a throwaway asset
// folder as --check-scenes runs it: the messages naming file, object and
// field, empty when the scene passes.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace ls::test {

inline std::vector<std::string> checkSceneText(const std::string& sceneJson) {
    TempAssets assets({sceneJson});
    TestWorld w([&](EngineOptions& o) { o.assetRoot = assets.root; });
    std::vector<SceneInfo> list;
    std::string error;
    EXPECT_TRUE(w.engine().loader().loadBuildList(list, error)) << error;
    if (list.empty()) return {error};
    return w.engine().loader().check(list[0], w.world());
}

} // namespace ls::test
