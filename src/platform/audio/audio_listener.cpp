/*
 * Registers AudioListener as a component; its one field is reflected in the header.
 */
#include "platform/audio/audio_listener.h"

namespace ls {
LS_REGISTER_COMPONENT(AudioListener)
} // namespace ls
