// The one-shot sound player of the levels that carry their own clips (both
// glass bridges and the needle cookie). Every sound plays as a one-shot on
// the object's audio source, so a shatter and a fall overlap instead of
// cutting each other off.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"

namespace game {

class SoundManagerGlass : public ls::Behaviour {
    LS_COMPONENT(SoundManagerGlass)
public:
    ls::Ref<ls::AudioSource> ass; // taken from the own object on start
    ls::AudioClipRef jump, fall, shatter, win, lose, fire;
    ls::AudioClipRef chime; // a safe landing
    static void reflect(ls::Reflector<SoundManagerGlass>& r);

    void start() override;

    void playAudioJump();
    void playAudioFall();
    void playAudioShatter();
    void playAudioWin();
    void playAudioLose();
    void playAudioFire();
    void playAudioChime();

private:
    void playOnce(const ls::AudioClipRef& clip);
};

} // namespace game
