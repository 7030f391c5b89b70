// What the marble level's components ask of the scene, for their scene
// checks: objects carrying the tags the play reads.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game::marble_scene {

inline constexpr const char* kMarbleTag = "marble"; // the marble in play
inline constexpr const char* kGroundTag = "ground";
inline constexpr const char* kTargetTag = "Finish";
inline constexpr const char* kOutOfPlayTag = "Untagged";

// "" when the component's scene holds an object tagged `tag`, else the message.
std::string needsTagged(const ls::Component& c, const std::string& tag, const char* what);

} // namespace game::marble_scene
