/*
 * Simulates the two steps of a store review: a request that yields an info object, and a launch
 * that uses it to open a dialog. Each call returns its operation at once, and a later hub answer
 * completes it. The callbacks hold the operation by shared pointer, so it survives even if the
 * caller drops it.
 */
#include "platform/services/review_manager.h"

#include "platform/services/review_quota.h"
#include "platform/services/service_hub.h"

namespace ls {

// done_ is set last, so whoever finds the operation finished also finds its error and info in
// place.
void ReviewOperation::complete(ReviewError error, std::shared_ptr<ReviewInfo> info) {
    error_ = error;
    info_ = std::move(info);
    progress_ = 1;
    done_ = true;
}

std::shared_ptr<ReviewOperation> ReviewManager::requestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    traceAds("review.request", "");
    ServiceHub& hub = Services::hub();
    // Reviews do not depend on ad fill: only a failing network refuses them.
    bool fails = hub.policy() == AdPolicy::Fail;
    hub.answer([op, fails] {
        // Ids start at 1, are shared by all managers, and advance only when a request succeeds.
        static int lastId = 0;
        if (fails)
            op->complete(ReviewError::ServiceUnavailable);
        else
            op->complete(ReviewError::NoError, std::make_shared<ReviewInfo>(ReviewInfo{++lastId}));
        traceAds("review.requested", "error " + std::to_string(static_cast<int>(op->error())));
    });
    return op;
}

std::shared_ptr<ReviewOperation> ReviewManager::launchReviewFlow(std::shared_ptr<ReviewInfo> info) {
    auto op = std::make_shared<ReviewOperation>();
    traceAds("review.launch", info ? std::to_string(info->id) : "no info");
    ServiceHub& hub = Services::hub();
    auto done = [op](ReviewError e) {
        op->complete(e);
        traceAds("review.completed", "error " + std::to_string(static_cast<int>(e)));
    };
    // A request that failed carries no info, so passing its result straight on ends here with
    // InvalidRequest.
    if (!info) {
        hub.answer([done] { done(ReviewError::InvalidRequest); });
        return op;
    }
    hub.answer([&hub, done] {
        // Over the store's quota nothing shows, and the flow still ends well.
        std::string refused = ReviewQuota::refusal();
        if (!refused.empty()) {
            traceAds("review.quota", refused);
            done(ReviewError::NoError);
            return;
        }
        // The store may decline to show the dialog; the flow still ends well.
        bool shown = hub.overlay.present(
            AdScreenKind::Review, "Enjoying the game? Rate it in the store.",
            hub.headlessShowSeconds(AdScreenKind::Review), AdScreenEnd::Closed,
            [done](AdScreenEnd) { done(ReviewError::NoError); }, hub.queue.now());
        // Only a dialog that opened counts against the quota, and closing it completes the
        // operation. Otherwise there is nothing to close, so the operation is completed here.
        if (shown)
            ReviewQuota::noteShown();
        else
            done(ReviewError::NoError);
    });
    return op;
}

} // namespace ls
