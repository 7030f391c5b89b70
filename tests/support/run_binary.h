// Runs the real laststanding binary for end-to-end tests and reads what it
// left behind: exit status, output, and the JSON-lines trace.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ls::test {

struct RunResult {
    int status = -1;
    std::string output; // stdout and stderr together
    std::vector<nlohmann::json> trace;
    // Trace lines of one kind ("scene", "log", ...), optionally matching a field.
    std::vector<nlohmann::json> kind(const std::string& k) const;
    bool hasLog(const std::string& msg) const;
};

// Game time of the first trace line of `kind` whose string field `key` is
// `value` (for "active" lines: only those that show the object), or -1.
double firstTime(const RunResult& r, const std::string& kind, const std::string& key,
                 const std::string& value);
// The game times of every such line, in order.
std::vector<double> matchTimes(const RunResult& r, const std::string& kind, const std::string& key,
                               const std::string& value);

// How many trace lines of `kind` have the string field `key` equal to
// `value`: every "active" line, shows and hides alike.
int countLines(const RunResult& r, const std::string& kind, const std::string& key,
               const std::string& value);
// Whether the ads facade was asked for an interstitial at game time `t` or
// later (less `slack`).
bool interstitialAfter(const RunResult& r, double t, double slack = 0.05);
// How many times scene `index` became active after game time `t`.
int activationsAfter(const RunResult& r, int index, double t);

// A shell command line, its output (stdout and stderr) and status; no trace.
RunResult runCommand(const std::string& command);

// `args` is appended to the binary path as shell words (quote them yourself).
// A trace is written to a temporary file and read back when `withTrace`.
RunResult runGame(const std::string& args, bool withTrace = true);
// The same after shell commands that shape the game's process ("ulimit -f 4").
RunResult runGameAfter(const std::string& shell, const std::string& args, bool withTrace = true);

// A store the game made at `path` in a short first run, then changed by
// the SQL statements; false when either failed.
bool makeStore(const std::string& path, const std::string& sql);

// How many lines of `output` hold `text`.
int linesWith(const std::string& output, const std::string& text);

// A fresh temporary folder for one test.
std::string tempDir(const std::string& tag);
void writeFile(const std::string& path, const std::string& text);

} // namespace ls::test
