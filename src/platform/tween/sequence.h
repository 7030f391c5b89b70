// Sequence: tweens and callbacks laid out on one timeline. `append` starts a
// tween when everything added so far has finished; `join` starts it with the
// tween appended or inserted last; `insert` at a time. A tween added to a
// sequence is driven by it (its own delay shifts it within the sequence).
#pragma once

#include <functional>

#include "platform/tween/tween.h"

namespace ls {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(Tween t) : Tween(std::move(t)) {}

    Sequence& append(Tween tween);
    Sequence& join(Tween tween);
    Sequence& insert(float atSeconds, Tween tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float atSeconds, std::function<void()> callback);

    // The Tween setters, returning the sequence.
    Sequence& onComplete(std::function<void()> callback) {
        Tween::onComplete(std::move(callback));
        return *this;
    }
    Sequence& setDelay(float seconds) {
        Tween::setDelay(seconds);
        return *this;
    }
    Sequence& setKeepAlive(bool on = true) {
        Tween::setKeepAlive(on);
        return *this;
    }

private:
    void add(float at, Tween tween);
};

} // namespace ls
