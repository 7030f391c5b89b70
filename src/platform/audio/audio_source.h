// AudioSource: plays clips on its object. One main voice (play restarts it
// from the beginning) plus any number of overlapping one-shots. Playback is
// tracked on the game clock whether or not a device is open, so isPlaying,
// time and pitch behave the same in headless and muted runs.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace ls {

class AudioSource : public Component {
    LS_COMPONENT(AudioSource)
public:
    static void reflect(Reflector<AudioSource>& r);

    AudioClipRef clip;
    float volume = 1; // 0…1
    float pitch = 1;  // playback rate: 1.2 plays a 1 s clip in 0.83 s
    bool loop = false;
    bool playOnAwake = true; // plays when the component becomes enabled
    bool mute = false;
    bool music = false; // a music track: the player's music switch governs it, not effects

    // The main voice from the clip's start (restarting it if it sounds).
    void play();
    void stop();            // the main voice and every one-shot
    bool isPlaying() const; // the main voice
    // Another voice of `clip` that overlaps whatever plays already.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1);
    // Seconds into the main voice's clip.
    float time() const;
    // Voices sounding now, the main one included.
    int voiceCount() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Called by the audio system each frame with game seconds.
    void advance(float dt, float masterGain);
    // Called by the audio system when game sound holds or plays on.
    void hold(bool on);

private:
    struct Voice {
        AudioClipRef clip;
        float at = 0;    // seconds into the clip
        float scale = 1; // one-shot volume scale
        unsigned device = 0;
        bool loop = false;
    };
    Voice start(const AudioClipRef& c, float scale, bool looping);
    void release(Voice& v);
    float gain(const Voice& v, float masterGain) const;
    float safePitch() const;

    bool mainPlaying_ = false;
    Voice main_;
    std::vector<Voice> shots_;
};

} // namespace ls
