// ReviewQuota: the simulated store's limit on review prompts, as real
// stores keep one: never in the game's first run, and at most once in a
// period (the settings' reviewPeriodDays) since the last prompt shown. A
// launch over the quota completes well without showing anything, as the
// real services do. Counts live in the preference store under keys of the
// engine's own, which no progress reset writes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ls {

namespace ReviewQuota {
constexpr const char* kRunsKey = "services.runs";
constexpr const char* kLastShownKey = "services.reviewShownAt"; // Unix seconds, as text

// Counts this run (once per store; the services do it when a run starts).
void countRun();
// "" when a prompt may show now, else why not.
std::string refusal();
// Notes that a prompt was shown now.
void noteShown();
// Wall-clock seconds; replaceable for tests.
std::function<int64_t()>& clock();
// Headless runs read one fixed second instead, so their traces repeat.
void useFixedClock(bool on);
} // namespace ReviewQuota

} // namespace ls
