// FrameBudget: what the frames of the last second cost, for the F3 overlay
// and the trace. Frames are added one by one; each time a second of frame
// time has gathered, its summary is made and a new second starts.
#pragma once

#include <string>
#include <vector>

namespace ls {

class FrameBudget {
public:
    struct Frame {
        double seconds = 0; // from the previous frame to this one
        int drawCalls = 0;
        long long triangles = 0;
        int objects = 0; // live scene objects
    };
    struct Summary {
        int frames = 0;
        double fps = 0;
        double medianMs = 0;
        double worstMs = 0;
        int drawCalls = 0;    // of the last frame
        int drawCallsMax = 0; // the most of any frame in the second
        long long triangles = 0;    // of the last frame
        long long trianglesMax = 0; // the most of any frame in the second
        int objects = 0;
    };

    // True when this frame completed a second: summary() holds it then.
    bool add(const Frame& f);
    // The last completed second (all zero before the first).
    const Summary& summary() const { return summary_; }
    // The overlay's lines: frame rate, frame times, draw calls, triangles,
    // objects.
    static std::vector<std::string> lines(const Summary& s);

private:
    std::vector<double> times_; // this second's frame times, seconds
    double elapsed_ = 0;
    int drawCallsMax_ = 0;
    long long trianglesMax_ = 0;
    Summary summary_;
};

} // namespace ls
