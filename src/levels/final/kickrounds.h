// One side's kicking in the final duel, shared by the contestant and the
// opponent: while that side is not mid-kick, has not fallen and has not won,
// it kicks (a random one of three, from its start, at double speed), lowers
// the other side's bar and takes 0.6 s. A start while a kick is under way
// ends at once, so each side runs one loop at a time.
#pragma once

#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"

namespace game {

inline constexpr float kKickSeconds = 0.6f;

// The flags are the kicker's own fields: the routine belongs to the kicker's
// object and dies with it, so they outlive it.
ls::Routine kickRounds(ls::GameObject& kicker, bool& kick, const bool& die, const bool& win,
                       std::function<ls::Image*()> target, std::function<float()> damage);

} // namespace game
