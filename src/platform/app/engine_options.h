// What the command line asks of one run.
#pragma once

#include <cstdint>
#include <string>

namespace ls {

struct EngineOptions {
    std::string scene; // build index, scene name or file path; "" = index 0
    bool headless = false;
    long long frames = -1;  // stop after this many frames (-1: no limit)
    double seconds = -1;    // stop after this much game time (-1: no limit)
    double dt = 1.0 / 60.0; // headless frame time, seconds
    uint64_t seed = 1;
    std::string prefsPath; // "" = the default location; ":memory:" = not kept
    std::string settingsPath;
    std::string tracePath;
    std::string scriptPath;
    std::string recordPath; // write this run's input as a replayable script
    std::string autoplay;   // "", "win" or "lose"
    int rounds = 1;         // rounds a bot plays from the menu before the run ends
    std::string botPace;    // "" (as fast as the bot decides) or "human"
    std::string screenshotPath;
    int windowWidth = 540, windowHeight = 960;
    bool fullscreen = false;
    bool mute = false;
    bool frameStats = false; // frame budget counters to the trace once a second
    bool layoutCheck = false; // texts and controls that collide, to the trace
    bool gles = false;       // an OpenGL ES 3.0 context instead of desktop GL 3.3
    std::string adsPolicy;   // "", finish, skip, fail, unfilled
    std::string assetRoot;
    bool noFirstScene = false; // tests build their own objects
    // The window's focus pauses the game. Runs driven by a script, a bot or
    // a frame or time limit ignore it: their player is the automation (a
    // script sends `focus lost` itself), and test windows sharing one
    // display take focus from each other.
    bool followWindowFocus = true;
    bool automated() const {
        return !scriptPath.empty() || !autoplay.empty() || frames >= 0 || seconds >= 0;
    }
};

} // namespace ls
