/*
 * Writes each event as one line of JSON to a file, to records_, or to both, stamped with the
 * frame, game time and kind.
 */
#include "platform/core/trace.h"

#include "platform/core/engine_context.h"

namespace ls {

Trace::~Trace() {
    close();
}

bool Trace::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::emit(std::string_view kind, nlohmann::json fields) {
    if (!file_ && !recording_) return;
    nlohmann::json line = nlohmann::json::object();
    // Without a context the frame and time stamps are zero.
    const auto& t = hasContext() ? context().time : TimeState{};
    line["f"] = t.frameCount;
    line["t"] = std::round(t.time * 1000.0) / 1000.0;
    line["k"] = std::string(kind);
    // A field named f, t or k replaces the stamp.
    for (auto& [k, v] : fields.items())
        line[k] = v;
    if (file_) {
        // Invalid UTF-8 is replaced here, where dump would otherwise throw.
        std::string s = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fputs(s.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (recording_) records_.push_back(std::move(line));
}

Trace& trace() {
    return context().trace;
}

} // namespace ls
