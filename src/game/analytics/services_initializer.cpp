#include "game/analytics/services_initializer.h"

#include "framework/core/log.h"
#include "framework/scene/await.h"
#include "platform/sdk/cloud_services_sdk.h"

namespace vellomar {

void ServicesInitializer::Start() { _routines.Start(InitializeServices()); }

Routine ServicesInitializer::InitializeServices() {
  CloudServicesSdk& services = CloudServices::Sdk();
  const auto initialization = services.InitializeAsync();
  co_await Await::AsyncOp(initialization);
  const auto consents = services.CheckForRequiredConsents();
  co_await Await::AsyncOp(consents);
  _finished = true;
  // The consents themselves are not used; only an unexpected failure is worth a line.
  if (consents->result.error == ConsentCheckResult::Error::Other)
    Log::Error("ServicesInitializer: the start of the cloud services failed: " + consents->result.message);
}

}  // namespace vellomar
