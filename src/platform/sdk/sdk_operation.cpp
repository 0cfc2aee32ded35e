/*
 * Finishes a request by comparing the current frame with a stored deadline: asked on frame 10 for
 * 2 frames, it is done from frame 12.
 */
#include "platform/sdk/sdk_operation.h"

#include "platform/time/time.h"

namespace vellomar {

bool SdkOperation::isDone() const { return _done || (_doneAtFrame && Time::frameCount() >= *_doneAtFrame); }

void SdkOperation::CompleteAfterFrames(int frames) {
  if (frames <= 0) {
    _done = true;
    return;
  }
  _doneAtFrame = Time::frameCount() + frames;
}

}  // namespace vellomar
