/*
 * Runs the game through the shell and answers questions about its trace. runGame goes through
 * runGameAfter, which builds the command line, has runCommand collect output and status, and
 * parses the trace file into RunResult before its folder is deleted. The trace queries filter
 * through kind(), so they skip lines that aren't JSON objects.
 */
#include "support/run_binary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace ls::test {
namespace fs = std::filesystem;

// The name joins tag, process id and test name, so test processes running side by side stay apart.
// A second call with the same tag in one test gives the same path and empties it first.
std::string tempDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "run";
    // Parameterized test names hold slashes, which would make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path p =
        fs::temp_directory_path() / ("ls_" + tag + "_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

RunResult runCommand(const std::string& command) {
    RunResult r;
    // In a list such as "ulimit -f 4; game" these redirections apply to the last command, the
    // game.
    FILE* p = ::popen((command + " 2>&1 </dev/null").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int st = ::pclose(p);
    // Death by signal is reported the shell's way: signal 11 gives 139.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

RunResult runGame(const std::string& args, bool withTrace) {
    return runGameAfter("", args, withTrace);
}

RunResult runGameAfter(const std::string& shell, const std::string& args, bool withTrace) {
    std::string dir = tempDir("run");
    std::string trace = dir + "/trace.jsonl";
    // The extra commands run in the same shell that starts the game, so the game inherits limits
    // they set.
    std::string cmd = (shell.empty() ? "" : shell + "; ") + "LASTSTANDING_ASSETS='" +
                      LS_SOURCE_DIR + "/assets' '" + LS_BINARY + "' " + args;
    if (withTrace) cmd += " --trace '" + trace + "'";
    RunResult r = runCommand(cmd);
    // Without a trace file the loop runs zero times and the trace stays empty. A line that fails
    // to parse is kept as a discarded value instead of throwing.
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    fs::remove_all(dir);
    return r;
}

bool makeStore(const std::string& path, const std::string& sql) {
    if (runGame("--headless --frames 10 --prefs '" + path + "'", false).status != 0) return false;
    // The SQL goes through a file, so its quotes need no shell escaping.
    writeFile(path + ".sql", sql);
    int st = std::system(("sqlite3 '" + path + "' < '" + path + ".sql'").c_str());
    fs::remove(path + ".sql");
    return st == 0;
}

int linesWith(const std::string& output, const std::string& text) {
    std::istringstream in(output);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(text) != std::string::npos;
    return n;
}

std::vector<nlohmann::json> RunResult::kind(const std::string& k) const {
    std::vector<nlohmann::json> out;
    for (auto& t : trace)
        if (t.is_object() && t.value("k", "") == k) out.push_back(t);
    return out;
}

std::vector<double> matchTimes(const RunResult& r, const std::string& kind, const std::string& key,
                               const std::string& value) {
    std::vector<double> out;
    for (auto& t : r.kind(kind))
        if (t.value(key, nlohmann::json()).is_string() && t[key] == value &&
            (kind != "active" || t["value"] == true))
            out.push_back(t["t"]);
    return out;
}

double firstTime(const RunResult& r, const std::string& kind, const std::string& key,
                 const std::string& value) {
    std::vector<double> all = matchTimes(r, kind, key, value);
    return all.empty() ? -1 : all.front();
}

int countLines(const RunResult& r, const std::string& kind, const std::string& key,
               const std::string& value) {
    int n = 0;
    for (auto& t : r.kind(kind))
        if (t.value(key, nlohmann::json()).is_string() && t[key] == value) ++n;
    return n;
}

bool interstitialAfter(const RunResult& r, double t, double slack) {
    // Leaving out the first letter matches both Interstitial and interstitial. With t = 10 and
    // slack 0.05, records from 9.95 on count.
    for (auto& a : r.kind("ads"))
        if (a["t"].get<double>() >= t - slack && a.dump().find("nterstitial") != std::string::npos)
            return true;
    return false;
}

int activationsAfter(const RunResult& r, int index, double t) {
    int n = 0;
    for (auto& s : r.kind("scene"))
        if (s["event"] == "active" && s["index"] == index && s["t"].get<double>() > t) ++n;
    return n;
}

bool RunResult::hasLog(const std::string& msg) const {
    for (auto& t : kind("log"))
        if (t.value("msg", "") == msg) return true;
    return false;
}

} // namespace ls::test
