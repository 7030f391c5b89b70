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
    std::string autoplay; // "", "win" or "lose"
    std::string screenshotPath;
    int windowWidth = 540, windowHeight = 960;
    bool fullscreen = false;
    bool mute = false;
    std::string adsPolicy; // "", finish, skip, fail, unfilled
    std::string assetRoot;
    bool noFirstScene = false; // tests build their own objects
};

} // namespace ls
