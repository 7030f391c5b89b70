#include "platform/prefs/sqlite_prefs_store.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "platform/core/file_identity.h"
#include "platform/core/log.h"

namespace ls {
namespace fs = std::filesystem;

namespace {

const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs ("
                      " key TEXT PRIMARY KEY NOT NULL,"
                      " type INTEGER NOT NULL,"
                      " value);"
                      "CREATE TABLE IF NOT EXISTS analytics_events ("
                      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                      " name TEXT NOT NULL,"
                      " game_time REAL NOT NULL,"
                      " recorded_at TEXT NOT NULL DEFAULT (datetime('now')));";

// Our stores say so in their header ('LSPF'); stores from before the mark
// are recognised by their prefs table.
constexpr int kApplicationId = 0x4C535046;

enum class Opened { Ok, Damaged, Busy, Foreign, ReadOnly, Failed };

// What an SQLite result code says about the file.
Opened classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Opened::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Opened::Busy;
    case SQLITE_READONLY:
        return Opened::ReadOnly;
    default:
        return Opened::Failed;
    }
}

int scalar(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int v = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            v = sqlite3_column_int(st, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return v;
}

// Checks an opened file: readable, consistent, and ours (or empty).
Opened inspect(sqlite3* db, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return classify(sqlite3_extended_errcode(db));
    }
    rc = sqlite3_step(st);
    std::string result = rc == SQLITE_ROW && sqlite3_column_text(st, 0)
                             ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                             : std::string(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) {
        why = result;
        return classify(sqlite3_extended_errcode(db));
    }
    if (result != "ok") {
        why = result;
        return Opened::Damaged;
    }
    int id = scalar(db, "PRAGMA application_id", rc);
    if (rc != SQLITE_OK) return classify(rc);
    int tables = scalar(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", rc);
    int ours = scalar(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", rc);
    if (rc != SQLITE_OK) return classify(rc);
    if (id == kApplicationId || (id == 0 && (tables == 0 || ours == 1))) return Opened::Ok;
    why = "a database of another program";
    return Opened::Foreign;
}

std::string asideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string p = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(p)) return p;
    }
}

// An advisory lock on the store's own file for the life of the game (flock
// is apart from SQLite's record locks); -1 when another copy keeps it past
// a short wait. A file that cannot even be opened is left to SQLite to report.
int lockAgainstOtherCopies(const std::string& path, bool& busy) {
    busy = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    for (int tries = 0; tries < 40; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        busy = errno == EWOULDBLOCK;
        if (!busy) break; // no locks on this file system: play unguarded
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::close(fd);
    return -1;
}

bool exec(sqlite3* db, const char* sql, std::string& why) {
    char* msg = nullptr;
    bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK;
    if (!ok) why = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return ok;
}

} // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::open(const std::string& path,
                                                         std::string& error) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // A device, FIFO or folder is never ours to replace.
    if (existsButNotRegular(path)) {
        error = "preferences " + path + ": not a regular file; nothing was changed";
        return nullptr;
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<SqlitePrefsStore> s(new SqlitePrefsStore());
        s->path_ = path;
        std::string why;
        Opened state = Opened::Ok;
        bool busy = false;
        s->copyLock_ = lockAgainstOtherCopies(path, busy);
        if (busy) {
            error = "preferences " + path +
                    " are in use by another copy of the game; nothing was changed";
            return nullptr;
        }
        for (bool readOnly : {false, true}) {
            if (s->db_) sqlite3_close(s->db_);
            s->db_ = nullptr;
            int flags =
                readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            int rc = sqlite3_open_v2(path.c_str(), &s->db_, flags, nullptr);
            state = rc == SQLITE_OK ? Opened::Ok : classify(rc);
            if (rc != SQLITE_OK) why = s->db_ ? sqlite3_errmsg(s->db_) : "cannot open";
            if (state == Opened::Ok) {
                // A lock held by another copy is waited for a short while.
                sqlite3_busy_timeout(s->db_, 2000);
                state = inspect(s->db_, why);
            }
            if (state == Opened::Ok && !readOnly &&
                !exec(s->db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", why))
                state = classify(sqlite3_extended_errcode(s->db_));
            if (state == Opened::Ok && !readOnly) {
                std::string schema = std::string(kSchema) +
                                     "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                     ";";
                if (!exec(s->db_, schema.c_str(), why))
                    state = classify(sqlite3_extended_errcode(s->db_));
            }
            if (state == Opened::Ok && readOnly) s->readOnly_ = true;
            // Only a store that cannot be written is retried read-only.
            if (state != Opened::ReadOnly) break;
        }
        if (state == Opened::Ok && !s->prepare(why)) state = Opened::Failed;
        if (state == Opened::Ok) {
            if (s->readOnly_)
                Log::error("preferences " + path +
                           " cannot be written; playing read-only, nothing will be saved");
            return s;
        }
        s.reset(); // closes the file before anything else touches it
        if (state == Opened::Busy) {
            error = "preferences " + path +
                    " are in use by another copy of the game; nothing was changed";
            return nullptr;
        }
        if (state == Opened::Foreign) {
            error = "preferences " + path + " is " + why + "; nothing was changed";
            return nullptr;
        }
        if (state != Opened::Damaged || attempt == 1 || !fs::exists(path)) {
            error = "preferences " + path + " cannot be opened: " + why;
            return nullptr;
        }
        std::string aside = asideName(path);
        fs::rename(path, aside, ec);
        for (const char* suffix : {"-wal", "-shm"})
            if (fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = "preferences " + path + " are damaged (" + why +
                    ") and cannot be moved aside: " + ec.message();
            return nullptr;
        }
        Log::error("preferences " + path + " are damaged (" + why + "); moved aside to " + aside +
                   " and starting a fresh store");
    }
    return nullptr;
}

bool SqlitePrefsStore::prepare(std::string& error) {
    auto prep = [&](const char* sql, sqlite3_stmt** st) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK)
            return true;
        error = sqlite3_errmsg(db_);
        return false;
    };
    return prep("SELECT type, value FROM prefs WHERE key = ?1", &select_) &&
           prep("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                &upsert_) &&
           prep("DELETE FROM prefs WHERE key = ?1", &remove_) &&
           prep("DELETE FROM prefs", &removeAll_) &&
           prep("INSERT INTO analytics_events(name, game_time) VALUES(?1, ?2)", &event_);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    for (sqlite3_stmt* st : {select_, upsert_, remove_, removeAll_, event_})
        sqlite3_finalize(st);
    if (db_) sqlite3_close(db_);
    // Closed last: closing any descriptor of the file drops this process's
    // SQLite locks on it.
    if (copyLock_ >= 0) ::close(copyLock_);
}

