/*
 * Reads a text script of input commands and plays it into the shared input state, a frame at a
 * time. Parsing checks every line first and keeps the steps in order, with the seed and stored
 * preferences set aside because they apply before the run. Each input phase then either finishes a
 * click begun the frame before or carries on from the next unplayed step until a command has to
 * wait for another frame. Lines under a "frame" command are applied together, which is how a
 * recording is replayed; other scripts get one pointer or key change a frame.
 */
#include "platform/input/script_source.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine_context.h"
#include "platform/core/file_identity.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"

namespace ls {
namespace {

// A finite number: "nan" and "inf" parse, but no wait or position means them.
bool toFloat(const std::string& s, float& out) {
    // stof throws when there is no number or it is out of range, and stops quietly at trailing
    // characters; comparing `used` with the length refuses "1.5x".
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Any float, infinities and NaN included, as a stored value may be.
bool toStoredFloat(const std::string& s, float& out) {
    char* end = nullptr;
    // Unlike stof, strtof gives infinity for a value that is too large instead of throwing, so
    // "1e99" is accepted here.
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

// Words split on blanks; a word in double quotes keeps its blanks, so an
// object named "Start menu" can be addressed: click "/Canvas/Start menu".
// In quotes \" \\ \n and \r stand for a quote, a backslash and the line
// breaks a recorded key or value may hold; any other backslash is itself.
// `ends` gets where each word ends in the line.
bool splitWords(const std::string& line, std::vector<std::string>& out, std::vector<size_t>& ends) {
    out.clear();
    ends.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            for (++i;; ++i) {
                // The line ended inside the quotes; the caller must not use the words gathered so
                // far.
                if (i >= line.size()) return false;
                if (line[i] == '"') break;
                char next = i + 1 < line.size() ? line[i + 1] : 0;
                if (line[i] == '\\' &&
                    (next == '"' || next == '\\' || next == 'n' || next == 'r')) {
                    w += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
                    ++i;
                } else {
                    w += line[i];
                }
            }
            // The word ends at its closing quote even when no blank follows, so "a"b in a line
            // gives the two words a and b.
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                w += line[i++];
        }
        out.push_back(std::move(w));
        ends.push_back(i);
    }
    return true;
}

// Everything after the command word, blanks kept.
std::string restAfterCommand(const std::string& raw, const std::string& command) {
    // Only one blank after the command is taken as the separator; further ones belong to the text.
    size_t at = raw.find(command) + command.size();
    if (at < raw.size() && (raw[at] == ' ' || raw[at] == '\t')) ++at;
    return raw.substr(at);
}

} // namespace

std::string ScriptSource::quoteWord(const std::string& word) {
    // splitWords treats a quote as special only at the start of a word, so one further in needs no
    // quoting. An empty word does, or it would vanish from the line.
    bool plain =
        !word.empty() && word.front() != '"' && word.find_first_of(" \t\n\r") == std::string::npos;
    if (plain) return word;
    std::string q = "\"";
    for (char c : word) {
        // Backslashes are doubled so that a word holding a real backslash followed by n does not
        // read back as a line break.
        if (c == '"' || c == '\\') q += '\\';
        q += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    }
    return q + '"';
}

std::optional<float> ScriptSource::nextFrameTime() const {
    // Has a value only while a recorded frame is the next step; after the last one, or in a script
    // without frames, the caller gets nothing. parse has already checked the number.
    if (next_ >= lines_.size() || lines_[next_].words[0] != "frame") return std::nullopt;
    return std::stof(lines_[next_].words[1]);
}

std::vector<std::pair<std::string, std::string>>
ScriptSource::recordedOptions(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return out;
    std::ifstream in(path);
    std::string first;
    std::vector<std::string> words;
    std::vector<size_t> ends;
    // A script that does not open with the replay line was not recorded, and yields no options.
    if (!std::getline(in, first) || !first.starts_with(kReplayLine) ||
        !splitWords(first.substr(std::string_view(kReplayLine).size()), words, ends))
        return out;
    // Pairs an option with the word after it unless that word is an option too. In "--headless
    // --prefs :memory:" the first is passed over as a bare flag and the pair is --prefs with
    // :memory:.
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].starts_with("--") && !words[i + 1].starts_with("--")) {
            out.emplace_back(words[i], words[i + 1]);
            ++i;
        }
    return out;
}

bool ScriptSource::load(const std::string& path, std::string& error) {
    if (existsButNotRegular(path)) {
        error = "script " + path + ": not a regular file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "script " + path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parse(ss.str(), error)) {
        error = "script " + path + ": " + error;
        return false;
    }
    return true;
}

