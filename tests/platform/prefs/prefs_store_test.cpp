#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "support/full_disk.h"
#include "support/store_files.h"
#include "support/test_world.h"

namespace ls::test {
namespace {
namespace fs = std::filesystem;

fs::path tempFile(const std::string& tag) {
    fs::path dir = fs::temp_directory_path() / ("ls_prefs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path p = dir / (tag + ".sqlite3");
    // The store and all it left beside it (journals, damaged copies moved
    // aside): a folder of an earlier process with the same pid may hold them.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(p.filename().string())) fs::remove(e.path());
    return p;
}

// A failed open is recorded but does not stop the caller, because a fatal assertion cannot be used
// in a function that returns a value. The result can therefore be null after a failure.
std::unique_ptr<PrefsStore> openOrFail(const fs::path& p) {
    std::string err;
    auto s = openSqlitePrefs(p.string(), err);
    EXPECT_TRUE(s) << err;
    return s;
}

// Both stores must agree on every rule the game relies on.
class StoreSemantics : public ::testing::TestWithParam<const char*> {
protected:
    // Both SQLite cases use the same tag. Each still starts empty, since the file is deleted here
    // before it is opened.
    void SetUp() override {
        if (std::string(GetParam()) == "memory")
            store_ = makeMemoryPrefs();
        else
            store_ = openOrFail(tempFile("semantics"));
    }
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(StoreSemantics, TypedValuesDefaultsAndDeletes) {
    PrefsStore& s = *store_;
    EXPECT_EQ(s.getInt("coin"), 0);
    EXPECT_EQ(s.getInt("coin", 5), 5);
    EXPECT_EQ(s.getFloat("PositionX3"), 0.0f);
    EXPECT_EQ(s.getString("cNumber"), "");
    EXPECT_FALSE(s.hasKey("firsttime"));

    s.setInt("coin", -12);
    s.setFloat("PositionX3", 2.5f);
    s.setString("cNumber", "456");
    // Zero is also what getInt gives for a missing key, so only hasKey can tell the two apart.
    s.setInt("firsttime", 0);
    EXPECT_EQ(s.getInt("coin"), -12);
    EXPECT_FLOAT_EQ(s.getFloat("PositionX3"), 2.5f);
    EXPECT_EQ(s.getString("cNumber"), "456");
    EXPECT_TRUE(s.hasKey("firsttime")) << "presence does not depend on the value";

    EXPECT_EQ(s.getInt("Level"), 0) << "keys are case-sensitive";
    s.setInt("level", 3);
    EXPECT_FALSE(s.hasKey("Level"));
    EXPECT_EQ(s.getFloat("coin", 9.0f), 9.0f) << "a key read as another type gives the default";

    s.setInt("coin", 40);
    EXPECT_EQ(s.getInt("coin"), 40) << "writes replace";
    s.deleteKey("coin");
    EXPECT_FALSE(s.hasKey("coin"));
    EXPECT_TRUE(s.hasKey("level"));
    s.deleteAll();
    for (auto k : {"level", "cNumber", "PositionX3", "firsttime"})
        EXPECT_FALSE(s.hasKey(k)) << k;
}

TEST_P(StoreSemantics, KeysAndStringsAreData) {
    // Quotes and SQL in keys and values are stored as they are.
    PrefsStore& s = *store_;
    // Pasted into SQL text, this key would close the literal and the statement, then drop the
    // table. Reading both keys back shows that it was bound as plain data and that the table is
    // still there.
    const std::string key = "x'); DROP TABLE prefs; --";
    s.setString(key, "it's \"fine\"");
    s.setInt("other", 1);
    EXPECT_EQ(s.getString(key), "it's \"fine\"");
    EXPECT_EQ(s.getInt("other"), 1);
    // An empty string equals the default of getString, so the check has to be on presence.
    s.setString("empty", "");
    EXPECT_TRUE(s.hasKey("empty"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreSemantics, ::testing::Values("memory", "sqlite"));

TEST(SqlitePrefs, ValuesOutliveTheConnection) {
    fs::path p = tempFile("persist");
    {
        // The scope ends the first store, so the second one has to read the values from the file.
        auto s = openOrFail(p);
        s->setInt("coin", 250);
        s->setString("cNumber", "007");
    }
    auto s = openOrFail(p);
    EXPECT_EQ(s->getInt("coin"), 250);
    EXPECT_EQ(s->getString("cNumber"), "007");
}

// A store of ours whose pages were damaged: kept aside, said on one line.
TEST(SqlitePrefs, DamagedStoreIsMovedAsideAndAFreshStoreStarts) {
    TestWorld w; // for the error line in the trace
    fs::path p = tempFile("damaged");
    {
        auto s = openOrFail(p);
        for (int k = 0; k < 40; ++k)
            s->setInt("skin" + std::to_string(k), k);
    }
    {
        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 + 10);
        f << std::string(3000, '\xff'); // the prefs table's page
    }
    Log::setQuiet(true);
    auto s = openOrFail(p);
    Log::setQuiet(false);
    ASSERT_TRUE(s);
    s->setInt("coin", 3);
    EXPECT_EQ(s->getInt("coin"), 3);
    fs::path aside = p.string() + ".damaged-1";
    EXPECT_TRUE(fs::exists(aside)) << "the damaged file is kept, not deleted";
    int errors = 0;
    for (auto& r : w.traced("log"))
        if (r["level"] == "error") {
            ++errors;
            std::string msg = r["msg"];
            EXPECT_NE(msg.find(aside.string()), std::string::npos);
            EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line: " << msg;
        }
    EXPECT_EQ(errors, 1);
}

// A group killed before its end leaves none of its writes; one that ended
// leaves all of them. The kill is a child process's _exit mid-group.
TEST(SqlitePrefs, AGroupCommitsAllOrNothingAcrossAKill) {
    fs::path p = tempFile("group");
    {
        auto s = openOrFail(p);
        s->setInt("coin", 100);
    }
    // The unfinished round has to come first. It leaves coin at 100 and no skin3, which is the
    // state the finished round starts from; the other way round, the committed 40 and skin3 would
    // still be there and fail the unfinished checks.
    for (bool finish : {false, true}) {
        // No store is open here, as each earlier one ended with its scope. A SQLite connection
        // must not be carried across a fork.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child reports a failed open through its exit code, because test failures
            // recorded in its copy of the memory never reach the parent.
            std::string err;
            auto s = openSqlitePrefs(p.string(), err);
            if (!s) ::_exit(2);
            s->beginGroup();
            s->setInt("coin", 40);
            s->setInt("skin3", 1);
            if (finish) s->endGroup();
            ::_exit(0); // no destructor, no commit: as a kill would leave it
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // By now the child has ended and its file locks are gone, so the reopen below cannot meet
        // them. A failed open in the child shows up here as exit code 2.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        auto s = openOrFail(p);
        if (finish) {
            EXPECT_EQ(s->getInt("coin"), 40);
            EXPECT_EQ(s->getInt("skin3"), 1);
        } else {
            EXPECT_EQ(s->getInt("coin"), 100) << "coins kept when the character was not given";
            EXPECT_FALSE(s->hasKey("skin3"));
        }
    }
}

// Only real damage to a store of ours moves it aside; everything else is
// refused, with not a byte of the file changed and nothing put beside it.
TEST(SqlitePrefs, StoresThatAreNotDamagedAreNeverMovedAside) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"another program's database",
         [](const fs::path& p) { runSql(p.string(), "CREATE TABLE invoices(id INTEGER)"); },
         "another program"},
        {"another program's table called prefs",
         [](const fs::path& p) {
             runSql(p.string(),
                    "PRAGMA journal_mode=WAL; CREATE TABLE prefs(name TEXT, setting TEXT); "
                    "INSERT INTO prefs VALUES('theme', 'dark')");
         },
         "another program"},
        {"our tables beside another program's",
         [](const fs::path& p) {
             auto s = openOrFail(p);
             s->setInt("coin", 1);
             runSql(p.string(), "PRAGMA application_id = 7");
         },
         "another program"},
        {"another program's database that a game before this check marked as ours",
         [](const fs::path& p) {
             runSql(p.string(),
                    "CREATE TABLE prefs(name TEXT, setting TEXT); PRAGMA journal_mode=WAL; "
                    "PRAGMA application_id = 1280528454; CREATE TABLE analytics_events(id)");
         },
         "another program"},
        {"a text file", [](const fs::path& p) { std::ofstream(p) << "name=value\nother=2\n"; },
         "not a database of this game"},
        {"a file that only starts like a database",
         [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "SQLite format 3" << '\0'; },
         "not known to be a store of this game"},
    };
    Log::setQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path p = tempFile("refused");
        c.make(p);
        std::string before = fileBytes(p.string());
        std::string err;
        EXPECT_FALSE(openSqlitePrefs(p.string(), err));
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("nothing was changed"), std::string::npos) << err;
        EXPECT_EQ(fileBytes(p.string()), before);
        for (auto s : {".damaged-1", "-wal", "-shm", "-journal"})
            EXPECT_FALSE(fs::exists(p.string() + s)) << s;
    }
    // Not a regular file: a folder and a FIFO stay what they are.
    std::string err;
    fs::path dir = tempFile("folder");
    fs::create_directories(dir);
    fs::path fifo = tempFile("fifo");
    ASSERT_EQ(::mkfifo(fifo.string().c_str(), 0600), 0);
    for (const fs::path& q : {dir, fifo}) {
        err.clear();
        EXPECT_FALSE(openSqlitePrefs(q.string(), err)) << q;
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
        EXPECT_TRUE(fs::exists(q));
        EXPECT_FALSE(fs::exists(q.string() + ".damaged-1"));
    }
    fs::remove(fifo);
    Log::setQuiet(false);
}

