// The game's composition, in one place: its component types, the bots that
// play its scenes, its modules and its own pause Home. main calls it after
// registerEngine (tests through their support library).
#pragma once

namespace game {

// Idempotent: a second call changes nothing.
void registerGame();
// The game's component types alone (generated from their files).
void registerGameComponents();

} // namespace game
