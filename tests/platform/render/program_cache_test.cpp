// Program binaries kept between starts: a damaged or foreign file is a miss,
// and the real program links from the cache its first start left, builds
// again when the driver changes or a file is damaged, and plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/render/program_cache.h"
#include "support/pixels.h"
#include "support/run_binary.h"

namespace ls {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as it is on disk. A file that cannot be opened reads as an empty
// string.
std::string readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next read.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Driver lines, then the two shader sources, each after a zero byte. The zeros are added as
// one-character strings because a literal with one inside would be cut off there.
const std::string kKey = "Mesa\nllvmpipe\n4.5 Mesa 22.3.6\n" + std::string(1, '\0') + "vertex" +
                         std::string(1, '\0') + "fragment";
const ProgramCache::Entry kEntry{0x8bbe, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};

TEST(ProgramCache, ReadsBackWhatItWroteForTheSameKeyOnly) {
    // None of these folders exists below the temporary one, so write() has to create the whole
    // path.
    const std::string dir = test::tempDir("programs") + "/not/made/yet";
    const std::string path = ProgramCache::pathFor(dir, kKey);
    ASSERT_TRUE(ProgramCache::write(path, kKey, kEntry));
    ProgramCache::Entry got;
    ASSERT_TRUE(ProgramCache::read(path, kKey, got));
    EXPECT_EQ(got.format, kEntry.format);
    EXPECT_EQ(got.binary, kEntry.binary);
    // Another driver version or another source: never this binary, even
    // from the same file.
    const std::string updated = "Mesa\nllvmpipe\n4.5 Mesa 23.0.0\n" + kKey.substr(kKey.find('\0'));
    // `updated` changes only the driver lines: substr() from the first zero byte on keeps both
    // sources. The driver alone must therefore lead to another file.
    EXPECT_NE(ProgramCache::pathFor(dir, updated), path);
    // Here the path still names the file written under kKey, so a differing file name cannot cause
    // the miss; the key itself has to be compared with what the file holds.
    EXPECT_FALSE(ProgramCache::read(path, updated, got));
    EXPECT_FALSE(ProgramCache::read(path, kKey + " ", got));
    EXPECT_FALSE(ProgramCache::read(dir + "/missing.bin", kKey, got));
    // Nothing but the file itself is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(ProgramCache, TruncatedOrCorruptFilesAreMisses) {
    const std::string dir = test::tempDir("programs");
    const std::string path = ProgramCache::pathFor(dir, kKey);
    ASSERT_TRUE(ProgramCache::write(path, kKey, kEntry));
    const std::string good = readBytes(path);
    // The binary is the last thing in the file, so its start is found by counting back its 12
    // bytes from the end. The cases below cut or flip relative to this; a field added after the
    // binary would shift them.
    const size_t binaryAt = good.size() - kEntry.binary.size();
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"the mark only", [](std::string b) { return b.substr(0, 8); }},
        {"cut in the key", [](std::string b) { return b.substr(0, 30); }},
        {"cut before the binary", [&](std::string b) { return b.substr(0, binaryAt); }},
        {"cut in the binary", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"a byte more", [](std::string b) { return b + "x"; }},
        {"a binary byte flipped",
         [&](std::string b) {
             // The fourth byte of the binary turns from 4 into 20. Length and key stay right, so
             // only a check of the binary's content can tell.
             b[binaryAt + 3] ^= 0x10;
             return b;
         }},
        {"a key byte flipped",
         [](std::string b) {
             b[20] ^= 0x01;
             return b;
         }},
        {"a huge key size",
         [](std::string b) {
             // Bytes 8 to 15, right after the mark, hold the key's size. With all bits set it is
             // the largest 64-bit value, and adding an offset to it would wrap round to a small
             // number that looks as if it fits.
             for (int i = 8; i < 16; ++i)
                 b[static_cast<size_t>(i)] = '\xff';
             return b;
         }},
        {"another mark",
         [](std::string b) {
             b[0] = 'X';
             return b;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // damage() takes its string by value, so each case starts from the good file and the
        // damage does not add up.
        writeBytes(path, c.damage(good));
        ProgramCache::Entry got;
        EXPECT_FALSE(ProgramCache::read(path, kKey, got));
    }
}

// Lines of `output` that start with `head`, in order.
std::vector<std::string> linesStarting(const std::string& output, const std::string& head) {
    std::vector<std::string> out;
    std::istringstream in(output);
    // rfind() with position 0 can match only at the very start, which makes it a prefix test;
    // `head` further along a line does not count.
    for (std::string l; std::getline(in, l);)
        if (l.rfind(head, 0) == 0) out.push_back(l);
    return out;
}

TEST(ProgramCache, SecondStartLinksFromTheCacheAndRebuildsWhatItCannotUse) {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    const std::string dir = test::tempDir("program_cache_run");
    const std::string programs = dir + "/laststanding/programs";
    const std::string env = "export LASTSTANDING_OFFSCREEN=1 XDG_CACHE_HOME='" + dir + "'";
    const std::string args = "--prefs :memory: --frames 2 --mute --verbose";
    // `more` is joined to the export command, so it has to begin with a space and be a NAME=value
    // pair. Every start shares the cache folder in `dir`, which is how one run's files reach the
    // next.
    auto start = [&](const std::string& more = "") {
        test::RunResult r = test::runGameAfter(env + more, args, false);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(linesStarting(r.output, "error: ").size(), 0u) << r.output;
        return r;
    };
    test::RunResult first = start();
    // Counts a line for each program, whether compiled or loaded; the check on " from the cache"
    // below then shows that this first start compiled them all.
    const int built = test::linesWith(first.output, "renderer: program ");
    if (!fs::exists(programs)) GTEST_SKIP() << "the driver offers no program binaries";
    ASSERT_GT(built, 0);
    EXPECT_EQ(test::linesWith(first.output, " from the cache"), 0) << first.output;
    // Listed before the start with another driver version, so that only files of the first driver
    // are damaged further on.
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(programs))
        files.push_back(e.path().string());
    EXPECT_EQ(static_cast<int>(files.size()), built) << first.output;

