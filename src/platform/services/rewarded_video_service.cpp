/*
 * Runs rewarded videos for named placements and tells a list of listeners, plus an optional
 * callback per show, how each went. initialize() must come first; it or load() then fills the
 * service, and show() opens the video through the hub's overlay. Refused and failed shows go
 * through fail(), and both outcomes end in finish(), so a show that gets its answer reports a
 * result either way.
 */
#include "platform/services/rewarded_video_service.h"

#include <algorithm>

#include "platform/services/service_hub.h"

namespace ls {
namespace {
const char* resultName(FinishResult r) {
    switch (r) {
    case FinishResult::Failed:
        return "Failed";
    case FinishResult::Skipped:
        return "Skipped";
    case FinishResult::Finished:
        return "Finished";
    }
    return "?";
}
} // namespace

template <class F> void RewardedVideoService::notify(F f) {
    // A listener may remove itself (or another) while it is told.
    auto copy = listeners_;
    // Walks the copy but checks the live list before each call, so a listener removed during the
    // round is not called. One added during the round waits for the next event.
    for (auto* l : copy)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void RewardedVideoService::initialize(const std::string& gameId, bool testMode) {
    traceAds("rewarded.initialize", gameId + (testMode ? " test" : ""));
    if (initialized_) return;
    // An empty identifier leaves the service uninitialised, so a later call with a proper one
    // still works.
    if (gameId.empty()) {
        traceAds("rewarded.error", "initialize: empty game identifier");
        return;
    }
    // Set before the answer arrives, so a second call cannot start another round. It stays set
    // when the fill fails; load() is then the way to try again.
    initialized_ = true;
    gameId_ = gameId;
    ServiceHub& hub = Services::hub();
    std::string failure = hub.loadFailure();
    hub.answer([this, failure] {
        if (!failure.empty()) {
            traceAds("rewarded.error", failure);
            notify([&](RewardedVideoListener& l) { l.onAdError(failure); });
            return;
        }
        filled_ = true;
        traceAds("rewarded.ready", kDefaultPlacement);
        notify([](RewardedVideoListener& l) { l.onAdReady(kDefaultPlacement); });
    });
}

void RewardedVideoService::addListener(RewardedVideoListener* l) {
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void RewardedVideoService::removeListener(RewardedVideoListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

// The placement name is ignored, as one fill serves them all. Nothing in these methods clears
// filled_, so once filled the service is ready again as soon as a show ends.
bool RewardedVideoService::isReady(const std::string&) const {
    return initialized_ && filled_ && !showing_;
}

void RewardedVideoService::load(const std::string& placement) {
    traceAds("rewarded.load", placement);
    // Before initialize() a load is traced but gets no answer, so listeners hear nothing.
    if (!initialized_) return;
    ServiceHub& hub = Services::hub();
    std::string failure = hub.loadFailure();
    hub.answer([this, placement, failure] {
        if (!failure.empty()) {
            traceAds("rewarded.error", placement + " " + failure);
            notify([&](RewardedVideoListener& l) { l.onAdError(failure); });
            return;
        }
        filled_ = true;
        traceAds("rewarded.ready", placement);
        notify([&](RewardedVideoListener& l) { l.onAdReady(placement); });
    });
}

void RewardedVideoService::show(const std::string& placement) {
    show(placement, nullptr);
}

void RewardedVideoService::show(const std::string& placement,
                                std::function<void(FinishResult)> onFinish) {
    traceAds("rewarded.show", placement);
    ServiceHub& hub = Services::hub();
    // The default placement stands in for an interstitial: the player did
    // not ask for it, so the frequency cap holds.
    if (placement == kDefaultPlacement && isReady(placement) &&
        !hub.overlay.allowsUnrequested(hub.queue.now())) {
        // The refusal travels through the hub like any other outcome, so callers handle one
        // asynchronous path. Listeners get the error first, then a Failed finish.
        hub.answer(
            [this, placement, onFinish] { fail(placement, "no ad: frequency cap", onFinish); });
        return;
    }
    if (!isReady(placement)) {
        // The reasons are tested in this order because an uninitialised service is also unfilled;
        // "not ready" is left for one that is initialised and idle but has no fill.
        std::string why = !initialized_ ? "not initialised"
                          : showing_    ? "another video is showing"
                                        : "not ready";
        hub.answer([this, placement, why, onFinish] { fail(placement, why, onFinish); });
        return;
    }
    // Claimed before the delayed answer, so a second show() during the wait is refused with
    // "another video is showing" and cannot queue a second video.
    showing_ = true;
    hub.answer([this, &hub, placement, onFinish] {
        AdScreenEnd headlessEnd =
            hub.policy() == AdPolicy::Skip ? AdScreenEnd::Skipped : AdScreenEnd::Completed;
        bool shown = hub.overlay.present(
            AdScreenKind::RewardedVideo, "Rewarded video: " + placement,
            hub.headlessShowSeconds(AdScreenKind::RewardedVideo), headlessEnd,
            [this, placement, onFinish](AdScreenEnd how) {
                // Released before finish(), so a listener or callback may start the next show from
                // within its notification.
                showing_ = false;
                // Only Completed counts as Finished; a plain Closed is reported as Skipped, like a
                // real skip.
                finish(placement,
                       how == AdScreenEnd::Completed ? FinishResult::Finished
                                                     : FinishResult::Skipped,
                       onFinish);
            },
            hub.queue.now());
        // The overlay can be taken by another ad during the delay, so the claim is given back
        // here; otherwise isReady() would stay false.
        if (!shown) {
            showing_ = false;
            fail(placement, "another ad is on screen", onFinish);
            return;
        }
        traceAds("rewarded.start", placement);
        notify([&](RewardedVideoListener& l) { l.onAdStart(placement); });
    });
}

// Reports the error, then finishes as Failed, so code that waits only for a finish is also
// released.
void RewardedVideoService::fail(const std::string& placement, const std::string& why,
                                const std::function<void(FinishResult)>& onFinish) {
    traceAds("rewarded.error", placement + ": " + why);
    notify([&](RewardedVideoListener& l) { l.onAdError(placement + ": " + why); });
    finish(placement, FinishResult::Failed, onFinish);
}

// The order is fixed: every current listener gets onAdFinish, then they get onShowComplete, and
// the show's own callback runs last. A listener that removes itself in the first round misses the
// second.
void RewardedVideoService::finish(const std::string& placement, FinishResult result,
                                  const std::function<void(FinishResult)>& onFinish) {
    traceAds("rewarded.finish", placement + " " + resultName(result));
    ShowCompletion state = result == FinishResult::Finished  ? ShowCompletion::Completed
                           : result == FinishResult::Skipped ? ShowCompletion::Skipped
                                                             : ShowCompletion::Other;
    notify([&](RewardedVideoListener& l) { l.onAdFinish(placement, result); });
    notify([&](RewardedVideoListener& l) { l.onShowComplete(placement, state); });
    if (onFinish) onFinish(result);
}

} // namespace ls
