#include "platform/services/review_quota.h"

#include <algorithm>
#include <chrono>

#include "platform/core/engine_context.h"
#include "platform/core/math.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/service_hub.h"

namespace ls::ReviewQuota {

namespace review_quota_clock {
// Headless runs are repeatable: their "now" is one fixed second, so a trace
// that stores the prompt's time is the same in every run.
bool fixed = false;
constexpr int64_t kHeadlessNow = 1798070400; // 2026-12-24 00:00 UTC
} // namespace review_quota_clock

void useFixedClock(bool on) {
    review_quota_clock::fixed = on;
}

std::function<int64_t()>& clock() {
    static std::function<int64_t()> c = [] {
        if (review_quota_clock::fixed) return review_quota_clock::kHeadlessNow;
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
    return c;
}

void countRun() {
    if (!hasContext() || !context().prefs) return;
    // Traced like every write, so a replay and the kill harness see the
    // store as it really is.
    Prefs::setInt(kRunsKey, clampToInt(std::max(0, Prefs::getInt(kRunsKey)) + 1LL));
}

std::string refusal() {
    if (!hasContext() || !context().prefs) return {};
    if (Prefs::getInt(kRunsKey) <= 1) return "first run";
    std::string last = Prefs::getString(kLastShownKey);
    if (last.empty()) return {};
    int64_t shownAt = 0;
    try {
        shownAt = std::stoll(last);
    } catch (...) {
        return {}; // unreadable: as if never shown
    }
    if (shownAt < 0) return {}; // before any prompt could be: damaged, as if never shown
    double period = static_cast<double>(Services::settings().reviewPeriodDays) * 86400.0;
    int64_t now = clock()();
    // A clock set back before the last prompt counts as within the period.
    if (now >= shownAt && static_cast<double>(now - shownAt) >= period) return {};
    return "shown within the last " + std::to_string(Services::settings().reviewPeriodDays) +
           " days";
}

void noteShown() {
    if (!hasContext() || !context().prefs) return;
    Prefs::setString(kLastShownKey, std::to_string(clock()()));
}

} // namespace ls::ReviewQuota
