/*
 * Playing from onEnable rather than start makes a panel that is hidden and shown again sound
 * again.
 */
#include "levels/final/playonshow.h"

#include "core/SoundManager.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(playonshow)

void playonshow::reflect(Reflector<playonshow>& r) {
    r.field("sound", &playonshow::sound);
}

void playonshow::onEnable() {
    if (!sound.empty()) SoundManager::play(sound);
}

} // namespace game
