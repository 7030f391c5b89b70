// Where the game's own files are. An installed game keeps them in
// ../share/laststanding beside its binary; a build tree reads the sources'
// assets/ and the build folder's generated/ (the sound bank), so the build
// never writes into the sources.
#pragma once

#include <string>

namespace ls {

// The folder scenes, prefabs and materials come from: $LASTSTANDING_ASSETS,
// else the installed folder, else the sources' assets/.
std::string defaultAssetRoot();
// The folder of the files the build generates, asked for a file the asset
// folder lacks: the installed folder, else the build folder's generated/.
std::string generatedAssetRoot();
// ../share/laststanding beside the running binary when it holds a build
// list, else "".
std::string installedAssetRoot();

} // namespace ls
