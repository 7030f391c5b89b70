// Script input: one command a line, run in order, feeding the input state.
//   wait S | until active PATH [TIMEOUT] | click PATH | tap PATH |
//   pointer down|move|up X Y | joystick H V | key down|up NAME |
//   text PATH STRING | screenshot FILE | drawn PATH | focus lost|gained |
//   quit [CODE] | objects (the count of live objects, to the trace)
// and, as --record writes them: seed N and pref int|float|string KEY VALUE
//   (first: the run's seed and the store it began with) |
//   frame DT (starts a frame of DT seconds; what follows, up to the next
//   frame line, happens in that frame) | screen W H | typed STRING
// Waits and timeouts count frames at the frame time, so they run on while
// the game is paused.
// A quoted word ("/Canvas/Start menu") keeps its blanks; in it \" \\ \n
// and \r are a quote, a backslash and line breaks. Numbers must be finite
// (a stored float may be anything), a screen at most 16384 pixels a side.
// Lines starting with '#' and blank lines are skipped. An `until` that times
// out ends the program with status 3; a bad line or path with status 4.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/module.h"
#include "platform/prefs/prefs_store.h"

namespace ls {

class ScriptSource : public Module {
public:
    static constexpr int kTimeoutExit = 3;
    static constexpr int kBadScriptExit = 4;

    // False (and `error`) when the file cannot be read or a line is malformed.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, std::string& error);
    void run(FramePhase phase) override;
    unsigned phases() const override { return phaseBit(FramePhase::Input); }
    bool finished() const { return next_ >= lines_.size() && !releasePending_; }
    // The seed the script asks for, if any.
    const std::optional<uint64_t>& seed() const { return seed_; }
    // The stored values the recorded run began with.
    const std::vector<PrefsEntry>& prefs() const { return prefs_; }
    // The time step of the coming frame when the script gives one.
    std::optional<float> nextFrameTime() const;
    // A word as the script reads it back: quoted when it holds a blank.
    static std::string quoteWord(const std::string& word);
    // How a recording's first line begins; the options to replay it follow.
    static constexpr const char* kReplayLine = "# recorded input; replay: laststanding";
    // The options (name, value) a recording's first line gives, such as
    // {"--scene", "3"}; none when the file is not a recording.
    static std::vector<std::pair<std::string, std::string>>
    recordedOptions(const std::string& path);

    // Set by the app: writes a screenshot; false when it cannot.
    std::function<bool(const std::string&)> screenshot;
    // Set by the app: asks for what the UI draws over a path, to the trace.
    std::function<void(const std::string&)> drawn;

private:
    struct Line {
        int number;
        std::vector<std::string> words;
        std::string rest; // text after the path, for `text`
    };
    void step();
    bool pressAt(const Line& l, const std::string& path);
    void fail(const Line& l, const std::string& what, int code);

    std::vector<Line> lines_;
    size_t next_ = 0;
    double waitUntil_ = -1;
    double untilDeadline_ = -1;
    bool releasePending_ = false;
    Vec2 releaseAt_{0, 0};
    std::string pendingText_;
    bool textPending_ = false;
    std::optional<uint64_t> seed_;
    std::vector<PrefsEntry> prefs_;
};

} // namespace ls
