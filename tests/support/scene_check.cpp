/*
 * Runs the scene loader's own check on one scene inside a temporary headless world and hands back
 * its messages.
 */
#include "support/scene_check.h"

#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace ls::test {

std::vector<std::string> checkSceneText(const std::string& json) {
    TempAssets assets({json});
    return checkFirstScene(assets.root);
}

std::vector<std::string> checkFirstScene(const std::string& assetRoot) {
    TestWorld w([&](EngineOptions& o) { o.assetRoot = assetRoot; });
    std::vector<SceneInfo> list;
    std::string error;
    EXPECT_TRUE(w.engine().loader().loadBuildList(list, error)) << error;
    // With no scene there is no list[0] to check, so the loader's error becomes the only message.
    if (list.empty()) return {error};
    return w.engine().loader().check(list[0], w.world());
}

} // namespace ls::test
