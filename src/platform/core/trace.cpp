/*
 * Stamps each event with frame, game time and kind, then writes it to the open file as a flushed
 * line, keeps it in memory while recording, or both.
 */
#include "platform/core/trace.h"

#include "platform/core/engine_context.h"

namespace ls {

Trace::~Trace() {
    close();
}

bool Trace::open(const std::string& path) {
    return file_.open("trace", path);
}

void Trace::close() {
    file_.close();
}

void Trace::emit(std::string_view kind, nlohmann::json fields) {
    if (!file_.isOpen() && !recording_) return;
    nlohmann::json line = nlohmann::json::object();
    const auto& t = hasContext() ? context().time : TimeState{};
    line["f"] = t.frameCount;
    line["t"] = std::round(t.time * 1000.0) / 1000.0;
    line["k"] = std::string(kind);
    // Copied last, so a field named f, t or k replaces the stamp.
    for (auto& [k, v] : fields.items())
        line[k] = v;
    if (file_.isOpen() && !file_.failed()) {
        // Invalid UTF-8 is replaced, where strict dumping would throw.
        std::string s = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        s += '\n';
        if (file_.write(s)) file_.flush();
    }
    if (recording_) records_.push_back(std::move(line));
}

Trace& trace() {
    return context().trace;
}

} // namespace ls
