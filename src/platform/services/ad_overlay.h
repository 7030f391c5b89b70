// AdOverlay: the full-screen part of the simulated ads (an interstitial with
// a close button, a rewarded video with a countdown and a skip control, the
// review dialog with "Not now"), drawn into the screen list of order 100 and
// clearly marked as simulated. One screen at a time.
//
// Windowed runs end a screen by its controls, "escape", or (a rewarded
// video) the end of its countdown. Headless runs end it after its length
// with the outcome the service chose from the policy.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/render/draw2d.h"
#include "platform/services/service_signal.h"

namespace ls {

struct InputState;

enum class AdScreenKind { Interstitial, RewardedVideo, Review };
enum class AdScreenEnd { Completed, Skipped, Closed };

class AdOverlay {
public:
    // An interstitial's close button shows after this countdown.
    static constexpr float kCloseDelaySeconds = 5;
    // Full-screen ads the player did not ask for (interstitials, and the
    // rewarded service's default placement standing in for one): at most
    // one a minute, and never right after another full-screen ad, counted
    // from the end of the last one.
    static constexpr double kUnrequestedGapSeconds = 60;

    explicit AdOverlay(bool headless) : headless_(headless) {}

    // Puts a screen up; `done` runs once, when it ends. False (and nothing
    // shown) when another screen is up.
    bool present(AdScreenKind kind, std::string title, float lengthSeconds, AdScreenEnd headlessEnd,
                 std::function<void(AdScreenEnd)> done, double now);
    bool up() const { return screen_.has_value(); }
    std::optional<AdScreenKind> kind() const;
    // Seconds left of a rewarded video's countdown (0 when none is up).
    float secondsLeft(double now) const;
    // Ends the screen that is up (no-op when none).
    void end(AdScreenEnd how);
    // Whether an interstitial's close button is there yet (always, for
    // the other screens: a video's skip and the review's "Not now").
    bool closable(double now) const;
    // Whether an ad the player did not ask for may show now; when not, the
    // reason is traced ("ads" op "cap") and the caller answers "no ad".
    bool allowsUnrequested(double now) const;

    // The application volume an ad plays at (0…1; 0 is muted), as a game
    // hands it to a real ad network: a muted game plays muted ads. Shown on
    // the screen and traced when a screen goes up.
    void setAppVolume(float volume);
    float appVolume() const { return appVolume_; }
    bool muted() const { return appVolume_ <= 0; }

    // True while a screen is up: game sound should pause. The signal fires
    // on each change.
    bool playing() const { return up(); }
    Signal<bool> playingChanged;

    // Presses on the controls and "escape" (an interstitial's only once it
    // can be closed). A screen covers everything, so every press while one
    // is up is taken (pointerTakenByUi).
    void handleInput(InputState& in, double now);
    // Ends screens whose time is up.
    void update(double now);
    void draw(Draw2DList& list, Vec2 screen, double now) const;

    // Control rectangles in screen pixels (origin bottom-left).
    static Rect closeButton(Vec2 screen);
    static Rect skipButton(Vec2 screen);
    static Rect notNowButton(Vec2 screen);
    static Rect rateButton(Vec2 screen);
    // Density-independent pixel: a 360 × 640 layout scaled to the screen.
    static float dp(Vec2 screen);

private:
    struct Screen {
        AdScreenKind kind;
        std::string title;
        double shownAt;
        float length;
        AdScreenEnd headlessEnd;
        std::function<void(AdScreenEnd)> done;
    };
    bool headless_;
    float appVolume_ = 1;
    double clock_ = 0;          // the services' clock at the last present or update
    double lastAdEnded_ = -1e9; // when the last interstitial or video came down
    std::optional<Screen> screen_;
};

} // namespace ls
