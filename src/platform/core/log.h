// Debug log: information and error lines, to stderr and to the trace.
#pragma once

#include <string>
#include <string_view>

namespace ls::Log {
// The text with control characters (a NUL in a name) written as \xNN, so a
// line on the terminal is neither cut short nor garbled.
std::string printable(std::string_view text);
void info(std::string_view msg);
void error(std::string_view msg);
// Silences stderr (the trace still records): for tests that expect errors.
void setQuiet(bool quiet);
} // namespace ls::Log
