/*
 * Plays a store's two review steps with preset errors, each answered through a fresh request
 * object that completes one frame later.
 */
#include "platform/sdk/in_app_review_desktop_sdk.h"

#include "framework/core/log.h"

namespace vellomar {

std::shared_ptr<const SdkRequest<ReviewFlowResult>> DesktopInAppReviewSdk::RequestReviewFlow() {
  auto request = std::make_shared<SdkRequest<ReviewFlowResult>>();
  request->result.error = _requestError;
  if (_requestError == ReviewErrorCode::NoError) request->result.info = std::make_shared<ReviewInfo>();
  // The result is filled in before completion is scheduled, so whoever sees the request done also
  // sees its final answer.
  request->CompleteAfterFrames(1);
  return request;
}

std::shared_ptr<const SdkRequest<ReviewErrorCode>> DesktopInAppReviewSdk::LaunchReviewFlow(
    const ReviewInfo&) {
  ++_launches;
  Log::Info("Desktop store: the in-app review dialog would show now.");
  auto request = std::make_shared<SdkRequest<ReviewErrorCode>>();
  request->result = _launchError;
  request->CompleteAfterFrames(1);
  return request;
}

}  // namespace vellomar
