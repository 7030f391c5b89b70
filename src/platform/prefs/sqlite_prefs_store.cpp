#include "platform/prefs/sqlite_prefs_store.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/core/file_identity.h"
#include "platform/core/log.h"

namespace ls {
namespace fs = std::filesystem;

namespace {

// Run at each writable open; IF NOT EXISTS leaves present tables and their rows alone. The value
// column has no declared type, so SQLite keeps an integer, a real or a text just as it was bound.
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
// are recognised by their tables.
constexpr int kApplicationId = 0x4C535046;

enum class Opened { Ok, Damaged, Busy, Foreign, NotOurs, ReadOnly, Failed };

// What an SQLite result code says about the file.
Opened classify(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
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

// What the first bytes of the file say, before SQLite is let near it; `id`
// is the application id in a database's header.
enum class Header { Empty, Database, Other };
Header readHeader(const std::string& path, int& id) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[72] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    std::streamsize got = in.gcount();
    id = 0;
    if (got == 0) return Header::Empty;
    if (got < 16 || std::memcmp(head, "SQLite format 3", 16) != 0) return Header::Other;
    if (got == sizeof head)
        id = static_cast<int>(static_cast<uint32_t>(head[68]) << 24 | head[69] << 16 |
                              head[70] << 8 | head[71]);
    return Header::Database;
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
    if (rc != SQLITE_OK) rc = sqlite3_extended_errcode(db);
    sqlite3_finalize(st);
    return v;
}

// The rows of a one-column query; false (rc set) when it fails.
bool column(sqlite3* db, const std::string& sql, std::vector<std::string>& out, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const unsigned char* t = sqlite3_column_text(st, 0);
        out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) rc = sqlite3_extended_errcode(db);
    sqlite3_finalize(st);
    return ok;
}

// Whether every object in the file is one of our tables with our columns
// (none at all is a fresh store). Another program's table that happens to
// be called prefs is not ours.
enum class Schema { Empty, Ours, Other, Unreadable };
Schema schemaOf(sqlite3* db) {
    int rc = 0;
    std::vector<std::string> names;
    if (!column(db, "SELECT name FROM sqlite_master", names, rc)) return Schema::Unreadable;
    if (names.empty()) return Schema::Empty;
    const std::vector<std::string> kPrefs{"key", "type", "value"},
        kEvents{"id", "name", "game_time", "recorded_at"};
    for (const std::string& n : names) {
        if (n == "sqlite_sequence" || n == "sqlite_autoindex_prefs_1") continue;
        if (n != "prefs" && n != "analytics_events") return Schema::Other;
        std::vector<std::string> cols;
        if (!column(db, "SELECT name FROM pragma_table_info('" + n + "')", cols, rc))
            return Schema::Unreadable;
        if (cols != (n == "prefs" ? kPrefs : kEvents)) return Schema::Other;
    }
    return Schema::Ours;
}

// SQLite's check, on one line: its report may hold line breaks, a header
// of its own and a hundred problems; the first tells enough.
std::string quickCheck(sqlite3* db, int& rc) {
    std::vector<std::string> rows;
    if (!column(db, "PRAGMA quick_check", rows, rc)) return sqlite3_errmsg(db);
    if (rows.size() == 1 && rows[0] == "ok") return "ok";
    std::vector<std::string> problems;
    for (const std::string& row : rows) {
        std::istringstream lines(row);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.rfind("***", 0) != 0) problems.push_back(line);
    }
    if (problems.empty()) return "it fails its check";
    if (problems.size() == 1) return problems[0];
    return problems[0] + " and " + std::to_string(problems.size() - 1) + " more problems";
}

