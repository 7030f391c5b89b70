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
    double due = clock_() + gestureDelay_;
    if (kind == Kind::Press) {
        double gap = 1.0 / pace_.tapsPerSecond;
        // A press still waiting for the finger gives way, with its gesture.
        while (taps_.size() > 1 && taps_.back() > due) {
            while (pending_.back().kind != Kind::Press)
                pending_.pop_back();
            pending_.pop_back();
            taps_.pop_back();
        }
        if (!taps_.empty()) due = std::max(due, taps_.back() + gap);
    }
    due = std::max(due, pending_.empty() ? applied_ : pending_.back().due);
    if (kind == Kind::Press) taps_.push_back(due);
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
    for (const auto& k : intent_.keysDown)
        queue(Kind::KeyPress, {}, k);
    for (const auto& k : intent_.keysUp)
        queue(Kind::KeyRelease, {}, k);
    intent_.endPhysicsStep();

    double now = clock_();
    while (!pending_.empty() && pending_.front().due <= now) {
        // Frames fall where they will: the finger keeps its gap as it lands.
        if (pending_.front().kind == Kind::Press &&
            now - pressedAt_ < 1.0 / pace_.tapsPerSecond - 1e-6)
            break;
        Action a = std::move(pending_.front());
        pending_.pop_front();
        applied_ = a.due;
        if (a.kind == Kind::Press)
            while (taps_.size() > 1 && taps_[1] <= a.due)
                taps_.pop_front();
        switch (a.kind) {
        case Kind::Press:
            input.press(a.at);
            pressedAt_ = now;
            break;
        case Kind::Move:
            input.move(a.at);
            break;
        case Kind::Release:
            input.release(a.at);
            break;
        case Kind::KeyPress:
            input.keyPress(a.key);
            break;
        case Kind::KeyRelease:
            input.keyRelease(a.key);
            break;
        }
    }
}

} // namespace ls
