// --autoplay win|lose: a run that starts on a scene with a run bot is played
// by that bot throughout; otherwise each scene that has a bot gets its bot.
// Either runs at the start of every frame's input phase. A run bot's run
// ends with a one-line summary once it has played the rounds asked for.
#include <cstdio>

#include "platform/app/autoplay_module.h"
#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/input/bot.h"
#include "platform/input/paced_bot.h"

namespace ls {
namespace {

class AutoplayModule final : public Module {
public:
    AutoplayModule(bool win, int rounds, bool human, uint64_t seed)
        : win_(win), rounds_(rounds), human_(human), seed_(seed) {
        Bots::setReactionSeconds(human_ ? BotPace{}.reaction : 0);
    }
    ~AutoplayModule() override { Bots::setReactionSeconds(0); }
    unsigned phases() const override { return phaseBit(FramePhase::Input); }
    void run(FramePhase phase) override {
        if (phase == FramePhase::Input && bot_) bot_->drive(*context().input);
    }
    void sceneActivated() override {
        const std::string& name = sceneManager().activeScene().name;
        if (firstScene_) {
            firstScene_ = false;
            bot_ = paced(Bots::makeRun(name, win_));
            wholeRun_ = bot_ != nullptr;
        }
        if (wholeRun_) {
            bot_->sceneActivated(name);
            if (bot_->roundsPlayed() >= rounds_) finish();
            return;
        }
        bot_ = paced(Bots::make(name, win_));
        if (!bot_) Log::info("autoplay: no bot for scene " + name);
    }

private:
    std::unique_ptr<Bot> paced(std::unique_ptr<Bot> bot) {
        if (!bot || !human_) return bot;
        return std::make_unique<PacedBot>(std::move(bot), BotPace{}, seed_,
                                          [] { return context().time.time; });
    }
    void finish() {
        char line[512];
        std::snprintf(line, sizeof line, "autoplay: %d round%s: %s; %.1f s of game time",
                      bot_->roundsPlayed(), bot_->roundsPlayed() == 1 ? "" : "s",
                      bot_->summary().c_str(), context().time.time);
        std::printf("%s\n", line);
        std::fflush(stdout);
        trace().emit("autoplay", {{"msg", std::string(line)}});
        quitApplication(0);
    }

    bool win_;
    int rounds_;
    bool human_;
    uint64_t seed_;
    bool firstScene_ = true;
    bool wholeRun_ = false; // bot_ is the run's bot
    std::unique_ptr<Bot> bot_;
};

} // namespace

std::unique_ptr<Module> makeAutoplayModule(bool win, int rounds, bool humanPace, uint64_t seed) {
    return std::make_unique<AutoplayModule>(win, rounds, humanPace, seed);
}

} // namespace ls
