// The launch point of the marble level: spawns the five marbles one at a
// time, hides one remaining-marble icon per marble, and holds the result of
// the play. The first result decided holds; a later one is refused.
#pragma once

#include "core/Attempt.h"
#include "core/HudLink.h"
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class UiManager;

class lvl5marbleinstant : public ls::Behaviour {
    LS_COMPONENT(lvl5marbleinstant)
public:
    static constexpr int kMarbles = 5;

    bool insmarble = false; // a marble is on the field
    bool lose = false;
    bool win = false;
    bool onetime = false;                        // the loss sequence has started
    ls::Ref<ls::GameObject> mrbl;                // marble template
    int i = 0;                                   // marbles spawned so far
    std::vector<ls::Ref<ls::GameObject>> mrbimg; // remaining-marble icons
    static void reflect(ls::Reflector<lvl5marbleinstant>& r);

    void start() override;
    void update() override;

    bool decided() const { return win || lose; }
    // Record the result unless one is already recorded; true when it took.
    bool decideWin();
    bool decideLose();

    ls::Routine dieplayer();
    UiManager* hud();

    // The one result of the play, which the marbles in flight report to.
    Attempt attempt;

private:
    void spawn();
    HudLink hud_;
};

} // namespace game
