/*
 * Puts preference stores through a shared set of rules, then tests what matters only for a SQLite
 * file: lasting values, damage, killed writers, locks and paths that cannot be opened. The
 * parameterized suite runs its cases on the memory store and again on the SQLite one, so a rule
 * added there binds both. The file tests get a fresh path, write through one connection, close it
 * by ending a scope, and reopen the path to see what reached the disk. The last test goes through
 * the static facade instead and reads the trace of a running test world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "support/test_world.h"

namespace ls::test {
namespace {
namespace fs = std::filesystem;

// The process id in the folder name keeps test processes running side by side apart. SQLite may
// leave a write-ahead log and a shared-memory file next to the database, so these go too: an old
// log beside a new database could bring back earlier writes. Only the path is returned; nothing
// exists there yet.
fs::path tempFile(const std::string& tag) {
    fs::path dir = fs::temp_directory_path() / ("ls_prefs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path p = dir / (tag + ".sqlite3");
    for (auto s : {"", "-wal", "-shm"})
        fs::remove(p.string() + s);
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

TEST(SqlitePrefs, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    TestWorld w; // for the error line in the trace
    fs::path p = tempFile("damaged");
    {
        std::ofstream f(p, std::ios::binary);
        // The file must hold something: SQLite takes an empty file for a new database, and nothing
        // would count as damage.
        f << "this is not a database, just bytes that a crash left behind................";
    }
    Log::setQuiet(true);
    auto s = openOrFail(p);
    // Switched back before the fatal assertion, which would leave the test at once and keep the
    // log quiet for later tests.
    Log::setQuiet(false);
    ASSERT_TRUE(s);
    s->setInt("coin", 3);
    EXPECT_EQ(s->getInt("coin"), 3);
    fs::path aside = p.string() + ".damaged-1";
    EXPECT_TRUE(fs::exists(aside)) << "the damaged file is kept, not deleted";
    int errors = 0;
    // Quiet mode does not keep lines out of the trace, so the single error can still be counted
    // and must name the new path.
    for (auto& r : w.traced("log"))
        if (r["level"] == "error") {
            ++errors;
            EXPECT_NE(r["msg"].get<std::string>().find(aside.string()), std::string::npos);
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

// Only real damage moves a store aside; everything else is refused as it is.
TEST(SqlitePrefs, StoresThatAreNotDamagedAreNeverMovedAside) {
    Log::setQuiet(true);
    std::string err;
    // Held by another copy: refused after a short wait, file untouched.
    fs::path held = tempFile("held");
    {
        auto s = openOrFail(held);
        s->setInt("coin", 7);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(held.string().c_str(), &other), SQLITE_OK);
    // The open exclusive transaction keeps other connections from reading as well as writing.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(openSqlitePrefs(held.string(), err));
    EXPECT_NE(err.find("in use by another copy"), std::string::npos) << err;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode a COMMIT does not release the file lock; closing the connection
    // does, and the reopen below needs that.
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(held.string() + ".damaged-1"));
    EXPECT_EQ(openOrFail(held)->getInt("coin"), 7) << "progress survives the refusal";
    // Another program's database.
    fs::path foreign = tempFile("foreign");
    ASSERT_EQ(sqlite3_open(foreign.string().c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "CREATE TABLE invoices(id INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Cleared so that the text of the previous refusal cannot satisfy the next search.
    err.clear();
    EXPECT_FALSE(openSqlitePrefs(foreign.string(), err));
    EXPECT_NE(err.find("another program"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(foreign.string() + ".damaged-1"));
    // Not a regular file: a folder and a FIFO stay what they are.
    fs::path dir = tempFile("folder");
    fs::create_directories(dir);
    fs::path fifo = tempFile("fifo");
    // Opening a FIFO for reading blocks until a writer comes, so the kind of file has to be
    // checked before the open or this test would hang.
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
