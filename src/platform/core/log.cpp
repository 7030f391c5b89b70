/*
 * Sends each message to stderr, as the quiet and verbose flags allow, and to the current context's
 * trace if there is one. info, warning and error differ only in level and prefix. Only the console
 * text is escaped.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <string>

#include "platform/core/engine_context.h"

namespace ls::Log {
namespace {
bool quiet = false;
bool verbose = false;
// `prefix` is what the console puts before the line; null: a debug line.
void write(const char* level, const char* prefix, std::string_view msg) {
    if (!quiet && (prefix || verbose))
        std::fprintf(stderr, "%s%s\n", prefix ? prefix : "", printable(msg).c_str());
    if (hasContext()) trace().emit("log", {{"level", level}, {"msg", std::string(msg)}});
}
} // namespace
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, or UTF-8 bytes from 0x80 up could be negative and count as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            // Four characters and the NUL: a newline becomes \x0a.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}
void info(std::string_view msg) {
    write("info", nullptr, msg);
}
void warning(std::string_view msg) {
    write("warning", "warning: ", msg);
}
void error(std::string_view msg) {
    write("error", "error: ", msg);
}
void setQuiet(bool q) {
    quiet = q;
}
void setVerbose(bool v) {
    verbose = v;
}
} // namespace ls::Log
