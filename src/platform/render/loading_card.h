// LoadingCard: what a start shows while the renderer builds its 3D programs:
// the title on the menu's dark pill and a progress bar in the player's teal,
// over the menu's sky colour, so the menu follows it without a jump.
#pragma once

#include "platform/core/math.h"
#include "platform/render/draw2d.h"

namespace ls::LoadingCard {

// The menu camera's clear colour (#8fd3f4).
inline constexpr Color kBackground{0x8f / 255.0f, 0xd3 / 255.0f, 0xf4 / 255.0f, 1};

// The card at `size` pixels with the bar `progress` (0…1) full.
Draw2DList build(Vec2 size, float progress);

} // namespace ls::LoadingCard
