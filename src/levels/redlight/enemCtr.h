// The watching doll: sings while the bar fills toward red (green, then the
// last half second yellow), turns to face the contestants and watches, then
// turns back and starts a faster cycle.
#pragma once

#include "core/HudLink.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class UiManager;

class PlayerController;

class enemCtr : public ls::Behaviour {
    LS_COMPONENT(enemCtr)
public:
    ls::Ref<PlayerController> pc;
    float mytimer = 5; // seconds of green left; the first green's length
    bool onetime = false;
    bool firsttime = false;
    bool endcount = false;
    bool startturn = false;
    bool animcor = false; // watching
    int i = 0;            // cycle, capped at 5; turns at i × 75 °/s
    float a = 1;          // song pitch and green-length divisor
    float timestage = 0;  // seconds: this green's length
    ls::Ref<ls::GameObject> laser;
    static void reflect(ls::Reflector<enemCtr>& r);

    void start() override;
    void update() override;
    // The doll's turn, degrees in 0…360 (0 = facing away).
    float y() const;

private:
    HudLink hud_;
    void setY(float y);
    ls::Routine singagain();
    float y_ = 0;
};

} // namespace game
