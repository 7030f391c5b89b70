// ReviewManager: the simulated store review service. Both steps are
// asynchronous operations a routine can co_await; each ends with an error
// code (ReviewError::NoError when it went through).
//
//   auto request = manager.requestReviewFlow();
//   co_await request;
//   if (request->error() != ReviewError::NoError) co_return;
//   auto launch = manager.launchReviewFlow(request->info());
//   co_await launch;
#pragma once

#include <memory>

#include "platform/core/async_operation.h"

namespace ls {

enum class ReviewError { NoError = 0, ServiceUnavailable = 1, InvalidRequest = 2 };

// What a successful request hands to the launch.
struct ReviewInfo {
    int id = 0;
};

class ReviewOperation final : public AsyncOperation {
public:
    ReviewError error() const { return error_; }
    std::shared_ptr<ReviewInfo> info() const { return info_; }
    void complete(ReviewError error, std::shared_ptr<ReviewInfo> info = nullptr);

private:
    ReviewError error_ = ReviewError::NoError;
    std::shared_ptr<ReviewInfo> info_;
};

class ReviewManager {
public:
    std::shared_ptr<ReviewOperation> requestReviewFlow();
    // Shows the review dialog; the operation ends when it is closed.
    std::shared_ptr<ReviewOperation> launchReviewFlow(std::shared_ptr<ReviewInfo> info);
};

} // namespace ls
