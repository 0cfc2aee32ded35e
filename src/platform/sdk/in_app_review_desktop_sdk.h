#pragma once

#include "platform/sdk/in_app_review_sdk.h"

namespace vellomar {

// The desktop store's review: a flow is prepared a frame after it is asked for, and launching
// it opens nothing (a log line says the dialog would show) and finishes a frame later. Either
// step can be told to fail with the given error.
class DesktopInAppReviewSdk final : public InAppReviewSdk {
 public:
  DesktopInAppReviewSdk(ReviewErrorCode requestError = ReviewErrorCode::NoError,
                        ReviewErrorCode launchError = ReviewErrorCode::NoError)
      : _requestError(requestError), _launchError(launchError) {}

  std::shared_ptr<const SdkRequest<ReviewFlowResult>> RequestReviewFlow() override;
  std::shared_ptr<const SdkRequest<ReviewErrorCode>> LaunchReviewFlow(const ReviewInfo& info) override;

  int launches() const { return _launches; }

 private:
  ReviewErrorCode _requestError;
  ReviewErrorCode _launchError;
  int _launches = 0;
};

}  // namespace vellomar
