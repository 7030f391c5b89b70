/*
 * Watches a bar's fill by comparing it with the value of the previous frame, so whatever changes
 * the bar needs no link to this component. Each change starts a sound, a burst and a swell, and
 * the swell then plays out over the following frames.
 */
#include "levels/final/barfeedback.h"

#include <algorithm>
#include <cmath>

#include "core/SoundManager.h"
#include "platform/core/time.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(barfeedback)

void barfeedback::reflect(Reflector<barfeedback>& r) {
    r.field("fill", &barfeedback::fill);
    r.field("riseSound", &barfeedback::riseSound);
    r.field("dropSound", &barfeedback::dropSound);
    r.field("riseBurst", &barfeedback::riseBurst);
    r.field("dropBurst", &barfeedback::dropBurst);
    r.field("swell", &barfeedback::swell);
    r.field("swellSeconds", &barfeedback::swellSeconds);
    r.requireSet("fill", &barfeedback::fill);
}

void barfeedback::start() {
    baseScale_ = transform().localScale();
    // Starting from the bar's present fill keeps the first frame from being taken for a change.
    if (fill) last_ = fill->fillAmount();
}

void barfeedback::update() {
    if (!fill) return;
    float now = fill->fillAmount();
    if (now != last_) {
        bool rose = now > last_;
        last_ = now;
        const std::string& sound = rose ? riseSound : dropSound;
        if (!sound.empty()) SoundManager::play(sound);
        if (auto& burst = rose ? riseBurst : dropBurst) burst->play();
        // A change during a swell starts it over from the beginning.
        swellLeft_ = swellSeconds;
    }
    // Also guards the division below against a swell length of zero.
    if (swellLeft_ <= 0 || swellSeconds <= 0) return;
    swellLeft_ = std::max(0.0f, swellLeft_ - Time::deltaTime());
    float phase = 1 - swellLeft_ / swellSeconds; // 0…1 over the swell
    // Half a sine wave: with swell 1.3 the factor is 1 at phase 0, 1.3 at phase 0.5 and back to 1
    // at phase 1. Scaling from baseScale_ keeps repeated swells from adding up.
    float k = 1 + (swell - 1) * std::sin(phase * 3.14159265f);
    transform().setLocalScale(baseScale_ * k);
}

} // namespace game
