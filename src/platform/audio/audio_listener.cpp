#include "platform/audio/audio_listener.h"

namespace ls {
LS_COMPONENT_TYPE(AudioListener)
} // namespace ls
