/*
 * Plugs the game into the engine: component types, sandbox, autoplay bots by scene name, two
 * modules and the action of the pause Home button. Bots and modules are handed over as factories,
 * so none of them is built here.
 */
#include "core/register_game.h"

#include "bots/BasketballBot.h"
#include "bots/ChainBot.h"
#include "bots/CookieNeedleBot.h"
#include "bots/DalgonaBoxBot.h"
#include "bots/FinalBot.h"
#include "bots/GlassJumpBot.h"
#include "bots/GlassTapBot.h"
#include "bots/MarblesBot.h"
#include "bots/RedLightBot.h"
#include "bots/SoccerBot.h"
#include "bots/SurvivalBot.h"
#include "bots/TugOfWarBot.h"
#include "core/FirstTimeHints.h"
#include "core/PauseHome.h"
#include "core/ResultScreen.h"
#include "platform/app/engine.h"
#include "platform/app/module_registry.h"
#include "platform/input/bot.h"
#include "platform/ui/pause.h"
#include "sandbox/register_sandbox.h"

namespace game {
using namespace ls;

namespace {
// Returns a factory that builds a B when it is called and passes on whether the bot should win.
// The lambda captures nothing, so it depends on no state from this function.
template <class B> BotFactory bot() {
    return [](bool win) { return std::make_unique<B>(win); };
}
} // namespace

// The flag is set before the work starts, so a call made during registration returns at once too.
void registerGame() {
    static bool done = false;
    if (done) return;
    done = true;

    registerGameComponents();
    sandbox::registerSandbox();

    // --autoplay: the bot of each scene, and the one that plays a whole run
    // from the menu.
    Bots::add("basketball", bot<BasketballBot>());
    Bots::add("cookie_needle", bot<CookieNeedleBot>());
    Bots::add("dalgona_box", bot<DalgonaBoxBot>());
    Bots::add("final", bot<FinalBot>());
    Bots::add("glassbridge_jump", bot<GlassJumpBot>());
    Bots::add("glassbridge_tap", bot<GlassTapBot>());
    Bots::add("marbles", bot<MarblesBot>());
    Bots::add("redlight", bot<RedLightBot>());
    Bots::add("soccer", bot<SoccerBot>());
    Bots::add("survival", bot<SurvivalBot>());
    Bots::add("tugofwar", bot<TugOfWarBot>());
    Bots::addRun("menu", bot<ChainBot>());

    // After the UI (50), before physics (300).
    ModuleRegistry::add(60, "FirstTimeHints", [](Engine& e) -> std::unique_ptr<Module> {
        return makeFirstTimeHintsModule(e.options().assetRoot);
    });
    // The number sets the place in the module order: 65 comes after the hints at 60 and still
    // before physics.
    ModuleRegistry::add(65, "ResultScreens", [](Engine& e) { return ResultScreen::makeModule(e); });

    Pause::setHomeAction(pauseHome);
}

} // namespace game
