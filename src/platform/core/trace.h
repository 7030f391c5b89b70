// Trace: one JSON object per line, each with frame "f", game time "t" and kind
// "k" (log, analytics, scene, sound, prefs, ads, active, quit), written to the
// --trace file and kept in memory for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/output_file.h"

namespace ls {

class Trace {
public:
    ~Trace();
    bool open(const std::string& path);
    void close();
    // A write to the trace file failed (reported once when it did).
    bool failed() const { return file_.failed(); }
    void emit(std::string_view kind, nlohmann::json fields);
    // Kept in memory when recording is on (tests).
    void setRecording(bool on) { recording_ = on; }
    const std::vector<nlohmann::json>& records() const { return records_; }
    void clearRecords() { records_.clear(); }

private:
    OutputFile file_;
    bool recording_ = false;
    std::vector<nlohmann::json> records_;
};

// The running engine's trace.
Trace& trace();

} // namespace ls
