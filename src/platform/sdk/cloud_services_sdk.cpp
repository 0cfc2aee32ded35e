/*
 * Gives the inert services requests that are already complete when returned, so nobody waits on
 * them, and a consent result left at its defaults.
 */
#include "platform/sdk/cloud_services_sdk.h"

namespace vellomar {

std::shared_ptr<const SdkOperation> InertCloudServicesSdk::InitializeAsync() {
  auto operation = std::make_shared<SdkOperation>();
  operation->Complete();
  return operation;
}

std::shared_ptr<const SdkRequest<ConsentCheckResult>> InertCloudServicesSdk::CheckForRequiredConsents() {
  auto request = std::make_shared<SdkRequest<ConsentCheckResult>>();
  request->Complete();
  return request;
}

}  // namespace vellomar
