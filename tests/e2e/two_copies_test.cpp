// Two copies of the game on one store: the second waits a moment, says the
// store is in use and leaves it as it is; the first copy's progress stays.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "support/run_binary.h"

extern char** environ;

namespace ls::test {
namespace two_copies_test {
namespace fs = std::filesystem;

bool traceHas(const std::string& path, const std::string& text) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(TwoCopies, TheSecondRefusesTheStoreAndTheFirstKeepsItsProgress) {
    std::string dir = tempDir("copies");
    std::string store = dir + "/p.db", trace = dir + "/first.jsonl";
    ::setenv("LASTSTANDING_ASSETS", LS_SOURCE_DIR "/assets", 1);
    // The first copy plays on (a long headless run) while the second starts.
    std::vector<std::string> args = {LS_BINARY, "--headless", "--seconds", "100000",
                                     "--prefs", store,        "--trace",   trace};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t first = 0;
    ASSERT_EQ(::posix_spawn(&first, LS_BINARY, nullptr, nullptr, argv.data(), environ), 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!traceHas(trace, "\"skin8\"") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bool firstRunWritten = traceHas(trace, "\"skin8\"");

    RunResult second = runGame("--headless --frames 30 --prefs '" + store + "'");
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ASSERT_TRUE(firstRunWritten) << "the first copy wrote its first-run keys";

    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.output.find("in use by another copy of the game; nothing was changed"),
              std::string::npos)
        << second.output;
    EXPECT_TRUE(second.kind("prefs").empty()) << "the second copy wrote nothing";
    EXPECT_FALSE(fs::exists(store + ".damaged-1"));

    // Once the first copy is gone the store opens, its first run done.
    RunResult after = runGame("--headless --frames 30 --prefs '" + store + "'");
    EXPECT_EQ(after.status, 0) << after.output;
    for (auto& p : after.kind("prefs"))
        EXPECT_NE(p["key"], "count") << "the first run is not started again";
}

} // namespace two_copies_test
} // namespace ls::test
