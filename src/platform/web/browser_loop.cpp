#include "platform/web/browser_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/app/engine.h"
#include "platform/core/engine_context.h"
#include "platform/core/scene_manager.h"
#include "platform/render/frame_limiter.h"

namespace ls {

namespace {

// A hidden tab is the app going to the background, as on a phone: the
// pause system hears it as such (the window's own shown/hidden events are
// not a background).
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    SDL_Event ev{};
    ev.type = e->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&ev);
    return EM_FALSE;
}

// What the page waits for, told once each: the first frame shown, and the
// first frame whose input reaches a scene that is up (the menu, on a plain
// visit). The page times its start from these, not from the game's log.
struct PageNews {
    bool presented = false;
    bool takingInput = false;
};

void tellPage(Engine& engine, PageNews& news) {
    if (!news.presented) {
        news.presented = true;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
        return;
    }
    if (news.takingInput) return;
    const SceneManager* scenes = engine.context().scenes.get();
    if (!scenes || scenes->loading() || scenes->activeScene().name.empty()) return;
    news.takingInput = true;
    EM_ASM({
        if (Module.onTakingInput) Module.onTakingInput();
    });
}

void browserFrame(void* arg) {
    static PageNews news;
    auto* engine = static_cast<Engine*>(arg);
    if (engine->step()) {
        tellPage(*engine, news);
        return;
    }
    emscripten_cancel_main_loop();
    int code = engine->finish();
    EM_ASM(
        {
            if (Module.onGameExit) Module.onGameExit($0);
        },
        code);
}

} // namespace

int runInBrowser(Engine& engine) {
    // The browser paces frames (requestAnimationFrame): the clock only reads
    // the time, never waits. A bot or a script plays at the fixed frame time,
    // as in a headless run, so its trace is the native run's frame for frame.
    static FrameLimiter limiter;
    limiter.sleep = [](FrameLimiter::Clock::duration) {};
    if (engine.options().automated())
        engine.setClock({});
    else
        engine.setClock([] { return limiter.tick(0); });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // Zero frames per second: the browser's own frame rate.
    emscripten_set_main_loop_arg(browserFrame, &engine, 0, EM_FALSE);
    // Leave main without unwinding it: the engine lives in main's frame, and
    // an exception (emscripten's own way out) would run its destructor on the
    // way. A trap skips every handler and leaves that frame's memory in use;
    // the page knows it for the hand-over.
    EM_ASM({ Module.lsHandedOver = true; });
    __builtin_trap();
}

} // namespace ls