bool ScriptSource::parse(const std::string& text, std::string& error) {
    // Everything from an earlier script goes first, since the seed and pref checks below rely on
    // lines_ being empty until the first step is read.
    lines_.clear();
    prefs_.clear();
    seed_.reset();
    next_ = 0;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise
        // become part of the last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Line l{number, {}, {}};
        std::vector<size_t> ends;
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        size_t first = raw.find_first_not_of(" \t");
        // A # starts a comment only as the first character after blanks; anywhere else it is part
        // of a word.
        if (first == std::string::npos || raw[first] == '#') continue;
        if (!splitWords(raw, l.words, ends)) return bad("a quote is not closed");
        if (l.words.empty()) continue;
        const std::string& c = l.words[0];
        size_t n = l.words.size();
        float f = 0;
        if (c == "wait") {
            // The numbers are checked here and kept as words; step() converts them again without
            // checking, so a looser rule here must be matched there.
            if (n != 2 || !toFloat(l.words[1], f) || f < 0) return bad("expected: wait SECONDS");
        } else if (c == "until") {
            if (n < 3 || n > 4 || l.words[1] != "active" ||
                (n == 4 && (!toFloat(l.words[3], f) || f <= 0)))
                return bad("expected: until active PATH [TIMEOUT], TIMEOUT > 0 seconds");
        } else if (c == "click" || c == "tap") {
            if (n != 2) return bad("expected: " + c + " PATH");
        } else if (c == "pointer") {
            // Off the screen is allowed, not so far that a ray through it overflows.
            auto at = [&](const std::string& w) { return toFloat(w, f) && std::abs(f) <= 1e6f; };
            if (n != 4 || (l.words[1] != "down" && l.words[1] != "move" && l.words[1] != "up") ||
                !at(l.words[2]) || !at(l.words[3]))
                return bad("expected: pointer down|move|up X Y, each from -1000000 to 1000000");
        } else if (c == "joystick") {
            if (n != 3 || !toFloat(l.words[1], f) || !toFloat(l.words[2], f))
                return bad("expected: joystick H V");
        } else if (c == "key") {
            if (n != 3 || (l.words[1] != "down" && l.words[1] != "up"))
                return bad("expected: key down|up NAME");
        } else if (c == "text") {
            // The string may be missing: the field is then clicked and nothing is typed.
            if (n < 2) return bad("expected: text PATH STRING");
            // Everything after the path, spaces included.
            size_t at = ends[1];
            while (at < raw.size() && raw[at] == ' ')
                ++at;
            // Taken from the raw line, so quotes and backslashes in the string are typed as they
            // stand.
            l.rest = raw.substr(at);
        } else if (c == "screenshot") {
            if (n != 2) return bad("expected: screenshot FILE");
        } else if (c == "drawn") {
            if (n != 2) return bad("expected: drawn PATH");
        } else if (c == "focus") {
            if (n != 2 || (l.words[1] != "lost" && l.words[1] != "gained"))
                return bad("expected: focus lost|gained");
        } else if (c == "objects") {
            if (n != 1) return bad("expected: objects");
        } else if (c == "quit") {
            const std::string code = n == 2 ? l.words[1] : "0";
            // At most three digits keeps stoi from overflowing before the comparison: 255 passes,
            // 256 does not.
            if (n > 2 || code.empty() || code.size() > 3 ||
                code.find_first_not_of("0123456789") != std::string::npos || std::stoi(code) > 255)
                return bad("expected: quit [CODE], CODE 0 to 255");
        } else if (c == "seed") {
            // Nineteen digits always fit in 64 bits, so stoull below cannot throw. Seed and pref
            // lines are not added to lines_, so they may come in any order among themselves.
            if (n != 2 || l.words[1].empty() ||
                l.words[1].find_first_not_of("0123456789") != std::string::npos ||
                l.words[1].size() > 19 || !lines_.empty())
                return bad("expected: seed N, before any other command");
            seed_ = std::stoull(l.words[1]);
            continue; // read before the run, not a step of it
        } else if (c == "pref") {
            PrefsEntry e;
            bool ok = n >= 3 && lines_.empty();
            if (ok) {
                e.key = l.words[2];
                const std::string& t = l.words[1];
                if (t == "int") {
                    // The last word exists even when the count is wrong, as n is at least 3 here;
                    // the count itself is checked with the number.
                    const std::string& w = l.words[n - 1];
                    long long v = 0;
                    // Read into a wider type and then compared with the int limits, so 2147483648
                    // is refused instead of wrapping to a negative value.
                    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
                    ok = n == 4 && ec == std::errc() && end == w.data() + w.size() &&
                         v >= INT_MIN && v <= INT_MAX;
                    e.i = static_cast<int>(v);
                } else if (t == "float") {
                    // A store can hold what no wait or position means: a
                    // value past float range reads back as infinite.
                    ok = n == 4 && toStoredFloat(l.words[3], f);
                    e.kind = PrefsEntry::Kind::Float;
                    e.f = f;
                } else if (t == "string") {
                    e.kind = PrefsEntry::Kind::String;
                    // The value is the rest of the line after the key; one
                    // in quotes, to its end, is a word (a line break in it).
                    size_t at = ends[2];
                    // One blank separates key and value; a second one is already part of the
                    // value.
                    if (at < raw.size() && raw[at] == ' ') ++at;
                    e.s = at < raw.size() ? raw.substr(at) : "";
                    std::vector<std::string> w;
                    std::vector<size_t> we;
                    // Only a value that is a single quoted word, closing at the very end of the
                    // line, is unquoted. Something like "a" b splits into two words and stays as
                    // written, quotes included.
                    if (!e.s.empty() && e.s[0] == '"' && splitWords(e.s, w, we) && w.size() == 1 &&
                        we[0] == e.s.size())
                        e.s = w[0];
                } else {
                    ok = false;
                }
            }
            if (!ok) return bad("expected: pref int|float|string KEY VALUE, before any command");
            prefs_.push_back(std::move(e));
            continue;
        } else if (c == "frame") {
            if (n != 2 || !toFloat(l.words[1], f) || f < 0 || f > 1)
                return bad("expected: frame SECONDS, 0 to 1");
        } else if (c == "screen") {
            // No display is larger; past it the camera's rays leave float range.
            auto pixels = [&](const std::string& w) {
                return toFloat(w, f) && f >= 1 && f <= 16384;
            };
            if (n != 3 || !pixels(l.words[1]) || !pixels(l.words[2]))
                return bad("expected: screen WIDTH HEIGHT in pixels, 1 to 16384");
        } else if (c == "typed") {
            l.rest = restAfterCommand(raw, c);
        } else {
            return bad("unknown command '" + c + "'");
        }
        // What reaches this point is a step to play; an entry has at least one word, which step()
        // and nextFrameTime() count on.
        lines_.push_back(std::move(l));
    }
    return true;
}

