#pragma once

#include "framework/core/service_provider.h"
#include "framework/scene/async_manager.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {

// A real scene and frame loop, with the async manager made as at start-up. Services are shut
// down at the end so that no test leaks its services into the next.
struct FrameworkWorld {
  FrameworkWorld() { AsyncManager::Initialize(); }
  ~FrameworkWorld() {
    ServiceProvider::Shutdown();
    Time::Reset();
  }

  struct ResetTime {
    ResetTime() { Time::Reset(); }
  } resetTime;
  Scene scene;
  FrameLoop loop{scene};
};

}  // namespace vellomar
