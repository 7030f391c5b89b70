/*
 * Forwards static calls to the running engine's store and traces each write with its outcome.
 * While a group is open on that store, its lines wait in one shared Pending record; when the
 * outermost group ends they go out in order, all marked failed if the commit was not kept. An
 * engine context with a store must exist first, as store() dereferences the pointer unchecked.
 */
#include <cstdlib>

#include "platform/core/engine_context.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"

namespace ls {

std::string defaultPrefsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset; without HOME too, the base is ./.local/share.
    std::string base = xdg && *xdg ? xdg
                                   : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") +
                                         "/.local/share";
    return base + "/laststanding/prefs.sqlite3";
}

namespace Prefs {
namespace prefs_trace {
// A write inside a group is traced when the group ends, so every prefs
// line of a trace is a write that a kill can no longer undo, and one the
// store failed to keep says so.
struct Pending {
    PrefsStore* store = nullptr;
    int depth = 0;
    std::vector<nlohmann::json> lines;
};
Pending& pending() {
    static Pending p;
    return p;
}
void emit(nlohmann::json fields, bool kept) {
    Pending& p = pending();
    // Comparing the store as well lets writes to one swapped in during a group be traced at once.
    // For a held line, kept is ignored: the group's end decides.
    if (p.depth > 0 && p.store == context().prefs) {
        p.lines.push_back(std::move(fields));
        return;
    }
    if (!kept) fields["failed"] = true;
    trace().emit("prefs", fields);
}
} // namespace prefs_trace
using prefs_trace::emit;

PrefsStore& store() {
    return *context().prefs;
}
int getInt(const std::string& k, int def) {
    return store().getInt(k, def);
}
float getFloat(const std::string& k, float def) {
    return store().getFloat(k, def);
}
std::string getString(const std::string& k, const std::string& def) {
    return store().getString(k, def);
}
void setInt(const std::string& k, int v) {
    // The write runs as an argument, so it is over before emit starts.
    emit({{"op", "set"}, {"key", k}, {"value", v}}, store().setInt(k, v));
}
void setFloat(const std::string& k, float v) {
    emit({{"op", "set"}, {"key", k}, {"value", v}}, store().setFloat(k, v));
}
void setString(const std::string& k, const std::string& v) {
    emit({{"op", "set"}, {"key", k}, {"value", v}}, store().setString(k, v));
}
int addInt(const std::string& k, int delta) {
    // Added as long long, so INT_MAX + 1 is clamped to INT_MAX instead of overflowing. An absent
    // or non-int key counts as 0.
    int v = clampToInt(static_cast<long long>(getInt(k)) + delta);
    setInt(k, v);
    return v;
}
bool hasKey(const std::string& k) {
    return store().hasKey(k);
}
void deleteKey(const std::string& k) {
    emit({{"op", "delete"}, {"key", k}}, store().deleteKey(k));
}
void deleteAll() {
    emit({{"op", "deleteAll"}}, store().deleteAll());
}
Group::Group() {
    auto& p = prefs_trace::pending();
    if (p.depth == 0) p.store = context().prefs;
    ++p.depth;
    store().beginGroup();
}
bool Group::end() {
    // The destructor calls end() again after an explicit call; the depth must drop only once.
    if (ended_) return kept_;
    ended_ = true;
    kept_ = store().endGroup();
    auto& p = prefs_trace::pending();
    if (--p.depth > 0) return kept_;
    // Emptied before emitting, so the next group starts with no old lines.
    auto lines = std::move(p.lines);
    p.lines.clear();
    for (auto& l : lines) {
        if (!kept_) l["failed"] = true;
        trace().emit("prefs", l);
    }
    return kept_;
}
// Leaving the scope early, even by an exception, ends the group as usual and does not discard its
// writes.
Group::~Group() {
    end();
}
} // namespace Prefs

} // namespace ls
