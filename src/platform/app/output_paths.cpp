/*
 * Decides whether a path may be written during a run. inputs and outputs turn the options into
 * pairs of a description and a path; outputRefusal compares one candidate with both lists, and
 * checkOutputs runs it over each output flag that is set. Nothing here opens a file for writing,
 * so a refusal can say that nothing was written.
 */
#include "platform/app/output_paths.h"

#include <utility>
#include <vector>

#include "platform/core/file_identity.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/settings.h"

namespace ls {
namespace {

// What the run reads, by what it is called in a message.
std::vector<std::pair<std::string, std::string>> inputs(const EngineOptions& o) {
    std::vector<std::pair<std::string, std::string>> in;
    if (o.prefsPath != ":memory:") {
        // An empty option means the default place, so the store that will really be used is
        // compared.
        std::string store = o.prefsPath.empty() ? defaultPrefsPath() : o.prefsPath;
        in.push_back({"the preference store " + store, store});
        // SQLite keeps these two side files next to a database in write-ahead mode.
        in.push_back({"the preference store's journal " + store + "-wal", store + "-wal"});
        in.push_back({"the preference store's shared memory " + store + "-shm", store + "-shm"});
    }
    if (!o.scriptPath.empty()) in.push_back({"the script " + o.scriptPath, o.scriptPath});
    std::string settings = o.settingsPath.empty() ? defaultSettingsPath() : o.settingsPath;
    in.push_back({"the settings file " + settings, settings});
    return in;
}

std::vector<std::pair<std::string, std::string>> outputs(const EngineOptions& o) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!o.tracePath.empty()) out.push_back({"--trace", o.tracePath});
    if (!o.recordPath.empty()) out.push_back({"--record", o.recordPath});
    if (!o.screenshotPath.empty()) out.push_back({"--screenshot", o.screenshotPath});
    return out;
}

} // namespace

std::string outputRefusal(const EngineOptions& options, const std::string& flag,
                          const std::string& path) {
    const std::string head = flag + " " + path + ": ";
    // A FIFO or a device would hold the run at its open or its first write.
    if (existsButNotRegular(path)) return head + "not a regular file; nothing was written";
    FileIdentity file = fileIdentity(path);
    for (auto& [what, p] : inputs(options))
        if (fileIdentity(p) == file) return head + "that is " + what + "; nothing was written";
    if (!options.assetRoot.empty() && insideFolder(path, options.assetRoot))
        return head + "inside the asset folder " + options.assetRoot + "; nothing was written";
    // An output is not compared with its own flag, or it would be refused as equal to itself. With
    // --trace and --record both set to run.txt, --trace is checked first and its message names
    // --record.
    for (auto& [other, p] : outputs(options))
        if (other != flag && fileIdentity(p) == file)
            return head + "the same file as " + other + " " + p + "; nothing was written";
    return {};
}

bool checkOutputs(const EngineOptions& options, std::string& error) {
    for (auto& [flag, path] : outputs(options)) {
        error = outputRefusal(options, flag, path);
        if (!error.empty()) return false;
    }
    return true;
}

} // namespace ls