// Checks an opened file without writing to it: readable, consistent, ours
// (or empty). Damage is only ever reported for a file known to be ours.
Opened inspect(sqlite3* db, int headerId, std::string& why) {
    int rc = SQLITE_OK;
    std::string check = quickCheck(db, rc);
    if (rc == SQLITE_DONE || rc == SQLITE_OK) rc = SQLITE_OK;
    Opened failed = rc != SQLITE_OK ? classify(rc) : Opened::Ok;
    if (failed == Opened::Busy || failed == Opened::Failed || failed == Opened::ReadOnly) {
        why = check;
        return failed;
    }
    bool damaged = failed == Opened::Damaged || check != "ok";
    int idRc = 0;
    int id = scalar(db, "PRAGMA application_id", idRc);
    if (idRc != SQLITE_OK) id = headerId; // unreadable: as the header says
    Schema schema = schemaOf(db);
    if (id != 0 && id != kApplicationId) {
        why = "a database of another program";
        return Opened::Foreign;
    }
    // Tables of another program make a file not ours, whatever its mark says
    // (a game before this check marked such files as its own).
    bool ours = schema == Schema::Ours || (id == kApplicationId && schema != Schema::Other);
    if (!damaged && (schema == Schema::Empty || schema == Schema::Ours)) return Opened::Ok;
    if (!damaged && schema == Schema::Unreadable) {
        // The check passed: a passing failure, not damage.
        why = std::string("its tables cannot be read: ") + sqlite3_errmsg(db);
        return Opened::Failed;
    }
    if (!damaged && schema == Schema::Other) {
        why = "a database of another program";
        return Opened::Foreign;
    }
    why = damaged ? check : "its tables are not the store's";
    return ours ? Opened::Damaged : Opened::NotOurs;
}

// Takes the lowest free number, so earlier damaged files are kept: with -1 and -2 present the
// result ends in -3.
std::string asideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string p = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(p)) return p;
    }
}

// The name of another process holding a flock on `fd`'s file, as
// /proc/locks and its /proc/PID/comm tell it; "" when it cannot be told.
std::string flockHolder(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream in(line);
        std::string id, kind, mode, access, where;
        long pid = 0;
        if (!(in >> id >> kind >> mode >> access >> pid >> where) || kind != "FLOCK") continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
        if (inode != st.st_ino || major != major(st.st_dev) || minor != minor(st.st_dev)) continue;
        if (pid <= 0 || pid == ::getpid()) continue;
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        std::getline(comm, name);
        return name;
    }
    return {};
}

std::string ownName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// An advisory lock on the store's own file for the life of the game (flock
// is apart from SQLite's record locks, so a copy of the game is told from
// another program holding the database); -1 when another process keeps it
// past a short wait, with `holder` naming it when it is not a copy of the
// game. A file that cannot even be opened is left to SQLite.
int lockAgainstOtherCopies(const std::string& path, bool& busy, std::string& holder) {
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
    if (busy) {
        holder = flockHolder(fd);
        if (holder == ownName()) holder.clear();
    }
    ::close(fd);
    return -1;
}

// Runs one or more statements, stopping at the first error. The message belongs to SQLite, so it
// is copied into `why` before being freed; on success `why` keeps its old text.
bool exec(sqlite3* db, const char* sql, std::string& why) {
    char* msg = nullptr;
    bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK;
    if (!ok) why = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return ok;
}

// Whether the game may write the store: the file (if any) and its folder,
// whose journal files SQLite creates beside it.
bool canWrite(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) parent = ".";
    if (::access(parent.c_str(), W_OK) != 0) return false;
    return ::access(path.c_str(), F_OK) != 0 || ::access(path.c_str(), W_OK) == 0;
}

