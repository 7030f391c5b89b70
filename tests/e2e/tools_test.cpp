// The scripts a newcomer runs first: ./play builds the game alone and
// ./test the rest; the long sanitizer runs say how to make their build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_binary.h"

namespace ls::test {
namespace tools_test {
namespace fs = std::filesystem;

void writeProgram(const std::string& path, const std::string& text) {
    writeFile(path, "#!/bin/sh\n" + text);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

// A copy of the project's scripts, with nothing to install and cmake,
// xvfb-run, the game and the web tests replaced by programs that write down
// how they were called (to `log`). No build folder but the stub game's.
struct ScriptTree {
    std::string dir, log;
    explicit ScriptTree(const std::string& tag) : dir(tempDir(tag)), log(dir + "/calls") {
        for (const char* f : {"play", "test", "tools/setup.sh", "tools/install_packages.sh",
                              "tools/sanitizer_env.sh", "tools/fuzz_content.sh",
                              "tools/monkey_soak.sh"}) {
            fs::create_directories(fs::path(dir + "/" + f).parent_path());
            fs::copy_file(std::string(LS_SOURCE_DIR) + "/" + f, dir + "/" + f);
            fs::permissions(dir + "/" + f, fs::perms::owner_all, fs::perm_options::add);
        }
        writeFile(dir + "/tools/packages.txt", "");
        for (const char* stub :
             {"bin/cmake", "bin/xvfb-run", "build/release/laststanding", "tools/web/test.sh"})
            writeProgram(dir + "/" + stub, std::string("echo \"") +
                                               fs::path(stub).filename().string() + " $*\" >> '" +
                                               log + "'\n");
    }
    RunResult run(const std::string& command) const {
        return runCommand("cd '" + dir + "' && PATH='" + dir + "/bin':\"$PATH\" " + command);
    }
    // The lines written by the stub named `program`.
    std::vector<std::string> calls(const std::string& program) const {
        std::ifstream in(log);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(program + " ", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST(Scripts, PlayBuildsTheGameOnlyAndTestBuildsEverything) {
    ScriptTree tree("tools_play");
    RunResult play = tree.run("./play --version");
    EXPECT_EQ(play.status, 0) << play.output;
    std::vector<std::string> builds;
    for (auto& c : tree.calls("cmake"))
        if (c.find(" --build ") != std::string::npos) builds.push_back(c);
    ASSERT_EQ(builds.size(), 1u) << play.output;
    EXPECT_NE(builds[0].find("/build/release "), std::string::npos) << builds[0];
    EXPECT_TRUE(builds[0].ends_with(" --target laststanding")) << builds[0];
    EXPECT_EQ(tree.calls("laststanding"), std::vector<std::string>{"laststanding --version"});

    ScriptTree all("tools_test");
    RunResult test = all.run("./test");
    EXPECT_EQ(test.status, 0) << test.output;
    builds.clear();
    for (auto& c : all.calls("cmake"))
        if (c.find(" --build ") != std::string::npos) builds.push_back(c);
    ASSERT_EQ(builds.size(), 2u) << test.output;
    for (auto& b : builds)
        EXPECT_EQ(b.find("--target"), std::string::npos) << "every target: " << b;
    EXPECT_EQ(all.calls("xvfb-run").size(), 2u) << "the suite of each build";
    EXPECT_EQ(all.calls("test.sh").size(), 1u) << "then the web version's tests";
}

TEST(Scripts, SanitizerRunsWithoutTheirBuildSayHowToMakeIt) {
    ScriptTree tree("tools_asan");
    for (const char* script : {"tools/fuzz_content.sh 1", "tools/monkey_soak.sh 1"}) {
        RunResult r = tree.run(script);
        EXPECT_NE(r.status, 0) << script;
        EXPECT_NE(r.output.find("tools/setup.sh asan"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("No such file"), std::string::npos) << r.output;
    }
}

} // namespace tools_test
} // namespace ls::test