void ScriptSource::fail(const Line& l, const std::string& what, int code) {
    // Ends the whole run, not just the step: the error is logged, the exit code requested, and
    // next_ moved past the last step so nothing more is played.
    Log::error("script line " + std::to_string(l.number) + ": " + what);
    quitApplication(code);
    next_ = lines_.size();
}

// Finds the object, requires it to be active and asks the locators for its place, then presses
// there. The release is left for the next input phase, so a caller must end its frame after this.
// Any failure has already stopped the script when false comes back.
bool ScriptSource::pressAt(const Line& l, const std::string& path) {
    GameObject* go = world().findPath(path);
    if (!go) {
        fail(l, "no object at " + path, kBadScriptExit);
        return false;
    }
    if (!go->activeInHierarchy()) {
        fail(l, path + " is not active", kBadScriptExit);
        return false;
    }
    auto at = ScreenLocators::locate(*go);
    if (!at) {
        fail(l, path + " has no place on screen", kBadScriptExit);
        return false;
    }
    Input::state().press(*at);
    releasePending_ = true;
    releaseAt_ = *at;
    return true;
}

void ScriptSource::run(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    InputState& in = Input::state();
    // A click takes two frames. If "text" presses in frame 10, frame 11 releases and delivers the
    // string, and the next command is played in frame 12 at the earliest.
    if (releasePending_) {
        // The press of a click lasts one frame; typing follows the release.
        in.release(releaseAt_);
        releasePending_ = false;
        if (textPending_) {
            in.typedText = pendingText_;
            textPending_ = false;
        }
        // No step is played in the release frame, so a following click cannot put its press into
        // the same frame.
        return;
    }
    step();
}

