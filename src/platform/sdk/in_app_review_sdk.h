#pragma once

#include <memory>
#include <string_view>

#include "platform/sdk/sdk_operation.h"
#include "platform/sdk/sdk_slot.h"

namespace vellomar {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, StoreNotFound };

std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// A review flow the store has prepared; it can be launched once.
class ReviewInfo {
 public:
  virtual ~ReviewInfo() = default;
};

struct ReviewFlowResult {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::shared_ptr<const ReviewInfo> info;  // set exactly when there is no error
};

// The store's in-app review: request a flow, then launch it; both answer later.
class InAppReviewSdk {
 public:
  virtual ~InAppReviewSdk() = default;

  virtual std::shared_ptr<const SdkRequest<ReviewFlowResult>> RequestReviewFlow() = 0;
  virtual std::shared_ptr<const SdkRequest<ReviewErrorCode>> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// No store on this device: every request fails with StoreNotFound.
class NoStoreReviewSdk final : public InAppReviewSdk {
 public:
  std::shared_ptr<const SdkRequest<ReviewFlowResult>> RequestReviewFlow() override;
  std::shared_ptr<const SdkRequest<ReviewErrorCode>> LaunchReviewFlow(const ReviewInfo& info) override;
};

class InAppReview : public SdkSlot<InAppReviewSdk, NoStoreReviewSdk> {};

}  // namespace vellomar
