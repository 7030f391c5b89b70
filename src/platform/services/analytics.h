// Analytics: named custom events without parameters. Each goes to the trace
// (kind "analytics") and to the analytics_events table beside the
// preferences; with an in-memory preference store it is kept in memory.
#pragma once

#include <string>
#include <vector>

namespace ls {

class AnalyticsService {
public:
    void customEvent(const std::string& name);
    // Events of this run kept in memory (in-memory preference store only).
    const std::vector<std::string>& memoryEvents() const { return memory_; }

private:
    std::vector<std::string> memory_;
};

namespace Analytics {
// Sends one custom event to the running hub.
void customEvent(const std::string& name);
} // namespace Analytics

} // namespace ls
