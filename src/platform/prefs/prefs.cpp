#include <cstdlib>

#include "platform/core/engine_context.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs_store.h"

namespace ls {

std::string defaultPrefsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = xdg && *xdg ? xdg
                                   : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") +
                                         "/.local/share";
    return base + "/laststanding/prefs.sqlite3";
}

namespace Prefs {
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
    trace().emit("prefs", {{"op", "set"}, {"key", k}, {"value", v}});
}
void setFloat(const std::string& k, float v) {
    store().setFloat(k, v);
    trace().emit("prefs", {{"op", "set"}, {"key", k}, {"value", v}});
}
void setString(const std::string& k, const std::string& v) {
    store().setString(k, v);
    trace().emit("prefs", {{"op", "set"}, {"key", k}, {"value", v}});
}
bool hasKey(const std::string& k) {
    return store().hasKey(k);
}
void deleteKey(const std::string& k) {
    store().deleteKey(k);
    trace().emit("prefs", {{"op", "delete"}, {"key", k}});
}
void deleteAll() {
    store().deleteAll();
    trace().emit("prefs", {{"op", "deleteAll"}});
}
Group::Group() {
    store().beginGroup();
}
Group::~Group() {
    store().endGroup();
}
} // namespace Prefs

} // namespace ls