void SqlitePrefsStore::reportFailure(const char* what) {
    // One line per run: a full disk would otherwise flood the log.
    if (failureReported_) return;
    failureReported_ = true;
    Log::error(std::string("preferences ") + path_ + ": " + what +
               " failed: " + sqlite3_errmsg(db_));
}

std::vector<PrefsEntry> SqlitePrefsStore::entries() {
    std::vector<PrefsEntry> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &st,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(st, col);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        PrefsEntry e;
        e.key = text(0);
        int type = sqlite3_column_int(st, 1);
        if (type < 0 || type > 2) continue; // no reader takes it either
        switch (static_cast<Type>(type)) {
        case Type::Int:
            e.i = sqlite3_column_int(st, 2);
            break;
        case Type::Float:
            e.kind = PrefsEntry::Kind::Float;
            e.f = static_cast<float>(sqlite3_column_double(st, 2));
            break;
        case Type::String:
            e.kind = PrefsEntry::Kind::String;
            e.s = text(2);
            break;
        }
        out.push_back(std::move(e));
    }
    sqlite3_finalize(st);
    return out;
}

bool SqlitePrefsStore::readRow(const std::string& key, Type type) {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return sqlite3_column_int(select_, 0) == static_cast<int>(type);
    if (rc != SQLITE_DONE) reportFailure("a read");
    return false;
}

int SqlitePrefsStore::getInt(const std::string& key, int def) {
    int v = readRow(key, Type::Int) ? sqlite3_column_int(select_, 1) : def;
    sqlite3_reset(select_);
    return v;
}

float SqlitePrefsStore::getFloat(const std::string& key, float def) {
    float v =
        readRow(key, Type::Float) ? static_cast<float>(sqlite3_column_double(select_, 1)) : def;
    sqlite3_reset(select_);
    return v;
}

std::string SqlitePrefsStore::getString(const std::string& key, const std::string& def) {
    std::string v = def;
    if (readRow(key, Type::String)) {
        const unsigned char* t = sqlite3_column_text(select_, 1);
        v = t ? std::string(reinterpret_cast<const char*>(t),
                            static_cast<size_t>(sqlite3_column_bytes(select_, 1)))
              : std::string();
    }
    sqlite3_reset(select_);
    return v;
}

void SqlitePrefsStore::write(const std::string& key, Type type, sqlite3_stmt* st) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(type));
    if (sqlite3_step(st) != SQLITE_DONE) reportFailure("a write");
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

void SqlitePrefsStore::setInt(const std::string& key, int value) {
    sqlite3_bind_int(upsert_, 3, value);
    write(key, Type::Int, upsert_);
}

void SqlitePrefsStore::setFloat(const std::string& key, float value) {
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    write(key, Type::Float, upsert_);
}

void SqlitePrefsStore::setString(const std::string& key, const std::string& value) {
    sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    write(key, Type::String, upsert_);
}

bool SqlitePrefsStore::hasKey(const std::string& key) {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(select_) == SQLITE_ROW;
    sqlite3_reset(select_);
    return found;
}

void SqlitePrefsStore::deleteKey(const std::string& key) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE) reportFailure("a delete");
    sqlite3_reset(remove_);
}

void SqlitePrefsStore::deleteAll() {
    if (sqlite3_step(removeAll_) != SQLITE_DONE) reportFailure("a delete");
    sqlite3_reset(removeAll_);
}

void SqlitePrefsStore::beginGroup() {
    if (groupDepth_++ > 0 || readOnly_) return;
    std::string why;
    if (!exec(db_, "BEGIN IMMEDIATE", why)) reportFailure("a group");
}

void SqlitePrefsStore::endGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0 || readOnly_) return;
    std::string why;
    if (!exec(db_, "COMMIT", why)) {
        reportFailure("a group's commit");
        exec(db_, "ROLLBACK", why);
    }
}

void SqlitePrefsStore::appendEvent(const std::string& name, double gameTime) {
    sqlite3_bind_text(event_, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(event_, 2, gameTime);
    if (sqlite3_step(event_) != SQLITE_DONE) reportFailure("an event write");
    sqlite3_reset(event_);
}

std::unique_ptr<PrefsStore> openSqlitePrefs(const std::string& path, std::string& error) {
    return SqlitePrefsStore::open(path, error);
}

} // namespace ls
