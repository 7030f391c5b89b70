// Debug log: information and error lines, to stderr and to the trace.
#pragma once

#include <string_view>

namespace ls::Log {
void info(std::string_view msg);
void error(std::string_view msg);
// Silences stderr (the trace still records): for tests that expect errors.
void setQuiet(bool quiet);
} // namespace ls::Log
