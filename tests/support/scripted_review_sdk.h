#pragma once

#include <memory>
#include <vector>

#include "platform/sdk/in_app_review_sdk.h"

namespace vellomar {

// An in-app review whose requests a test answers by hand, with the errors it chooses.
class ScriptedReviewSdk final : public InAppReviewSdk {
 public:
  std::shared_ptr<const SdkRequest<ReviewFlowResult>> RequestReviewFlow() override {
    Requests.push_back(std::make_shared<SdkRequest<ReviewFlowResult>>());
    return Requests.back();
  }
  std::shared_ptr<const SdkRequest<ReviewErrorCode>> LaunchReviewFlow(const ReviewInfo& info) override {
    LaunchedInfos.push_back(&info);
    Launches.push_back(std::make_shared<SdkRequest<ReviewErrorCode>>());
    return Launches.back();
  }

  // Answers the latest flow request: a prepared flow, or `error` without one.
  void AnswerRequest(ReviewErrorCode error = ReviewErrorCode::NoError) {
    auto& request = *Requests.back();
    request.result.error = error;
    if (error == ReviewErrorCode::NoError) request.result.info = std::make_shared<ReviewInfo>();
    request.Complete();
  }
  void AnswerLaunch(ReviewErrorCode error = ReviewErrorCode::NoError) {
    Launches.back()->result = error;
    Launches.back()->Complete();
  }

  std::vector<std::shared_ptr<SdkRequest<ReviewFlowResult>>> Requests;
  std::vector<std::shared_ptr<SdkRequest<ReviewErrorCode>>> Launches;
  std::vector<const ReviewInfo*> LaunchedInfos;
};

}  // namespace vellomar
