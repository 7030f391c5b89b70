#include "platform/ui/pause.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine_context.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/service_hub.h"
#include "platform/ui/pause_screen.h"

namespace ls {
namespace pause_state {

std::function<void()>& homeAction() {
    static std::function<void()> action;
    return action;
}

Ref<GameObject>& screen() {
    static Ref<GameObject> s;
    return s;
}

void showScreen() {
    std::function<void()> home;
    if (Pause::inPlay()) home = [] { Pause::goHome(); };
    screen() = Ref<GameObject>(PauseScreen::create([] { Pause::resume(); }, home));
}

void traceChange(bool value, const std::string& reason) {
    trace().emit("pause", {{"value", value}, {"reason", reason}});
}

} // namespace pause_state

namespace Pause {

bool paused() {
    return hasContext() && Time::state().paused;
}

bool inPlay() {
    return sceneManager().activeScene().buildIndex != 0;
}

void pause(const std::string& reason) {
    using namespace pause_state;
    if (!hasContext() || paused()) return;
    Time::state().paused = true;
    AudioSystem::holdAll(AudioSystem::HoldPause, true);
    showScreen();
    traceChange(true, reason);
}

void resume(const std::string& reason) {
    using namespace pause_state;
    if (!paused()) return;
    Time::state().paused = false;
    // The presses and keys since the pause were the pause screen's: the one
    // that closed it must not reach the game's next step or frame.
    Input::state().dropEdges();
    AudioSystem::holdAll(AudioSystem::HoldPause, false);
    if (auto* s = screen().get()) world().destroy(s);
    screen() = {};
    traceChange(false, reason);
}

void goHome() {
    resume("home");
    if (auto& action = pause_state::homeAction())
        action();
    else
        sceneManager().loadScene(0);
}

void setHomeAction(std::function<void()> action) {
    pause_state::homeAction() = std::move(action);
}

} // namespace Pause

// Turns the frame's focus events and keys into pauses. Runs first in the UI
// phase: before the ads overlay, which also reads Escape (to close an ad).
class PauseModule final : public Module {
public:
    unsigned phases() const override { return phaseBit(FramePhase::Ui); }
    void run(FramePhase phase) override {
        if (phase != FramePhase::Ui) return;
        InputState& in = Input::state();
        if (in.focusLost) Pause::pause("focus");
        if (in.keysDown.empty()) return; // the usual frame: no key went down
        // Escape and Start belong to a full-screen ad while one is up.
        if (Services::overlay().up()) return;
        bool escape = in.keysDown.count("escape") > 0;
        bool start = in.keysDown.count("gamepad start") > 0;
        if (!escape && !start) return;
        if (Pause::paused())
            Pause::resume();
        else if (Pause::inPlay())
            Pause::pause(escape ? "escape" : "gamepad");
    }

    // The screen went with the old scene; a scene that comes in while the
    // game is paused (an immediate load) shows its own.
    void sceneActivated() override {
        if (Pause::paused()) pause_state::showScreen();
    }
};

std::unique_ptr<Module> makePauseModule() {
    return std::make_unique<PauseModule>();
}

} // namespace ls
