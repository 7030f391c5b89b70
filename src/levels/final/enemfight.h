// The opponent of the final game: waits until the contestant reaches it,
// then kicks it every 0.6 s for a random share of its strength bar until
// one of them falls.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class enemfight : public ls::Behaviour {
    LS_COMPONENT(enemfight)
public:
    ls::Ref<ls::Transform> mnplayer; // set on start
    bool kick = false;
    bool fight = false;
    bool die = false;
    bool win = false;
    static void reflect(ls::Reflector<enemfight>& r);

    // Each kick lowers the contestant's bar by a draw in this range.
    static constexpr float kMinDamage = 0.025f, kMaxDamage = 0.1f;

    void start() override;
    void update() override;

    void kicking();
    ls::Routine keppkicking();
};

} // namespace game
