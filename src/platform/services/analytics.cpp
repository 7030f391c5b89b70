/*
 * Records a named event in the trace, then either in the SQLite preference store, when that is the
 * one in use, or in a list in memory.
 */
#include "platform/services/analytics.h"

#include "platform/core/engine_context.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "platform/services/service_hub.h"

namespace ls {

void AnalyticsService::customEvent(const std::string& name) {
    if (!hasContext()) return;
    trace().emit("analytics", {{"name", name}});
    // dynamic_cast turns a null pointer into null, so a context without a preference store also
    // falls through to memory.
    if (auto* db = dynamic_cast<SqlitePrefsStore*>(context().prefs))
        db->appendEvent(name, context().time.time);
    else
        memory_.push_back(name);
}

namespace Analytics {
void customEvent(const std::string& name) {
    Services::hub().analytics.customEvent(name);
}
} // namespace Analytics

} // namespace ls
