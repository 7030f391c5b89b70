// Preference store: a persistent map from a case-sensitive key to an int, a
// float or a string. Absent keys read as the caller's default (0, 0.0, "").
// A key holds one type: reading it as another type gives the default.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ls {

// One stored value, as a recording writes it down.
struct PrefsEntry {
    enum class Kind { Int, Float, String };
    std::string key;
    Kind kind = Kind::Int;
    int i = 0;
    float f = 0;
    std::string s;
};

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual int getInt(const std::string& key, int def = 0) = 0;
    virtual float getFloat(const std::string& key, float def = 0) = 0;
    virtual std::string getString(const std::string& key, const std::string& def = "") = 0;
    // Writes return false when nothing was kept (a full disk, a read-only
    // store). Each failed action is logged once by the store.
    virtual bool setInt(const std::string& key, int value) = 0;
    virtual bool setFloat(const std::string& key, float value) = 0;
    virtual bool setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    virtual bool deleteKey(const std::string& key) = 0;
    virtual bool deleteAll() = 0;
    // The writes between begin and end commit together or not at all (a
    // purchase, the first run's keys). Groups nest; the outermost commits,
    // and its end says whether the group's writes were kept.
    virtual void beginGroup() {}
    virtual bool endGroup() { return true; }
    // Every stored value, by key.
    virtual std::vector<PrefsEntry> entries() = 0;
    // False when the store is open read-only (writes are then dropped).
    virtual bool writable() const { return true; }
};

// The in-memory store for tests.
std::unique_ptr<PrefsStore> makeMemoryPrefs();
// The SQLite store at `path` (WAL, one transaction per write or group). The
// file is read before anything is written to it: a damaged store of ours
// (failing its check) is moved aside to PATH.damaged-N, one error line is
// logged and a fresh store starts. Null with `error` set, touching nothing,
// when the path is not a regular file, another copy of the game or another
// program holds it, or it is not a store of ours (not a database, another
// program's database). A store whose file or folder cannot be written
// opens read-only, saying so once.
std::unique_ptr<PrefsStore> openSqlitePrefs(const std::string& path, std::string& error);
// $XDG_DATA_HOME/laststanding/prefs.sqlite3, or ~/.local/share/... .
std::string defaultPrefsPath();

// Static access through the running engine, with each write traced; a
// write that was not kept is traced with "failed": true.
namespace Prefs {
int getInt(const std::string& key, int def = 0);
float getFloat(const std::string& key, float def = 0);
std::string getString(const std::string& key, const std::string& def = "");
void setInt(const std::string& key, int value);
void setFloat(const std::string& key, float value);
void setString(const std::string& key, const std::string& value);
bool hasKey(const std::string& key);
// Adds to a stored int, held to the int range; returns what was written.
int addInt(const std::string& key, int delta);
void deleteKey(const std::string& key);
void deleteAll();
PrefsStore& store();
// Scoped group: the writes made while it lives commit together.
class Group {
public:
    Group();
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    // Ends the group now; true when its writes were kept (an inner group
    // answers for the outermost only when that one ends).
    bool end();

private:
    bool ended_ = false;
    bool kept_ = true;
};
} // namespace Prefs

} // namespace ls