// A file: URI for the path (SQLite reads ?, # and % in one).
std::string uriOf(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-_.~", c)) {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Opens without the right to write. With no journal beside the file, the
// file alone is the database: it is read as it stands, so that not even
// SQLite's shared-memory file is made beside a file that may not be ours
// (or in a folder that cannot be written).
int openReadOnly(const std::string& path, sqlite3** db) {
    bool journal = fs::exists(path + "-wal") || fs::exists(path + "-journal");
    std::string uri = uriOf(path) + (journal ? "" : "?immutable=1");
    return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

} // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::open(const std::string& path,
                                                         std::string& error) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const std::string prefix = "preferences " + path;
    // A device, FIFO or folder is never ours to replace.
    if (existsButNotRegular(path)) {
        error = prefix + ": not a regular file; nothing was changed";
        return nullptr;
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<SqlitePrefsStore> s(new SqlitePrefsStore());
        s->path_ = path;
        bool busy = false;
        std::string holder;
        s->copyLock_ = lockAgainstOtherCopies(path, busy, holder);
        if (busy) {
            error = prefix +
                    (holder.empty() ? " are in use by another copy of the game"
                                    : " are locked by another program (" + holder + ")") +
                    "; nothing was changed";
            return nullptr;
        }
        // Nothing is written to a file before it is known to be ours.
        int headerId = 0;
        Header header = readHeader(path, headerId);
        if (header == Header::Other) {
            error = prefix + " is not a database of this game; nothing was changed (choose "
                             "another file with --prefs, or move this one away)";
            return nullptr;
        }
        if (header == Header::Database && headerId != 0 && headerId != kApplicationId) {
            error = prefix + " is a database of another program; nothing was changed";
            return nullptr;
        }
        bool writable = canWrite(path);
        if (header == Header::Empty && (!writable || !fs::exists(path))) {
            error = prefix + " cannot be created: the file or its folder cannot be written";
            return nullptr;
        }
        std::string why;
        Opened state = Opened::Ok;
        if (header == Header::Database) {
            int rc = openReadOnly(path, &s->db_);
            if (rc == SQLITE_OK) {
                // A lock held by another program is waited for a short while.
                sqlite3_busy_timeout(s->db_, 2000);
                state = inspect(s->db_, headerId, why);
            } else {
                state = classify(rc);
                why = s->db_ ? sqlite3_errmsg(s->db_) : "cannot open";
            }
        }
        if (state == Opened::Ok && writable) {
            if (s->db_) sqlite3_close(s->db_);
            s->db_ = nullptr;
            int rc = sqlite3_open_v2(path.c_str(), &s->db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            if (rc == SQLITE_OK) sqlite3_busy_timeout(s->db_, 2000);
            std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") +
                                kSchema +
                                "PRAGMA application_id = " + std::to_string(kApplicationId) + ";";
            if (rc != SQLITE_OK) {
                state = classify(rc);
                why = s->db_ ? sqlite3_errmsg(s->db_) : "cannot open";
            } else if (!exec(s->db_, setup.c_str(), why)) {
                state = classify(sqlite3_extended_errcode(s->db_));
            }
            // Refused at the first write after all (a read-only mount):
            // read as it stands.
            if (state == Opened::ReadOnly && header == Header::Database) {
                sqlite3_close(s->db_);
                s->db_ = nullptr;
                state = openReadOnly(path, &s->db_) == SQLITE_OK ? Opened::Ok : Opened::Failed;
                writable = false;
            }
        }
        if (state == Opened::Ok && !writable) s->readOnly_ = true;
        if (state == Opened::Ok && !s->prepare(why)) state = Opened::Failed;
        if (state == Opened::Ok) {
            if (s->readOnly_)
                Log::error(prefix + " cannot be written; playing read-only, nothing will be saved");
            return s;
        }
        s.reset(); // closes the file before anything else touches it
        switch (state) {
        case Opened::Busy:
            error = prefix + " are locked by another program; nothing was changed";
            return nullptr;
        case Opened::Foreign:
            error = prefix + " is " + why + "; nothing was changed";
            return nullptr;
        case Opened::NotOurs:
            error = prefix + " cannot be read (" + why +
                    ") and is not known to be a store of this game; nothing was changed";
            return nullptr;
        default:
            break;
        }
        if (state != Opened::Damaged || attempt == 1 || !fs::exists(path)) {
            error = prefix + " cannot be opened: " + why;
            return nullptr;
        }
        std::string aside = asideName(path);
        fs::rename(path, aside, ec);
        for (const char* suffix : {"-wal", "-shm"})
            if (!ec && fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error =
                prefix + " are damaged (" + why + ") and cannot be moved aside: " + ec.message();
            return nullptr;
        }
        Log::error(prefix + " are damaged (" + why + "); moved aside to " + aside +
                   " and starting a fresh store");
    }
    return nullptr;
}

