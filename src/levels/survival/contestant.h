// What the brawl's components read off any contestant, player or AI: its
// health image (the second child of its second child), whether it is dead,
// and the feedback of a landed kick.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace game::contestant {

// The contestant's health image, or null when its object lacks one.
ls::Image* healthImage(const ls::GameObject& g);
// The `die` flag of the AI or player component on the object (false if none).
bool isDead(const ls::GameObject& g);
// Lowers the bar by `amount` (the image clamps at 0) and shows the hit: the
// victim's "HitFx" child bursts and, when `sound` is set, it is played.
void takeKick(ls::GameObject& victim, float amount, const char* sound);
// Faces `target` on the ground plane (no tilt).
void faceTowards(ls::GameObject& self, const ls::GameObject& target);
// "kick1" … "kick3" for k = 1 … 3, and so on.
std::string numbered(const char* state, int k);

} // namespace game::contestant
