#pragma once

#include <gtest/gtest.h>

#include "framework/core/service_provider.h"
#include "framework/scene/event_service.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/ui/screen.h"

namespace vellomar {

// A headless scene with the real event service and frame loop, torn down the way the
// application ends: objects first (the hidden event-service object last), then the services.
class UiAudioSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Screen::Reset();
    ServiceProvider::GetService<EventService>();
  }
  void TearDown() override {
    _scene.DestroyAll();
    ServiceProvider::Shutdown();
    Time::Reset();
    Screen::Reset();
  }

  // An inactive object to configure before its components wake up; activate it when ready.
  GameObject& Compose(const char* name, Transform* parent = nullptr) {
    GameObject& object = _scene.CreateObject(name, parent);
    object.SetActive(false);
    return object;
  }

  void Frames(int count) { _loop.RunFrames(count); }

  Scene _scene;
  FrameLoop _loop{_scene};
};

}  // namespace vellomar
