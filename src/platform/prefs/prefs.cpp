/*
 * Passes preference calls to the store that the engine context points to, and emits a trace line
 * after a write. While a Group is alive, lines for its store collect in one shared Pending record
 * and go out when the outermost Group ends. The context needs a store before a call is made, since
 * store() dereferences the pointer directly.
 */
#include <cstdlib>

#include "platform/core/engine_context.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"

namespace ls {

std::string defaultPrefsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset. Without HOME too, the path is relative to the
    // working directory: ./.local/share/laststanding/prefs.sqlite3.
    std::string base = xdg && *xdg ? xdg
                                   : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") +
                                         "/.local/share";
    return base + "/laststanding/prefs.sqlite3";
}

namespace Prefs {
namespace prefs_trace {
// A write inside a group is traced when the group commits, so every prefs
// line of a trace is a write that a kill can no longer undo.
struct Pending {
    // The store the outermost group began on. If the context points to another store by the time
    // of a write, that write is outside the group and is traced at once.
    PrefsStore* store = nullptr;
    int depth = 0;
    std::vector<nlohmann::json> lines;
};
Pending& pending() {
    static Pending p;
    return p;
}
void emit(nlohmann::json fields) {
    Pending& p = pending();
    if (p.depth > 0 && p.store == context().prefs)
        p.lines.push_back(std::move(fields));
    else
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
    store().setInt(k, v);
    emit({{"op", "set"}, {"key", k}, {"value", v}});
}
void setFloat(const std::string& k, float v) {
    store().setFloat(k, v);
    emit({{"op", "set"}, {"key", k}, {"value", v}});
}
void setString(const std::string& k, const std::string& v) {
    store().setString(k, v);
    emit({{"op", "set"}, {"key", k}, {"value", v}});
}
bool hasKey(const std::string& k) {
    return store().hasKey(k);
}
void deleteKey(const std::string& k) {
    store().deleteKey(k);
    emit({{"op", "delete"}, {"key", k}});
}
void deleteAll() {
    store().deleteAll();
    emit({{"op", "deleteAll"}});
}
Group::Group() {
    auto& p = prefs_trace::pending();
    if (p.depth == 0) p.store = context().prefs;
    ++p.depth;
    store().beginGroup();
}
Group::~Group() {
    store().endGroup();
    auto& p = prefs_trace::pending();
    if (--p.depth > 0) return;
    // Moved out and then cleared, because a moved-from vector has no promised content and the next
    // group must start with no lines.
    auto lines = std::move(p.lines);
    p.lines.clear();
    for (auto& l : lines)
        trace().emit("prefs", l);
}
} // namespace Prefs

} // namespace ls
