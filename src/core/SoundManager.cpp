/*
 * Plays sounds by name for the whole game through one shared instance. The first awake claims the
 * instance and builds a source per entry; the static calls forward to it and do nothing without
 * one. Play and update share timer and still_pitch, which together decide whether a "collect_cube"
 * continues a streak.
 */
#include "core/SoundManager.h"

#include "platform/core/time.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(SoundManager)

Ref<SoundManager> SoundManager::instance;

void SoundManager::reflect(Reflector<SoundManager>& r) {
    r.field("sounds", &SoundManager::sounds);
    r.field("adIsplay", &SoundManager::adIsplay);
    r.method("Play", &SoundManager::Play);
}

void SoundManager::awake() {
    // A later copy leaves before it builds any sources, and its whole game object goes with it.
    if (instance && instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    instance = Ref<SoundManager>(this);
    world().dontDestroyOnLoad(gameObject());
    for (Sounds& s : sounds) {
        auto* src = gameObject().addComponent<AudioSource>();
        src->playOnAwake = false;
        src->clip = s.clip;
        src->volume = s.volume;
        src->pitch = s.pitch;
        s.audio = Ref<AudioSource>(src);
    }
}

void SoundManager::update() {
    // A streak ends once more than a second passes without a "collect_cube"; until then the timer
    // runs on.
    if (timer > 1.0f || !still_pitch) {
        still_pitch = false;
        timer = 0;
    } else {
        timer += Time::deltaTime();
    }
}

Sounds* SoundManager::find(const std::string& name) {
    for (Sounds& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void SoundManager::Play(std::string name) {
    Sounds* s = find(name);
    if (!s || !s->audio) return;
    AudioSource& src = *s->audio;
    if (name == "collect_cube") {
        // Three quick pickups play at 1.00, 1.01 and 1.02; after a streak has ended the next is
        // back at 1.00. The pitch set in the level design is therefore not used for this name.
        if (still_pitch) {
            timer = 0;
            src.pitch += 0.01f;
        } else {
            src.pitch = 1.0f;
            still_pitch = true;
        }
    }
    src.play();
}

void SoundManager::stop(std::string name) {
    Sounds* s = find(name);
    if (!s || !s->audio) return;
    s->audio->stop();
}

void SoundManager::sPlay(std::string name, float pitch) {
    Sounds* s = find(name);
    if (!s || !s->audio) return;
    s->audio->pitch = pitch;
    s->audio->play();
}

void SoundManager::play(const std::string& name) {
    if (instance) instance->Play(name);
}

void SoundManager::stopSound(const std::string& name) {
    if (instance) instance->stop(name);
}

} // namespace game
