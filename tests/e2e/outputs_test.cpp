// The files a run writes (--trace, --record, --screenshot): refused when they
// are a file the run reads or not a regular file, before anything is written,
// and a write that fails is said once instead of passing as success.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/run_binary.h"

namespace ls::test {
namespace outputs_test {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Keeps a FIFO open for reading and drains it, so a game that writes to it
// anyway runs on (and the test fails) instead of hanging.
class FifoDrain {
public:
    explicit FifoDrain(const std::string& path) {
        ::mkfifo(path.c_str(), 0644);
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        reader_ = std::thread([this] {
            char buf[4096];
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 50) > 0 && ::read(fd_, buf, sizeof buf) <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoDrain() {
        stop_ = true;
        reader_.join();
        ::close(fd_);
    }

private:
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

// Each output aimed at a file the run reads is refused, and the store, the
// script and the settings are as they were, byte for byte.
TEST(Outputs, AnOutputOnAFileTheRunReadsIsRefusedBeforeAnythingIsWritten) {
    std::string dir = tempDir("outputs_same");
    std::string store = dir + "/p.db";
    ASSERT_TRUE(makeStore(store, "UPDATE prefs SET value = 4242 WHERE key = 'coin';"));
    writeFile(dir + "/s.txt", "wait 0.2\nquit\n");
    writeFile(dir + "/settings.json", "{}");
    std::filesystem::create_hard_link(store, dir + "/hard.db");
    std::filesystem::create_symlink(dir + "/s.txt", dir + "/link.txt");
    const std::string assetFile = std::string(LS_SOURCE_DIR) + "/assets/outputs_test.jsonl";
    struct Case {
        std::string flags;
        std::string says;
    } cases[] = {
        {"--trace " + store, "that is the preference store " + store},
        {"--record " + store + "-wal", "that is the preference store's journal"},
        {"--screenshot " + store + "-shm", "that is the preference store's shared memory"},
        {"--trace " + dir + "/hard.db", "that is the preference store " + store},
        {"--trace " + dir + "/../" + std::filesystem::path(dir).filename().string() + "/p.db",
         "that is the preference store"},
        {"--record " + dir + "/link.txt", "that is the script"},
        {"--trace " + dir + "/settings.json --settings " + dir + "/settings.json",
         "that is the settings file"},
        {"--trace " + dir + "/out.txt --record " + dir + "/./out.txt", "the same file as --record"},
        {"--trace " + assetFile, "inside the asset folder"},
    };
    const std::string before = bytesOf(store), script = bytesOf(dir + "/s.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        RunResult r = runGame("--headless --frames 30 --prefs " + store + " --script " + dir +
                                  "/s.txt " + c.flags,
                              false);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_EQ(linesWith(r.output, c.says), 1) << r.output;
        EXPECT_EQ(linesWith(r.output, "; nothing was written"), 1) << r.output;
        EXPECT_EQ(bytesOf(store), before) << "the store is untouched";
        EXPECT_FALSE(std::filesystem::exists(store + "-wal"));
        EXPECT_EQ(bytesOf(dir + "/s.txt"), script);
        EXPECT_EQ(bytesOf(dir + "/settings.json"), "{}");
        EXPECT_FALSE(std::filesystem::exists(assetFile));
        std::filesystem::remove(assetFile);
    }
    // A script's screenshot is held to the same (the run itself plays on the store).
    writeFile(dir + "/shot.txt", "screenshot " + store + "\nquit\n");
    RunResult shot =
        runGame("--headless --prefs " + store + " --script " + dir + "/shot.txt", false);
    EXPECT_EQ(linesWith(shot.output, "screenshot " + store + ": that is the preference store"), 1)
        << shot.output;
    std::string coin;
    if (FILE* p = ::popen(
            ("sqlite3 " + store + " \"SELECT value FROM prefs WHERE key = " + "'coin'\"").c_str(),
            "r")) {
        char buf[64] = {};
        coin = std::fgets(buf, sizeof buf, p) ? buf : "";
        ::pclose(p);
    }
    EXPECT_EQ(coin, "4242\n");
}

// A FIFO (or any file that is not a regular one) is refused at the start, in
// a window as headless, instead of holding the run at its open.
TEST(Outputs, AnOutputOnAFifoIsRefusedInsteadOfWaitedOn) {
    std::string dir = tempDir("outputs_fifo");
    FifoDrain fifo(dir + "/f");
    for (std::string flags : {"--headless --trace", "--headless --record", "--mute --screenshot"}) {
        SCOPED_TRACE(flags);
        RunResult r = runGame("--frames 20 --prefs :memory: " + flags + " " + dir + "/f", false);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_EQ(linesWith(r.output, dir + "/f: not a regular file; nothing was written"), 1)
            << r.output;
    }
    RunResult folder = runGame("--headless --frames 20 --prefs :memory: --record " + dir, false);
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(linesWith(folder.output, "not a regular file"), 1) << folder.output;
}

// Past a file size limit (as on a full disk) each output says once that it
// is incomplete, the game is not killed by the signal, and the run does not
// end as a success; a screenshot that was not written is not "written".
TEST(Outputs, AWriteThatFailsIsSaidOnceAndTheRunDoesNotPass) {
    std::string dir = tempDir("outputs_full");
    RunResult r = runGameAfter("ulimit -f 4",
                               "--headless --frames 2000 --prefs :memory: --trace " + dir +
                                   "/t.jsonl --record " + dir + "/r.txt",
                               false);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(linesWith(r.output, "trace " + dir + "/t.jsonl: cannot be written (File too large)"),
              1)
        << r.output;
    EXPECT_EQ(linesWith(r.output, "recording " + dir + "/r.txt: cannot be written"), 1) << r.output;
    RunResult shot = runGameAfter(
        "ulimit -f 4", "--mute --frames 20 --prefs :memory: --screenshot " + dir + "/s.png", false);
    EXPECT_EQ(shot.status, 1) << shot.output;
    EXPECT_EQ(linesWith(shot.output, "screenshot " + dir + "/s.png: cannot be written"), 1)
        << shot.output;
    EXPECT_EQ(shot.output.find("screenshot written"), std::string::npos) << shot.output;
    // Within the limit the same screenshot is written and said to be.
    RunResult fits = runGame("--mute --frames 20 --prefs :memory: --screenshot " + dir + "/s.png");
    EXPECT_EQ(fits.status, 0) << fits.output;
    EXPECT_TRUE(fits.hasLog("screenshot written: " + dir + "/s.png"));
}

} // namespace outputs_test
} // namespace ls::test
