/*
 * Keeps the one hook log, built on first use, and defines Recorder's type.
 */
#include "recorder.h"

namespace ls::test {
std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}
LS_COMPONENT_TYPE(Recorder)
} // namespace ls::test