// A copy of the game holds the store's own lock; any other program holds
// SQLite's. Each is named for what it is, and the progress stays.
TEST(SqlitePrefs, AStoreInUseIsRefusedNamingWhoHoldsIt) {
    fs::path p = tempFile("held");
    openOrFail(p)->setInt("coin", 7);
    std::string err;
    {
        auto copy = openOrFail(p);
        EXPECT_FALSE(openSqlitePrefs(p.string(), err));
        EXPECT_NE(err.find("in use by another copy of the game"), std::string::npos) << err;
    }
    // Another program with the same kind of lock on the file as a copy takes.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t sleeper = ::fork();
    if (sleeper == 0) {
        int fd = ::open(p.c_str(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        ::close(ready[0]);
        ::close(ready[1]); // the lock is held: the parent may look
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(1);
    }
    ::close(ready[1]);
    char c;
    (void)::read(ready[0], &c, 1);
    ::close(ready[0]);
    err.clear();
    EXPECT_FALSE(openSqlitePrefs(p.string(), err));
    EXPECT_NE(err.find("locked by another program (sleep)"), std::string::npos) << err;
    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, nullptr, 0);
    // Another program holding SQLite's own lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(p.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    err.clear();
    EXPECT_FALSE(openSqlitePrefs(p.string(), err));
    EXPECT_NE(err.find("locked by another program"), std::string::npos) << err;
    EXPECT_EQ(err.find("copy of the game"), std::string::npos) << err;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(p.string() + ".damaged-1"));
    EXPECT_EQ(openOrFail(p)->getInt("coin"), 7) << "progress survives the refusals";
}

