// Scene-content checks for tests: the messages `--check-scenes` gives for
// one scene file, written to a throwaway asset folder.
#pragma once

#include <string>
#include <vector>

namespace ls::test {

// The check messages of the scene whose JSON text is `json` (none: it passes).
std::vector<std::string> checkSceneText(const std::string& json);
// The same for the first scene of the build list in an asset folder of the
// test's own (one that needs prefabs or materials beside the scene).
std::vector<std::string> checkFirstScene(const std::string& assetRoot);

} // namespace ls::test
