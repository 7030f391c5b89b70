/*
 * Collects frame times until they total at least a second, then stores a summary, starts a new
 * window and returns true; lines turns such a summary into four lines of text.
 */
#include "platform/render/frame_budget.h"

#include <algorithm>
#include <cstdio>

namespace ls {

bool FrameBudget::add(const Frame& f) {
    times_.push_back(std::max(0.0, f.seconds));
    elapsed_ += times_.back();
    drawCallsMax_ = std::max(drawCallsMax_, f.drawCalls);
    trianglesMax_ = std::max(trianglesMax_, f.triangles);
    if (elapsed_ < 1.0) return false;
    Summary s;
    s.frames = static_cast<int>(times_.size());
    s.fps = s.frames / elapsed_;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    // An even count averages the middle two: frames of 0.1, 0.5, 0.2 and 0.3 s give a median of
    // 250 ms, a worst of 500 ms and about 3.6 fps.
    double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    s.medianMs = median * 1000;
    s.worstMs = sorted.back() * 1000;
    // The plain counts are those of the frame that closed the window; the Max ones cover the whole
    // window.
    s.drawCalls = f.drawCalls;
    s.drawCallsMax = drawCallsMax_;
    s.triangles = f.triangles;
    s.trianglesMax = trianglesMax_;
    s.objects = f.objects;
    summary_ = s;
    times_.clear();
    elapsed_ = 0;
    drawCallsMax_ = 0;
    trianglesMax_ = 0;
    return true;
}

std::vector<std::string> FrameBudget::lines(const Summary& s) {
    char buf[4][96];
    std::snprintf(buf[0], sizeof buf[0], "%.0f fps", s.fps);
    std::snprintf(buf[1], sizeof buf[1], "frame %.1f ms, worst %.1f ms", s.medianMs, s.worstMs);
    std::snprintf(buf[2], sizeof buf[2], "%d draw calls (most %d)", s.drawCalls, s.drawCallsMax);
    std::snprintf(buf[3], sizeof buf[3], "%lld triangles, %d objects", s.triangles, s.objects);
    return {buf[0], buf[1], buf[2], buf[3]};
}

} // namespace ls