// Runs `body` in a child process as a player without special rights (root
// writes wherever it likes, so it steps down to nobody first), with its
// error lines captured; the child's exit code is the number of failed checks.
struct AsPlayer {
    int failures = -1;
    std::string errors;
};
AsPlayer asPlayer(const fs::path& dir, const std::function<int()>& body) {
    fs::path errFile = dir.parent_path() / "child-stderr";
    fs::remove(errFile);
    pid_t child = ::fork();
    if (child == 0) {
        int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(fd, 2);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    AsPlayer r;
    r.failures = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.errors = fileBytes(errFile.string());
    return r;
}

// A store the player cannot write plays read-only, saying so once, whether
// the file or its folder is what cannot be written.
TEST(SqlitePrefs, AStoreThatCannotBeWrittenPlaysReadOnlyAndSaysSoOnce) {
    struct Case {
        const char* what;
        fs::perms folder, file;
    };
    const Case cases[] = {
        {"a read-only file", fs::perms::all, fs::perms(0444)},
        {"a folder that cannot be written", fs::perms(0555), fs::perms::all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = tempFile("ro").parent_path() / "ro-folder";
        if (fs::exists(dir)) fs::permissions(dir, fs::perms::all);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::permissions(dir.parent_path(), fs::perms(0755));
        fs::path p = dir / "p.sqlite3";
        openOrFail(p)->setInt("coin", 4242);
        std::string before = fileBytes(p.string());
        fs::permissions(p, c.file);
        fs::permissions(dir, c.folder);
        AsPlayer r = asPlayer(dir, [&] {
            std::string err;
            auto s = openSqlitePrefs(p.string(), err);
            if (!s) {
                std::fprintf(stderr, "refused: %s\n", err.c_str());
                return 1;
            }
            int failed = s->writable() ? 1 : 0;
            failed += s->getInt("coin") == 4242 ? 0 : 1;
            failed += s->setInt("coin", 0) ? 1 : 0;
            s->beginGroup();
            s->setInt("skin3", 1);
            failed += s->endGroup() ? 1 : 0;
            failed += s->getInt("coin") == 4242 ? 0 : 1;
            return failed;
        });
        fs::permissions(dir, fs::perms::all);
        if (r.failures == 100) GTEST_SKIP() << "root without the right to step down";
        EXPECT_EQ(r.failures, 0) << r.errors;
        size_t lines = static_cast<size_t>(std::count(r.errors.begin(), r.errors.end(), '\n'));
        EXPECT_EQ(lines, 1u) << r.errors;
        EXPECT_NE(r.errors.find("playing read-only"), std::string::npos) << r.errors;
        EXPECT_EQ(fileBytes(p.string()), before) << "the store is as it was";
    }
}

// A full disk: a write or a group that is not kept is traced as failed and
// said once; the store keeps what it had, and writes go on once there is room.
TEST(SqlitePrefs, WritesThatAFullDiskRefusesAreTracedAsFailedAndSaidOncePerAction) {
    fs::path p = tempFile("full");
    FullDisk disk(1 << 20); // a connection keeps the disk it opened on
    TestWorld w([&](EngineOptions& o) { o.prefsPath = p.string(); });
    Prefs::setInt("coin", 100);
    Log::setQuiet(true);
    disk.setLeft(0);
    Prefs::setInt("coin", 40); // a lone write
    {
        Prefs::Group purchase; // an action of three writes
        Prefs::setInt("coin", 10);
        Prefs::setInt("skin3", 1);
        Prefs::deleteKey("firsttime");
        EXPECT_FALSE(purchase.end());
    }
    disk.setLeft(1 << 20);
    Prefs::setInt("skin4", 1);
    Log::setQuiet(false);
    EXPECT_EQ(Prefs::getInt("coin"), 100);
    EXPECT_FALSE(Prefs::hasKey("skin3"));
    EXPECT_EQ(Prefs::getInt("skin4"), 1);
    std::vector<std::pair<std::string, bool>> lines;
    for (auto& r : w.traced("prefs"))
        if (r["key"] != "services.runs") lines.push_back({r["key"], r.value("failed", false)});
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, bool>>{{"coin", false},
                                                                {"coin", true},
                                                                {"coin", true},
                                                                {"skin3", true},
                                                                {"firsttime", true},
                                                                {"skin4", false}}));
    int errors = 0;
    for (auto& r : w.traced("log"))
        if (r["level"] == "error") {
            ++errors;
            EXPECT_NE(r["msg"].get<std::string>().find("full"), std::string::npos) << r["msg"];
        }
    EXPECT_EQ(errors, 2) << "one line for the write, one for the group";
}

TEST(SqlitePrefs, UnopenablePathIsAnErrorNotACrash) {
    std::string err;
    // The parent folders do not exist and cannot be created under /proc, so trying to make them
    // first would not help either.
    auto s = openSqlitePrefs("/proc/definitely/not/here/prefs.sqlite3", err);
    EXPECT_FALSE(s);
    EXPECT_FALSE(err.empty());
}

TEST(SqlitePrefs, WritesAreTracedThroughTheFacade) {
    TestWorld w;
    Prefs::setInt("coin", 10);
    Prefs::deleteKey("coin");
    // Only this test's key: the engine's own start writes are traced too.
    std::vector<nlohmann::json> t;
    for (auto& r : w.traced("prefs"))
        if (r["key"] == "coin") t.push_back(r);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]["key"], "coin");
    EXPECT_EQ(t[0]["value"], 10);
    EXPECT_EQ(t[1]["op"], "delete");
}

} // namespace
} // namespace ls::test
