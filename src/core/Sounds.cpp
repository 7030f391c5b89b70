/*
 * Loads, saves and copies one sound entry for the reflection layer. load returns an empty string
 * on success and otherwise a message naming the key at fault. The audio source is neither read nor
 * written, only copied.
 */
#include "core/Sounds.h"

namespace ls {

std::string FieldTraits<game::Sounds>::load(game::Sounds& v, const Json& j, FieldLoad& ctx) {
    if (!j.is_object())
        return std::string("expected {\"name\", \"volume\", \"clip\", \"pitch\"}, got ") +
               j.type_name();
    // A key that is absent leaves its field as it was, and the first bad key ends the load with
    // earlier fields already set.
    for (auto& [k, val] : j.items()) {
        std::string e;
        if (k == "name")
            e = FieldTraits<std::string>::load(v.name, val, ctx);
        else if (k == "volume")
            e = FieldTraits<float>::load(v.volume, val, ctx);
        else if (k == "pitch")
            e = FieldTraits<float>::load(v.pitch, val, ctx);
        else if (k == "clip")
            e = FieldTraits<AudioClipRef>::load(v.clip, val, ctx);
        else
            e = "unknown key '" + k + "'";
        // A bad pitch in a sound named "win" reads "win.pitch: ..."; until the name is known, the
        // key stands alone.
        if (!e.empty()) return (v.name.empty() ? k : v.name + "." + k) + ": " + e;
    }
    // Names are read after clips (keys come in order): name the sound here.
    if (!ctx.note.empty()) ctx.note = (v.name.empty() ? "" : v.name + ".") + "clip: " + ctx.note;
    return {};
}

Json FieldTraits<game::Sounds>::save(const game::Sounds& v) {
    return {{"name", v.name},
            {"volume", v.volume},
            {"pitch", v.pitch},
            {"clip", FieldTraits<AudioClipRef>::save(v.clip)}};
}

void FieldTraits<game::Sounds>::copy(const game::Sounds& s, game::Sounds& d, const Remap& r) {
    d.name = s.name;
    d.volume = s.volume;
    d.clip = s.clip;
    d.pitch = s.pitch;
    // A reference to a component goes through the remap, unlike the plain values above.
    FieldTraits<Ref<AudioSource>>::copy(s.audio, d.audio, r);
}

} // namespace ls
