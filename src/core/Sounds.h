// One named sound of the registry: written in the level design as
// {"name", "volume", "clip", "pitch"}; `audio` is made by the registry.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/reflect.h"

namespace game {

struct Sounds {
    std::string name;
    float volume = 1; // 0…1
    ls::AudioClipRef clip;
    float pitch = 1;
    ls::Ref<ls::AudioSource> audio;
};

} // namespace game

namespace ls {
template <> struct FieldTraits<game::Sounds> {
    static const char* name() { return "sound"; }
    static std::string load(game::Sounds& v, const Json& j, FieldLoad& ctx);
    static Json save(const game::Sounds& v);
    static void copy(const game::Sounds& s, game::Sounds& d, const Remap& r);
};
} // namespace ls
