#pragma once

#include <cstdint>
#include <optional>

#include "framework/core/async_operation.h"

namespace vellomar {

// A request to an outside SDK that finishes later: on a given frame (the desktop stand-ins
// answer a frame or a few later, as a phone's services answer asynchronously) or when its SDK
// completes it by hand (test doubles).
class SdkOperation : public AsyncOperation {
 public:
  bool isDone() const override;
  // Done once `frames` more frames have begun; 0 completes it at once.
  void CompleteAfterFrames(int frames);
  void Complete() { _done = true; }

 private:
  bool _done = false;
  std::optional<int64_t> _doneAtFrame;
};

// An SDK request with the value it yields, readable once it is done.
template <class Result>
class SdkRequest final : public SdkOperation {
 public:
  Result result{};
};

}  // namespace vellomar
