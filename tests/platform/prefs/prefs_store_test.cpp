#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "support/test_world.h"

namespace ls::test {
namespace {
namespace fs = std::filesystem;

fs::path tempFile(const std::string& tag) {
    fs::path dir = fs::temp_directory_path() / ("ls_prefs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path p = dir / (tag + ".sqlite3");
    for (auto s : {"", "-wal", "-shm"})
        fs::remove(p.string() + s);
    return p;
}

std::unique_ptr<PrefsStore> openOrFail(const fs::path& p) {
    std::string err;
    auto s = openSqlitePrefs(p.string(), err);
    EXPECT_TRUE(s) << err;
    return s;
}

// Both stores must agree on every rule the game relies on.
class StoreSemantics : public ::testing::TestWithParam<const char*> {
protected:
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
    const std::string key = "x'); DROP TABLE prefs; --";
    s.setString(key, "it's \"fine\"");
    s.setInt("other", 1);
    EXPECT_EQ(s.getString(key), "it's \"fine\"");
    EXPECT_EQ(s.getInt("other"), 1);
    s.setString("empty", "");
    EXPECT_TRUE(s.hasKey("empty"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreSemantics, ::testing::Values("memory", "sqlite"));

TEST(SqlitePrefs, ValuesOutliveTheConnection) {
    fs::path p = tempFile("persist");
    {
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
        f << "this is not a database, just bytes that a crash left behind................";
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
            EXPECT_NE(r["msg"].get<std::string>().find(aside.string()), std::string::npos);
        }
    EXPECT_EQ(errors, 1);
}

TEST(SqlitePrefs, UnopenablePathIsAnErrorNotACrash) {
    std::string err;
    auto s = openSqlitePrefs("/proc/definitely/not/here/prefs.sqlite3", err);
    EXPECT_FALSE(s);
    EXPECT_FALSE(err.empty());
}

TEST(SqlitePrefs, WritesAreTracedThroughTheFacade) {
    TestWorld w;
    Prefs::setInt("coin", 10);
    Prefs::deleteKey("coin");
    auto t = w.traced("prefs");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]["key"], "coin");
    EXPECT_EQ(t[0]["value"], 10);
    EXPECT_EQ(t[1]["op"], "delete");
}

} // namespace
} // namespace ls::test
