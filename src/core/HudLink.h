// How a challenge's components reach the scene's HUD: the single UiManager of
// the scene (shown or hidden), looked up when first asked for and held
// through a handle. `needsHud` is the scene check of a component that
// cannot play without it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class UiManager;

class HudLink {
public:
    // Null when the scene has no HUD.
    UiManager* get();

private:
    ls::Ref<UiManager> ui_;
};

// "" when the scene of `c` holds exactly one UiManager, else the message.
std::string needsHud(const ls::Component& c);

} // namespace game
