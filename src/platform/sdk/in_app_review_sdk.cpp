/*
 * Gives review error codes printable names and implements the review service for a device without
 * a store, whose requests are completed before they are returned, so a caller has no frame to wait
 * for.
 */
#include "platform/sdk/in_app_review_sdk.h"

namespace vellomar {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
    case ReviewErrorCode::StoreNotFound:
      return "StoreNotFound";
  }
  // Reached only by a value outside the enum, such as a cast integer; the switch has no default.
  return "Unknown";
}

std::shared_ptr<const SdkRequest<ReviewFlowResult>> NoStoreReviewSdk::RequestReviewFlow() {
  auto request = std::make_shared<SdkRequest<ReviewFlowResult>>();
  request->result.error = ReviewErrorCode::StoreNotFound;
  request->Complete();
  return request;
}

std::shared_ptr<const SdkRequest<ReviewErrorCode>> NoStoreReviewSdk::LaunchReviewFlow(const ReviewInfo&) {
  auto request = std::make_shared<SdkRequest<ReviewErrorCode>>();
  request->result = ReviewErrorCode::StoreNotFound;
  request->Complete();
  return request;
}

}  // namespace vellomar
