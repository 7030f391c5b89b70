// --record FILE: writes the input of a run, whatever fed it (the window, a
// script, a bot), as a script that replays it headless: the run's seed, then
// for each frame its time step and the input changes the frame saw.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/module.h"
#include "platform/core/output_file.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"

namespace ls {

class InputRecorder : public Module {
public:
    ~InputRecorder() override;
    // False (and `error`) when the file cannot be written. `replayArgs` are
    // the options besides the script that shaped the run (scene, settings),
    // written into the file's first line for whoever replays it.
    // `start` is what the store held when the run began.
    bool open(const std::string& path, uint64_t seed, const std::string& replayArgs,
              const std::vector<PrefsEntry>& start, std::string& error);
    // Runs last in the input phase, once every source has filled the state.
    void run(FramePhase phase) override;
    // Ends the recording; `quitCode` >= 0 adds a quit line, for a run that
    // did not end on its own (a frame limit, the script's quit). False when
    // a write to the file failed.
    bool close(int quitCode);
    // A write to the recording failed (reported once when it did).
    bool failed() const { return out_.failed(); }

private:
    void line(const std::string& text);
    OutputFile out_;
    InputState last_;
};

} // namespace ls
