#include "platform/input/input_recorder.h"

#include "platform/core/engine_context.h"
#include "platform/core/time.h"
#include "platform/input/script_source.h"

namespace ls {
namespace input_recorder {

// Nine significant digits give back the same float when read.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string at(Vec2 p) {
    return num(p.x) + " " + num(p.y);
}

} // namespace input_recorder

InputRecorder::~InputRecorder() {
    close(-1);
}

bool InputRecorder::open(const std::string& path, uint64_t seed, const std::string& replayArgs,
                         const std::vector<PrefsEntry>& start, std::string& error) {
    if (!out_.open("recording", path)) {
        error = "--record " + path + ": cannot be written";
        return false;
    }
    line(std::string(ScriptSource::kReplayLine) + " --headless --prefs :memory:" + replayArgs +
         " --script " + ScriptSource::quoteWord(path));
    line("seed " + std::to_string(seed));
    for (const PrefsEntry& e : start) {
        // Quotes and line breaks in a key or value go escaped in quotes.
        std::string key = ScriptSource::quoteWord(e.key);
        if (e.kind == PrefsEntry::Kind::Int) line("pref int " + key + " " + std::to_string(e.i));
        // A value past float range is stored as infinite, and written so.
        if (e.kind == PrefsEntry::Kind::Float)
            line("pref float " + key + " " + input_recorder::num(e.f));
        bool plain = e.s.find_first_of("\n\r") == std::string::npos && e.s.rfind('"', 0) != 0;
        if (e.kind == PrefsEntry::Kind::String)
            line("pref string " + key + " " + (plain ? e.s : ScriptSource::quoteWord(e.s)));
    }
    return true;
}

void InputRecorder::line(const std::string& text) {
    out_.write(text + '\n');
}

void InputRecorder::run(FramePhase phase) {
    using input_recorder::at;
    using input_recorder::num;
    if (phase != FramePhase::Input || !out_.isOpen()) return;
    const InputState& in = Input::state();
    line("frame " + num(Time::state().unscaledDeltaTime));
    if (in.screenSize != last_.screenSize)
        line("screen " + num(in.screenSize.x) + " " + num(in.screenSize.y));
    // Losing focus pauses the game: a replay without it parts at the pause.
    if (in.focusLost) line("focus lost");
    if (in.focusGained) line("focus gained");
    // Only the frame's end state is visible to the game, so the edges, the
    // held flag before and after, and the final position say all.
    const std::string p = at(in.pointerPosition);
    if (in.pointerDown && in.pointerUp) {
        std::string seq = last_.pointerHeld ? "pointer up " + p + "\npointer down " + p
                                            : "pointer down " + p + "\npointer up " + p;
        if (in.pointerHeld != last_.pointerHeld) // ends other than it began: once more
            seq += in.pointerHeld ? "\npointer down " + p : "\npointer up " + p;
        line(seq);
    } else if (in.pointerDown) {
        line("pointer down " + p);
    } else if (in.pointerUp) {
        line("pointer up " + p);
    } else if (in.pointerPosition != last_.pointerPosition) {
        line("pointer move " + p);
    }
    for (const std::string& k : in.keysDown) {
        std::string q = ScriptSource::quoteWord(k);
        if (!in.keysUp.count(k)) {
            line("key down " + q);
            continue;
        }
        bool before = last_.keysHeld.count(k) > 0, after = in.keysHeld.count(k) > 0;
        std::string seq =
            before ? "key up " + q + "\nkey down " + q : "key down " + q + "\nkey up " + q;
        if (before != after) seq += after ? "\nkey down " + q : "\nkey up " + q;
        line(seq);
    }
    for (const std::string& k : in.keysUp)
        if (!in.keysDown.count(k)) line("key up " + ScriptSource::quoteWord(k));
    if (!in.typedText.empty()) {
        std::string t = in.typedText;
        for (char& c : t)
            if (c == '\n' || c == '\r') c = ' ';
        line("typed " + t);
    }
    if (in.stick != last_.stick) line("joystick " + num(in.stick.x) + " " + num(in.stick.y));
    last_ = in;
}

bool InputRecorder::close(int quitCode) {
    if (!out_.isOpen()) return !out_.failed();
    if (quitCode >= 0) line("quit " + std::to_string(quitCode));
    return out_.close();
}

} // namespace ls
