#include "platform/services/services_module.h"

#include "platform/audio/audio_system.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/draw2d.h"
#include "platform/services/review_quota.h"

namespace ls {

ServicesModule::ServicesModule(Settings settings, bool headless)
    : hub_(std::move(settings), headless) {
    Services::setHub(&hub_);
    // Game sound holds while a full-screen ad is up.
    hub_.overlay.playingChanged.connect(
        [](bool up) { AudioSystem::holdAll(AudioSystem::HoldAd, up); });
    ReviewQuota::useFixedClock(headless);
    ReviewQuota::countRun();
}

ServicesModule::~ServicesModule() {
    if (&Services::hub() == &hub_) Services::setHub(nullptr);
}

void ServicesModule::run(FramePhase phase) {
    // The engine clock, not the scaled game clock: a game paused with
    // timeScale 0 still gets its answers. Fixed steps headless, so repeatable.
    double now = Time::state().unscaledTime;
    if (phase == FramePhase::Ui) {
        InputState& in = Input::state();
        hub_.overlay.handleInput(in, now);
        if (!hub_.overlay.up()) hub_.mobileAds.handleInput(in);
        hub_.queue.run(now);
        hub_.overlay.update(now);
    } else if (phase == FramePhase::Render) {
        Draw2DList& list = Draw2D::screen(kOverlayListOrder);
        // Refilled each frame; a headless run has no renderer to clear it.
        list.clear();
        Vec2 screen = Input::screenSize();
        hub_.mobileAds.drawBanners(list, screen);
        hub_.overlay.draw(list, screen, now);
    }
}

} // namespace ls