    test::RunResult second = start();
    // The same count as the first start's: every program must come from its file, not just some.
    EXPECT_EQ(test::linesWith(second.output, " from the cache"), built) << second.output;
    EXPECT_EQ(test::linesWith(second.output, " compiled"), 0) << second.output;

    // The same machine with another driver version: nothing of the old one.
    test::RunResult updated = start(" MESA_GL_VERSION_OVERRIDE=4.3");
    EXPECT_EQ(test::linesWith(updated.output, " from the cache"), 0) << updated.output;

    // Half the files cut short, the others with a byte flipped: each is
    // built again, and kept again for the start after.
    std::vector<std::string> before;
    // Odd entries are cut to half their length. Even ones keep their length but get one bit
    // flipped five bytes from the end, which lies inside the binary. The old contents are kept for
    // comparing sizes afterwards.
    for (size_t i = 0; i < files.size(); ++i) {
        std::string b = readBytes(files[i]);
        before.push_back(b);
        if (i % 2)
            b.resize(b.size() / 2);
        else
            b[b.size() - 5] ^= 0x40;
        writeBytes(files[i], b);
    }
    test::RunResult damaged = start();
    EXPECT_EQ(test::linesWith(damaged.output, " from the cache"), 0) << damaged.output;
    // This start has the first driver's settings again, so it looks for the very files just
    // damaged; each must miss and lead to a compile, with a clean exit and no error line, as
    // start() checks.
    EXPECT_EQ(test::linesWith(damaged.output, " compiled"), built) << damaged.output;
    // A file cut to half can have its old size again only if this start wrote it anew under the
    // same name.
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(readBytes(files[i]).size(), before[i].size()) << files[i];
    fs::remove_all(dir);
}

} // namespace
} // namespace ls
