/*
 * Plays a level's own clips, one method per clip, registered by name in reflect. All of them go
 * through playOnce, which needs the audio source that start finds or adds; a sound asked for
 * before that is dropped.
 */
#include "core/SoundManagerGlass.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(SoundManagerGlass)

void SoundManagerGlass::reflect(Reflector<SoundManagerGlass>& r) {
    r.field("jump", &SoundManagerGlass::jump);
    r.field("fall", &SoundManagerGlass::fall);
    r.field("shatter", &SoundManagerGlass::shatter);
    r.field("win", &SoundManagerGlass::win);
    r.field("lose", &SoundManagerGlass::lose);
    r.field("fire", &SoundManagerGlass::fire);
    r.field("chime", &SoundManagerGlass::chime);
    r.method("playAudioJump", &SoundManagerGlass::playAudioJump);
    r.method("playAudioFall", &SoundManagerGlass::playAudioFall);
    r.method("playAudioShatter", &SoundManagerGlass::playAudioShatter);
    r.method("playAudioWin", &SoundManagerGlass::playAudioWin);
    r.method("playAudioLose", &SoundManagerGlass::playAudioLose);
    r.method("playAudioFire", &SoundManagerGlass::playAudioFire);
    r.method("playAudioChime", &SoundManagerGlass::playAudioChime);
}

void SoundManagerGlass::start() {
    AudioSource* own = gameObject().getComponent<AudioSource>();
    // A source already on the object is reused with whatever settings it has; one is added only
    // when there is none, so ass is set after start either way.
    if (!own) own = gameObject().addComponent<AudioSource>();
    ass = Ref<AudioSource>(own);
}

void SoundManagerGlass::playOnce(const AudioClipRef& clip) {
    // A clip left unset in the level design makes its sound silent, so a level need not fill in
    // all seven.
    if (ass && clip) ass->playOneShot(clip);
}

void SoundManagerGlass::playAudioJump() {
    playOnce(jump);
}
void SoundManagerGlass::playAudioFall() {
    playOnce(fall);
}
void SoundManagerGlass::playAudioShatter() {
    playOnce(shatter);
}
void SoundManagerGlass::playAudioWin() {
    playOnce(win);
}
void SoundManagerGlass::playAudioLose() {
    playOnce(lose);
}
void SoundManagerGlass::playAudioFire() {
    playOnce(fire);
}
void SoundManagerGlass::playAudioChime() {
    playOnce(chime);
}

} // namespace game
