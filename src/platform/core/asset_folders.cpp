/*
 * Locates the game's folders from the running binary's own path, with compile-time paths as the
 * fallback. Both root functions rely on the installed lookup, where an empty string means no
 * installed copy was found.
 */
#include "platform/core/asset_folders.h"

#include <cstdlib>
#include <filesystem>

#ifndef LS_ASSET_DIR
#define LS_ASSET_DIR "assets"
#endif
#ifndef LS_GENERATED_DIR
#define LS_GENERATED_DIR "generated"
#endif

namespace ls {

std::string installedAssetRoot() {
    // The binary does not move while it runs: looked up once.
    static const std::string root = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec || exe.empty()) return std::string();
        // Two parents up drops the file name and its folder: /opt/game/bin/run gives
        // /opt/game/share/laststanding.
        fs::path share =
            (exe.parent_path().parent_path() / "share" / "laststanding").lexically_normal();
        return fs::is_regular_file(share / "scenes" / "build.json", ec) ? share.string()
                                                                        : std::string();
    }();
    return root;
}

std::string defaultAssetRoot() {
    const char* env = std::getenv("LASTSTANDING_ASSETS");
    // A variable that is set but empty counts as unset.
    if (env && *env) return env;
    std::string installed = installedAssetRoot();
    return installed.empty() ? LS_ASSET_DIR : installed;
}

std::string generatedAssetRoot() {
    std::string installed = installedAssetRoot();
    return installed.empty() ? LS_GENERATED_DIR : installed;
}

} // namespace ls
