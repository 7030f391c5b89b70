/*
 * Runs one full-screen ad or review dialog at a time. present() stores it in screen_,
 * handleInput() and update() decide when it is over, and both finish it through end(), which
 * clears the state, signals the change and calls the callback. draw() only reads that state and
 * uses the same button rectangles as the hit tests, so what is seen is what can be pressed. Times
 * are the caller's seconds; clock_ keeps the latest one because end() takes no time.
 */
#include "platform/services/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/input/input.h"
#include "platform/services/service_hub.h"

namespace ls {
namespace {
const Color kShade{0.05f, 0.05f, 0.08f, 0.96f};
const Color kPanel{0.16f, 0.17f, 0.22f, 1};
const Color kMark{1, 0.8f, 0.1f, 1};
const Color kButton{0.3f, 0.32f, 0.4f, 1};
const Color kText = Color::white();
constexpr const char* kMarkText = "SIMULATED AD";
} // namespace

float AdOverlay::dp(Vec2 screen) {
    // The smaller ratio makes the layout fit both ways: 1080 × 1920 gives 3, while 1920 × 1080
    // gives about 1.69. The floor keeps controls from vanishing on tiny screens.
    return std::max(0.5f, std::min(screen.x / 360, screen.y / 640));
}

// 48 dp controls: large enough for a thumb.
Rect AdOverlay::closeButton(Vec2 s) {
    float d = dp(s);
    // On 360 × 640 this spans x 300 to 348 and y 580 to 628, inside the top band and right of the
    // mark's text, which ends at 288.
    return {s.x - 60 * d, s.y - 60 * d, 48 * d, 48 * d};
}
Rect AdOverlay::skipButton(Vec2 s) {
    float d = dp(s);
    return {s.x - 132 * d, 40 * d, 120 * d, 48 * d};
}
Rect AdOverlay::notNowButton(Vec2 s) {
    float d = dp(s);
    // Together with the rate button this leaves a 16 dp gap about the centre: on 360 × 640 they
    // span x 52 to 172 and 188 to 308.
    return {s.x * 0.5f - 128 * d, s.y * 0.5f - 80 * d, 120 * d, 48 * d};
}
Rect AdOverlay::rateButton(Vec2 s) {
    float d = dp(s);
    return {s.x * 0.5f + 8 * d, s.y * 0.5f - 80 * d, 120 * d, 48 * d};
}

bool AdOverlay::present(AdScreenKind kind, std::string title, float lengthSeconds,
                        AdScreenEnd headlessEnd, std::function<void(AdScreenEnd)> done,
                        double now) {
    // A refused call drops `done` without running it, so the caller must act on the false result.
    if (screen_) return false;
    char sound[32];
    std::snprintf(sound, sizeof sound, "volume %.2f", appVolume_);
    traceAds("overlay.sound", muted() ? "muted" : sound);
    // Set here too, so that a screen ended before the next update still records a current time.
    clock_ = now;
    // Stored before the signal, so listeners already find up() true.
    screen_ = Screen{kind, std::move(title), now, lengthSeconds, headlessEnd, std::move(done)};
    playingChanged.emit(true);
    return true;
}

void AdOverlay::setAppVolume(float volume) {
    // NaN and infinities fall back to full volume, since clamp cannot bring NaN into range.
    appVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

std::optional<AdScreenKind> AdOverlay::kind() const {
    if (!screen_) return std::nullopt;
    return screen_->kind;
}

float AdOverlay::secondsLeft(double now) const {
    if (!screen_ || screen_->kind != AdScreenKind::RewardedVideo) return 0;
    return std::max(0.0f, screen_->length - static_cast<float>(now - screen_->shownAt));
}

void AdOverlay::end(AdScreenEnd how) {
    if (!screen_) return;
    // Cleared first: `done` may put the next screen up.
    auto done = std::move(screen_->done);
    // A review dialog is not an ad and does not restart the gap. The kind must be read before the
    // reset below.
    if (screen_->kind != AdScreenKind::Review) lastAdEnded_ = clock_;
    screen_.reset();
    // Signalled before `done` runs: if `done` presents another screen, listeners get false and
    // then true, in that order.
    playingChanged.emit(false);
    if (done) done(how);
}

bool AdOverlay::closable(double now) const {
    if (!screen_ || screen_->kind != AdScreenKind::Interstitial) return true;
    // The tiny tolerance absorbs rounding in the clock, so exactly five seconds counts as reached.
    return now - screen_->shownAt + 1e-9 >= kCloseDelaySeconds;
}

bool AdOverlay::allowsUnrequested(double now) const {
    if (up()) {
        traceAds("cap", "refused: another full-screen ad is up");
        return false;
    }
    // lastAdEnded_ starts far in the past, so the first ad passes. Later, 59.5 s after an ad is
    // refused and 60 s is allowed.
    double since = now - lastAdEnded_;
    if (since + 1e-9 >= kUnrequestedGapSeconds) return true;
    char why[96];
    std::snprintf(why, sizeof why, "refused: %.1f s since the last full-screen ad", since);
    traceAds("cap", why);
    return false;
}

void AdOverlay::handleInput(InputState& in, double now) {
    if (!screen_) return;
    clock_ = now;
    in.screenCovered = true;
    if (in.pointerDown || in.pointerHeld || in.pointerUp) in.pointerTakenByUi = true;
    bool escape = in.keysDown.count("escape") > 0;
    Vec2 s = in.screenSize;
    Vec2 p = in.pointerPosition;
    bool press = in.pointerDown;
    switch (screen_->kind) {
    case AdScreenKind::Interstitial:
        // During the countdown "escape" does nothing either, though the press has already been
        // taken from the game.
        if (!closable(now)) break;
        if (escape || (press && closeButton(s).contains(p))) end(AdScreenEnd::Closed);
        break;
    case AdScreenKind::RewardedVideo:
        if (escape || (press && skipButton(s).contains(p))) end(AdScreenEnd::Skipped);
        break;
    case AdScreenKind::Review:
        // Both buttons end with the same outcome, so the callback cannot tell which one was
        // pressed.
        if (escape || (press && (notNowButton(s).contains(p) || rateButton(s).contains(p))))
            end(AdScreenEnd::Closed);
        break;
    }
}

void AdOverlay::update(double now) {
    clock_ = now;
    if (!screen_) return;
    bool timeUp = now - screen_->shownAt + 1e-9 >= screen_->length;
    if (!timeUp) return;
    // Headless runs have no one to press a control, so every kind ends by time. In a window only
    // the video does; the other kinds wait for input.
    if (headless_)
        end(screen_->headlessEnd);
    else if (screen_->kind == AdScreenKind::RewardedVideo)
        end(AdScreenEnd::Completed);
}

void AdOverlay::draw(Draw2DList& list, Vec2 s, double now) const {
    if (!screen_) return;
    float d = dp(s);
    list.image({0, 0, s.x, s.y}, kShade);
    // The mark: a yellow band across the top, so no one takes it for the game.
    list.image({0, s.y - 72 * d, s.x, 72 * d}, kMark);
    list.text({12 * d, s.y - 72 * d, s.x - 84 * d, 72 * d}, kMarkText, 22 * d, Color::black())
        .bold = true;
    // The game's sound setting holds for the ad too; say so where it is off.
    if (muted())
        list.text({12 * d, s.y - 104 * d, 160 * d, 28 * d}, "Sound off", 14 * d, kMark).align =
            TextAlign::Left;
    if (screen_->kind == AdScreenKind::Review) {
        Rect box{s.x * 0.5f - 150 * d, s.y * 0.5f - 100 * d, 300 * d, 200 * d};
        list.image(box, kPanel).shape = ImageShape::Rounded;
        list.text({box.x, box.y + 110 * d, box.w, 60 * d}, screen_->title, 20 * d, kText).wrap =
            true;
        list.image(notNowButton(s), kButton).shape = ImageShape::Rounded;
        list.text(notNowButton(s), "Not now", 18 * d, kText);
        list.image(rateButton(s), kButton).shape = ImageShape::Rounded;
        list.text(rateButton(s), "Rate", 18 * d, kText);
        return;
    }
    list.text({0, s.y * 0.5f, s.x, 60 * d}, screen_->title, 24 * d, kText).wrap = true;
    if (screen_->kind == AdScreenKind::Interstitial) {
        list.image(closeButton(s), kButton).shape = ImageShape::Circle;
        if (closable(now)) {
            list.text(closeButton(s), "X", 24 * d, kText).bold = true;
        } else {
            // The countdown to the close button, in its place.
            float left = kCloseDelaySeconds - static_cast<float>(now - screen_->shownAt);
            // Rounded up, so 4.7 s left reads 5 and the last part of a second still reads 1.
            list.text(closeButton(s), std::to_string(static_cast<int>(std::ceil(left))), 22 * d,
                      kMark)
                .bold = true;
        }
        return;
    }
    // Rounded up as well: 0.2 s left shows 1, and 0 appears only when the time has run out.
    int left = static_cast<int>(std::ceil(secondsLeft(now)));
    list.text({0, s.y * 0.5f - 70 * d, s.x, 50 * d}, "Reward in " + std::to_string(left) + " s",
              20 * d, kMark);
    list.image(skipButton(s), kButton).shape = ImageShape::Rounded;
    list.text(skipButton(s), "Skip (no reward)", 14 * d, kText);
}

} // namespace ls
