// --autoplay win|lose: a run that starts on a scene with a run bot is played
// by that bot throughout; otherwise each scene that has a bot gets its bot.
// Either runs at the start of every frame's input phase.
#include "platform/app/engine.h"
#include "platform/app/module_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/input/bot.h"

namespace ls {
namespace {

class AutoplayModule final : public Module {
public:
    explicit AutoplayModule(bool win) : win_(win) {}
    unsigned phases() const override { return phaseBit(FramePhase::Input); }
    void run(FramePhase phase) override {
        if (phase == FramePhase::Input && bot_) bot_->drive(*context().input);
    }
    void sceneActivated() override {
        const std::string& name = sceneManager().activeScene().name;
        if (firstScene_) {
            firstScene_ = false;
            bot_ = Bots::makeRun(name, win_);
            wholeRun_ = bot_ != nullptr;
        }
        if (wholeRun_) {
            bot_->sceneActivated(name);
            return;
        }
        bot_ = Bots::make(name, win_);
        if (!bot_) Log::info("autoplay: no bot for scene " + name);
    }

private:
    bool win_;
    bool firstScene_ = true;
    bool wholeRun_ = false; // bot_ is the run's bot
    std::unique_ptr<Bot> bot_;
};

// Order 5: after the script (which runs first), before the UI reads input.
LS_REGISTER_MODULE(5, Autoplay, [](Engine& e) -> std::unique_ptr<Module> {
    const std::string& mode = e.options().autoplay;
    if (mode.empty()) return nullptr;
    return std::make_unique<AutoplayModule>(mode == "win");
})

} // namespace
} // namespace ls
