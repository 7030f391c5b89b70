#include "platform/input/paced_bot.h"

#include <algorithm>

namespace ls {

PacedBot::PacedBot(std::unique_ptr<Bot> inner, BotPace pace, uint64_t seed,
                   std::function<double()> clock)
    : inner_(std::move(inner)), pace_(pace), random_(seed), clock_(std::move(clock)) {}

void PacedBot::sceneActivated(const std::string& sceneName) {
    inner_->sceneActivated(sceneName);
}

void PacedBot::queue(Kind kind, Vec2 at, std::string key) {
    // One delay per gesture keeps a press, its moves and its release in order.
    if (kind == Kind::Press || kind == Kind::KeyPress) {
        std::uniform_real_distribution<double> d(pace_.reaction - pace_.jitter,
                                                 pace_.reaction + pace_.jitter);
        gestureDelay_ = d(random_);
    }
    double due = std::max(clock_() + gestureDelay_, lastDue_);
    lastDue_ = due;
    pending_.push_back({due, kind, at, std::move(key)});
}

void PacedBot::drive(InputState& input) {
    // The bot acts on its own copy of the input, as if it were the screen.
    intent_.beginFrame();
    intent_.screenSize = input.screenSize;
    inner_->drive(intent_);
    if (intent_.pointerDown) {
        queue(Kind::Press, intent_.pointerPosition);
    } else if (intent_.pointerHeld) {
        queue(Kind::Move, intent_.pointerPosition);
    }
    if (intent_.pointerUp) queue(Kind::Release, intent_.pointerPosition);
    for (const auto& k : intent_.keysDown) queue(Kind::KeyPress, {}, k);
    for (const auto& k : intent_.keysUp) queue(Kind::KeyRelease, {}, k);
    intent_.endPhysicsStep();

    double now = clock_();
    while (!pending_.empty() && pending_.front().due <= now) {
        Action a = std::move(pending_.front());
        pending_.pop_front();
        switch (a.kind) {
        case Kind::Press:
            dropping_ = a.due - lastTap_ < 1.0 / pace_.tapsPerSecond;
            if (dropping_) break;
            lastTap_ = a.due;
            input.press(a.at);
            break;
        case Kind::Move:
            if (!dropping_ && input.pointerHeld) input.move(a.at);
            break;
        case Kind::Release:
            if (!dropping_) input.release(a.at);
            dropping_ = false;
            break;
        case Kind::KeyPress: input.keyPress(a.key); break;
        case Kind::KeyRelease: input.keyRelease(a.key); break;
        }
    }
}

} // namespace ls
