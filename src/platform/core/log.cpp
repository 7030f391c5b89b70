#include "platform/core/log.h"

#include <cstdio>
#include <string>

#include "platform/core/engine_context.h"

namespace ls::Log {
namespace {
bool quiet = false;
void write(const char* level, std::string_view msg) {
    if (!quiet)
        std::fprintf(stderr, "%s%.*s\n", level[0] == 'e' ? "error: " : "",
                     static_cast<int>(msg.size()), msg.data());
    if (hasContext()) trace().emit("log", {{"level", level}, {"msg", std::string(msg)}});
}
} // namespace
void info(std::string_view msg) {
    write("info", msg);
}
void error(std::string_view msg) {
    write("error", msg);
}
void setQuiet(bool q) {
    quiet = q;
}
} // namespace ls::Log