// Stops at the first statement that fails and puts its message in `error`; the destructor
// finalizes those already made. The persistent flag tells SQLite they will be kept for long.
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
    // Statements go first: sqlite3_close refuses to close a connection that still has some. Those
    // never prepared are null, which finalize ignores.
    for (sqlite3_stmt* st : {select_, upsert_, remove_, removeAll_, event_})
        sqlite3_finalize(st);
    if (db_) sqlite3_close(db_);
    // Closed last: closing any descriptor of the file drops this process's
    // SQLite locks on it.
    if (copyLock_ >= 0) ::close(copyLock_);
}

void SqlitePrefsStore::reportFailure(const std::string& why) {
    Log::error("preferences " + path_ + ": saving failed (" + why + "); that change is lost");
}

// Uses its own statement, leaving select_ alone. When it cannot be prepared the list is empty.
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
    if (rc != SQLITE_DONE && !readFailureReported_) {
        readFailureReported_ = true;
        Log::error("preferences " + path_ + ": a read failed: " + sqlite3_errmsg(db_));
    }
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

// The length comes from SQLite's byte count, so zero bytes inside the value survive. A stored
// empty string comes back as "", not as the default.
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

bool SqlitePrefsStore::step(sqlite3_stmt* st) {
    bool ok = false;
    if (readOnly_) {
        // Said when the store opened.
    } else if (groupDepth_ > 0 && groupFailed_) {
        // The group is lost already: nothing more of it is written on its own.
    } else if (sqlite3_step(st) == SQLITE_DONE) {
        ok = true;
    } else if (groupDepth_ > 0) {
        groupFailed_ = true;
        groupFailure_ = sqlite3_errmsg(db_);
    } else {
        reportFailure(sqlite3_errmsg(db_));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
}

bool SqlitePrefsStore::write(const std::string& key, Type type, sqlite3_stmt* st) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(type));
    return step(st);
}

bool SqlitePrefsStore::setInt(const std::string& key, int value) {
    sqlite3_bind_int(upsert_, 3, value);
    return write(key, Type::Int, upsert_);
}

bool SqlitePrefsStore::setFloat(const std::string& key, float value) {
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    return write(key, Type::Float, upsert_);
}

bool SqlitePrefsStore::setString(const std::string& key, const std::string& value) {
    sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return write(key, Type::String, upsert_);
}

// True for a key of whichever type, even where a typed getter would give its default. A failed
// read counts as absent.
bool SqlitePrefsStore::hasKey(const std::string& key) {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(select_) == SQLITE_ROW;
    sqlite3_reset(select_);
    return found;
}

bool SqlitePrefsStore::deleteKey(const std::string& key) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return step(remove_);
}

bool SqlitePrefsStore::deleteAll() {
    return step(removeAll_);
}

void SqlitePrefsStore::beginGroup() {
    if (groupDepth_++ > 0 || readOnly_) return;
    groupFailed_ = false;
    std::string why;
    if (!exec(db_, "BEGIN IMMEDIATE", why)) {
        // Without the transaction each write would commit on its own.
        groupFailed_ = true;
        groupFailure_ = why;
    }
}

bool SqlitePrefsStore::endGroup() {
    if (groupDepth_ == 0) return true;
    if (--groupDepth_ > 0) return !groupFailed_;
    if (readOnly_) return false;
    std::string why;
    bool kept = !groupFailed_ && exec(db_, "COMMIT", why);
    if (!kept) {
        reportFailure(groupFailed_ ? groupFailure_ : why);
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK", why);
    }
    groupFailed_ = false;
    return kept;
}

void SqlitePrefsStore::appendEvent(const std::string& name, double gameTime) {
    sqlite3_bind_text(event_, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(event_, 2, gameTime);
    if (!readOnly_ && sqlite3_step(event_) != SQLITE_DONE && !eventFailureReported_) {
        eventFailureReported_ = true;
        Log::error("preferences " + path_ +
                   ": an analytics event was not saved: " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(event_);
}

std::unique_ptr<PrefsStore> openSqlitePrefs(const std::string& path, std::string& error) {
    return SqlitePrefsStore::open(path, error);
}

} // namespace ls
