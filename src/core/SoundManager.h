// The game's one named-sound player. The first registry made survives scene
// loads and gives every named sound a source of its own (one voice a name);
// later copies remove themselves. "collect_cube" plays in rising pitch
// streaks.
#pragma once

#include <vector>

#include "core/Sounds.h"
#include "platform/core/behaviour.h"

namespace game {

class SoundManager : public ls::Behaviour {
    LS_COMPONENT(SoundManager)
public:
    static ls::Ref<SoundManager> instance;

    std::vector<Sounds> sounds;
    bool adIsplay = false;
    float timer = 0; // seconds since the last "collect_cube" of a streak
    bool still_pitch = false;
    static void reflect(ls::Reflector<SoundManager>& r);

    void awake() override;
    void update() override;

    void Play(std::string name);
    void stop(std::string name);
    void sPlay(std::string name, float pitch);

    // Null when no sound has that name (the first match wins).
    Sounds* find(const std::string& name);
    // Plays a name on whichever registry is current; ignored when none.
    static void play(const std::string& name);
    static void stopSound(const std::string& name);
};

} // namespace game
