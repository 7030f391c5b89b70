/*
 * Plays its steps in one routine, whose waits set their order; a step whose object or scene name
 * is unset is skipped.
 */
#include "sandbox/sandbox_director.h"

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace sandbox {
using namespace ls;

LS_COMPONENT_TYPE(SandboxDirector)

void SandboxDirector::start() {
    startRoutine(run());
}

Routine SandboxDirector::run() {
    co_await wait(revealAfter);
    if (hidden) hidden->setActive(true);
    if (spawnTemplate) {
        GameObject* copy = instantiate(*spawnTemplate, Vec3(0, 1, 0), Quat(1, 0, 0, 0));
        copy->setName("Spawned");
        co_await nextFrame();
        destroy(copy, 0.25f);
    }
    // Both delays count from the start, so only the difference is waited: 1.5 - 0.5 = 1 second by
    // default.
    co_await wait(nextSceneAfter - revealAfter);
    if (!nextScene.empty()) {
        Log::info("sandbox: loading " + nextScene);
        auto op = sceneManager().loadSceneAsync(nextScene);
        if (op) co_await op;
    }
}

} // namespace sandbox
