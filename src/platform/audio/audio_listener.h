// AudioListener: the ears of the scene. Its volume scales every sound; with
// no listener sounds play at full volume.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace ls {

class AudioListener final : public Component {
    LS_COMPONENT(AudioListener)
public:
    static void reflect(Reflector<AudioListener>& r) { r.field("volume", &AudioListener::volume); }
    float volume = 1; // 0…1
};

} // namespace ls
