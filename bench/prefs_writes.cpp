// Preference writes per second through our store (SQLite, WAL, one
// transaction per write) against the same writes on a bare SQLite connection
// (goal: our time per write at most 1.2 times the bare one's).
//   ninja -C build/release bench_prefs_writes && build/release/bench_prefs_writes
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sqlite3.h>
#include <string>

#include "bench_support.h"
#include "platform/prefs/prefs_store.h"

namespace {
namespace fs = std::filesystem;

// Deletes the database together with its WAL and shared-memory files, since SQLite could otherwise
// pick up an old log beside the new file. The tag keeps the two benchmarks on separate files.
std::string freshPath(const char* tag) {
    fs::path p = fs::temp_directory_path() / (std::string("ls_bench_prefs_") + tag + ".sqlite3");
    for (auto s : {"", "-wal", "-shm"})
        fs::remove(p.string() + s);
    return p.string();
}

void BM_OurStore(benchmark::State& state) {
    std::string err;
    auto store = ls::openSqlitePrefs(freshPath("ours"), err);
    // After SkipWithError the loop below runs zero times, so a null store is not dereferenced.
    if (!store) state.SkipWithError(err.c_str());
    int i = 0;
    for (auto _ : state) {
        std::string key = "skin" + std::to_string(i++ % 9); // as the bare loop below
        store->setInt(key, i);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OurStore)->Unit(benchmark::kMicrosecond);

void BM_BareSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(freshPath("bare").c_str(), &db);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO prefs(key, type, value) VALUES(?1, 0, ?2) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        -1, &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        // Nine keys, skin0 to skin8, take turns: the first nine writes insert, later ones update.
        // The tenth writes 10 to skin0.
        std::string key = "skin" + std::to_string(i++ % 9);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, i);
        // With no open transaction, each step commits by itself. The reset after it is needed
        // before the next bind.
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithGoal(argc, argv, "our time per write at most 1.2 times bare SQLite's");
}
