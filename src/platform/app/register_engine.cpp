/*
 * Composes a run of the engine from its parts. registerEngine installs the component types, the
 * two ways to find an object on screen and a list of module factories. No module is built at that
 * point: a factory runs later with the Engine it is given, and reads the options to choose between
 * a module, a module in a reduced mode and nothing. makeRender also reaches back into the engine,
 * giving it the window's clock, screenshot function and screen size.
 */
#include "platform/app/register_engine.h"

#include "platform/animation/animation_system.h"
#include "platform/app/autoplay_module.h"
#include "platform/app/engine.h"
#include "platform/app/module_registry.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/input/screen_locator.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/collider_screen_locator.h"
#include "platform/physics/physics_world.h"
#include "platform/render/draw2d_reset.h"
#include "platform/render/frame_budget_module.h"
#include "platform/render/render_module.h"
#include "platform/services/player_settings.h"
#include "platform/services/services_module.h"
#include "platform/services/settings.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/drawn_text_probe.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/pause.h"
#include "platform/ui/ui_module.h"

namespace ls {

namespace {

// Gives nothing for a headless run. When the window cannot be made it logs the reason, asks the
// application to quit with status 1 and leaves the renderer out.
std::unique_ptr<Module> makeRender(Engine& engine) {
    if (engine.options().headless) return nullptr;
    const EngineOptions& o = engine.options();
    Window::Settings s;
    s.width = o.windowWidth;
    s.height = o.windowHeight;
    s.fullscreen = o.fullscreen;
    s.gles = o.gles;
    std::string error;
    // Focus is followed only when the option asks for it and no script, bot or limit drives the
    // run.
    auto m = RenderModule::create(s, o.followWindowFocus && !o.automated(), error);
    if (!m) {
        Log::error(error);
        quitApplication(1);
        return nullptr;
    }
    RenderModule* raw = m.get();
    // Moving the unique_ptr to the caller leaves the module at the same address, so both closures
    // may keep the plain pointer. They must not be called once the module is gone.
    engine.setClock([raw] { return raw->pacedFrameTime(); });
    engine.screenshot = [raw](const std::string& path) { return raw->screenshot(path); };
    // Taken from the window as made, since the drawable can differ from the width and height asked
    // for, in full screen for one.
    engine.input().screenSize = raw->window().drawableSize();
    return m;
}

} // namespace

void registerEngine() {
    // Without this a repeated call would add each locator and factory a second time.
    static bool done = false;
    if (done) return;
    done = true;

    installBulletMemory();
    registerEngineComponents();

    // Where scripts and bots tap an object: its UI rectangle first, else its
    // collider through the main camera.
    ScreenLocators::add(0, &UiModule::screenPointOf);
    ScreenLocators::add(100, &locateColliderOnScreen);

    // The modules of a run, in the order they run within a frame phase; a
    // factory that gives nothing leaves its module out of this run.
    using M = std::unique_ptr<Module>;
    // For headless runs only. makeRender gives nothing in those, so a run never has both.
    ModuleRegistry::add(-1000, "Draw2DReset", [](Engine& e) -> M {
        return e.options().headless ? makeDraw2DReset() : nullptr;
    });
    // After the script (which runs first), before the UI reads input.
    ModuleRegistry::add(5, "Autoplay", [](Engine& e) -> M {
        const std::string& mode = e.options().autoplay;
        if (mode.empty()) return nullptr;
        return makeAutoplayModule(mode == "win", e.options().rounds, e.options().botPace == "human",
                                  e.options().seed);
    });
    ModuleRegistry::add(5, "Pause", [](Engine&) -> M { return makePauseModule(); });
    ModuleRegistry::add(ServicesModule::kOrder, "Services", [](Engine& e) -> M {
        const EngineOptions& o = e.options();
        return std::make_unique<ServicesModule>(loadSettings({o.settingsPath, o.adsPolicy, o.mute}),
                                                o.headless);
    });
    ModuleRegistry::add(UiModule::kOrder, "UiModule",
                        [](Engine&) -> M { return std::make_unique<UiModule>(); });
    ModuleRegistry::add(300, "PhysicsWorld",
                        [](Engine&) -> M { return std::make_unique<PhysicsWorld>(); });
    ModuleRegistry::add(310, "NavigationWorld",
                        [](Engine&) -> M { return std::make_unique<NavigationWorld>(); });
    ModuleRegistry::add(700, "TweenManager",
                        [](Engine&) -> M { return std::make_unique<TweenManager>(); });
    ModuleRegistry::add(710, "AnimationSystem", [](Engine& e) -> M {
        auto s = std::make_unique<AnimationSystem>();
        s->setDrawn(!e.options().headless);
        return s;
    });
    // Present in every run, with a false flag when headless or muted, rather than left out.
    ModuleRegistry::add(720, "AudioSystem", [](Engine& e) -> M {
        return std::make_unique<AudioSystem>(!e.options().headless && !e.options().mute);
    });
    // After audio, before the renderer paces frames.
    ModuleRegistry::add(800, "PlayerSettings",
                        [](Engine&) -> M { return makePlayerSettingsModule(); });
    // After every module that fills the screen lists, before the renderer.
    ModuleRegistry::add(850, "DrawnTextProbe",
                        [](Engine&) -> M { return DrawnTextProbe::makeModule(); });
    ModuleRegistry::add(860, "LayoutCheck", [](Engine& e) -> M {
        return e.options().layoutCheck ? LayoutCheck::makeModule() : nullptr;
    });
    ModuleRegistry::add(FrameBudgetModule::kOrder, "FrameBudget", [](Engine& e) -> M {
        return std::make_unique<FrameBudgetModule>(e.options().frameStats, e.options().headless);
    });
    ModuleRegistry::add(RenderModule::kOrder, "Render", makeRender);
}

} // namespace ls
