// The SQLite preference store: WAL journal, each write its own transaction,
// parameterised statements only.
#pragma once

#include <string>

#include "platform/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ls {

class SqlitePrefsStore final : public PrefsStore {
public:
    ~SqlitePrefsStore() override;
    // Opens or creates; on a damaged file, moves it aside and starts fresh.
    static std::unique_ptr<SqlitePrefsStore> open(const std::string& path, std::string& error);

    int getInt(const std::string& key, int def) override;
    float getFloat(const std::string& key, float def) override;
    std::string getString(const std::string& key, const std::string& def) override;
    bool setInt(const std::string& key, int value) override;
    bool setFloat(const std::string& key, float value) override;
    bool setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override;
    bool deleteKey(const std::string& key) override;
    bool deleteAll() override;
    void beginGroup() override;
    bool endGroup() override;
    bool writable() const override { return !readOnly_; }
    std::vector<PrefsEntry> entries() override;

    // The same database holds the analytics event log.
    void appendEvent(const std::string& name, double gameTime);
    sqlite3* database() const { return db_; }
    const std::string& path() const { return path_; }

private:
    SqlitePrefsStore() = default;
    bool prepare(std::string& error);
    enum class Type { Int = 0, Float = 1, String = 2 };
    // Binds key (and the type check) and steps the read statement; true when
    // the key holds a value of `type`.
    bool readRow(const std::string& key, Type type);
    bool write(const std::string& key, Type type, sqlite3_stmt* bound);
    // Steps a bound write statement; a failure inside a group spoils the
    // whole group (SQLite may have rolled it back already).
    bool step(sqlite3_stmt* bound);
    // One error line for one failed action.
    void reportFailure(const std::string& why);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    sqlite3_stmt* event_ = nullptr;
    std::string path_;
    // Reads and analytics events say once per run that they fail.
    bool readFailureReported_ = false;
    bool eventFailureReported_ = false;
    bool readOnly_ = false;
    int groupDepth_ = 0;
    bool groupFailed_ = false;
    std::string groupFailure_;
    // Held while the store is open, so a second copy of the game on the same
    // file waits, then refuses instead of interleaving its writes.
    int copyLock_ = -1;
};

} // namespace ls
