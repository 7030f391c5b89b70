// Drives the sandbox: shows a hidden object, spawns and destroys a copy of a
// template, then moves on to the next scene, all from one routine.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace sandbox {

class SandboxDirector : public ls::Behaviour {
    LS_COMPONENT(SandboxDirector)
public:
    ls::Ref<ls::GameObject> hidden; // shown after `revealAfter`
    ls::Ref<ls::GameObject> spawnTemplate;
    float revealAfter = 0.5f;    // seconds
    float nextSceneAfter = 1.5f; // seconds
    std::string nextScene;       // "" = stay
    static void reflect(ls::Reflector<SandboxDirector>& r) {
        r.field("hidden", &SandboxDirector::hidden);
        r.field("spawnTemplate", &SandboxDirector::spawnTemplate);
        r.field("revealAfter", &SandboxDirector::revealAfter);
        r.field("nextSceneAfter", &SandboxDirector::nextSceneAfter);
        r.field("nextScene", &SandboxDirector::nextScene);
        r.routine("run", &SandboxDirector::run);
    }

    void start() override;
    ls::Routine run();
};

} // namespace sandbox
