/*
 * Supplies the shared behaviour behind Await, creating the manager on first use.
 */
#include "framework/scene/await.h"

#include "framework/scene/async_manager.h"

namespace vellomar {

AsyncBehaviour& Await::Shared() {
  if (AsyncManager::Behaviour == nullptr) AsyncManager::Initialize();
  return *AsyncManager::Behaviour;
}

}  // namespace vellomar