void ScriptSource::step() {
    auto& ctx = context();
    // Frames at the fixed frame time, not the game clock: a paused game's
    // clock stands still, and a script must still be able to wait it out.
    const double now = ctx.time.unscaledTime;
    InputState& in = Input::state();
    // Inside a recorded frame every change of the frame happens at once.
    bool inFrame = false;
    // The loop runs on through commands that take no time and returns at one that must be seen on
    // its own or has to wait. A requested quit also stops it.
    while (next_ < lines_.size() && !ctx.quitRequested) {
        const Line& l = lines_[next_];
        const std::string& c = l.words[0];
        if (c == "frame") {
            // The second "frame" line ends the current one. It is left unconsumed, so the next
            // input phase starts with it and nextFrameTime() can read its step length beforehand.
            if (inFrame) return;
            inFrame = true;
        } else if (c == "wait") {
            // A negative value means the wait has not started. With "wait 0.5" reached at 2.0 the
            // target becomes 2.5, and each frame returns here until then; the steps after it
            // follow in the same frame.
            if (waitUntil_ < 0) waitUntil_ = now + std::stod(l.words[1]);
            // The small tolerance absorbs rounding in the summed frame times, which could
            // otherwise cost one more frame.
            if (now + 1e-6 < waitUntil_) return;
            waitUntil_ = -1;
        } else if (c == "until") {
            double timeout = l.words.size() == 4 ? std::stod(l.words[3]) : 30.0;
            // The deadline is set once, when the step is first reached, and kept over the frames
            // that retry it.
            if (untilDeadline_ < 0) untilDeadline_ = now + timeout;
            GameObject* go = world().findPath(l.words[2]);
            // The object is looked at before the clock, so one that becomes active in the very
            // frame of the deadline still counts.
            if (!go || !go->activeInHierarchy()) {
                if (now >= untilDeadline_) {
                    untilDeadline_ = -1;
                    std::string limit = l.words.size() == 4 ? l.words[3] : "30";
                    fail(l, "until active " + l.words[2] + " timed out after " + limit + " s",
                         kTimeoutExit);
                }
                // next_ stays where it is, so the same line is tried again next frame.
                return;
            }
            untilDeadline_ = -1;
        } else if (c == "click" || c == "tap") {
            // Advanced before the press, because a failure sets next_ to the end and an increment
            // afterwards would go beyond it.
            ++next_;
            pressAt(l, l.words[1]);
            return;
        } else if (c == "pointer") {
            Vec2 at{std::stof(l.words[2]), std::stof(l.words[3])};
            if (l.words[1] == "down")
                in.press(at);
            else if (l.words[1] == "up")
                in.release(at);
            else
                in.move(at);
            ++next_;
            // The step is already counted, so this skips the increment at the bottom of the loop.
            if (inFrame) continue;
            return; // one pointer change per frame, so each is seen
        } else if (c == "joystick") {
            in.stick = {std::stof(l.words[1]), std::stof(l.words[2])};
            // A push of 0 0 hands the stick back to the keyboard; any other stays in force until
            // the next joystick line.
            in.scriptStick = in.stick != Vec2(0, 0);
        } else if (c == "key") {
            if (l.words[1] == "down")
                in.keyPress(l.words[2]);
            else
                in.keyRelease(l.words[2]);
            ++next_;
            if (inFrame) continue;
            return;
        } else if (c == "text") {
            ++next_;
            // The string is queued only when the press landed, and goes out with the release.
            if (pressAt(l, l.words[1])) {
                pendingText_ = l.rest;
                textPending_ = true;
            }
            return;
        } else if (c == "screenshot") {
            // The hook is optional, and a run without one logs an error but keeps playing the
            // script.
            if (!screenshot || !screenshot(l.words[1]))
                Log::error("script line " + std::to_string(l.number) +
                           ": no screenshot in this run");
        } else if (c == "drawn") {
            // Skipped silently when the run has set no hook.
            if (drawn) drawn(l.words[1]);
        } else if (c == "focus") {
            // Like a key, a focus change outside a recorded frame takes a frame of its own.
            if (l.words[1] == "lost")
                in.focusLost = true;
            else
                in.focusGained = true;
            ++next_;
            if (inFrame) continue;
            return;
        } else if (c == "objects") {
            trace().emit("objects", {{"count", world().objects().size()}});
        } else if (c == "quit") {
            ++next_;
            quitApplication(l.words.size() == 2 ? std::stoi(l.words[1]) : 0);
            return;
        } else if (c == "screen") {
            // Does not end the frame, so later steps in it already work with the new size.
            in.screenSize = {std::stof(l.words[1]), std::stof(l.words[2])};
        } else if (c == "typed") {
            // Appended, so several "typed" lines in one frame join into one string.
            in.typedText += l.rest;
        }
        // Reached by the steps that leave the frame open; the others have advanced next_
        // themselves.
        ++next_;
    }
}

} // namespace ls
