// Debug log: debug, warning and error lines, to stderr and to the trace. The
// trace keeps every line; the console shows debug lines only when verbose.
#pragma once

#include <string>
#include <string_view>

namespace ls::Log {
// The text with control characters (a NUL in a name) written as \xNN, so a
// line on the terminal is neither cut short nor garbled.
std::string printable(std::string_view text);
// A debug line: the trace, and the console with --verbose.
void info(std::string_view msg);
// Something the player should know that does not stop the run.
void warning(std::string_view msg);
void error(std::string_view msg);
// Silences stderr (the trace still records): for tests that expect errors.
void setQuiet(bool quiet);
// Debug lines to the console as well (--verbose).
void setVerbose(bool verbose);
} // namespace ls::Log
