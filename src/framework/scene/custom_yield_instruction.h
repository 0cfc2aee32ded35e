#pragma once

namespace vellomar {

// A wait object of the caller's own: a routine that awaits it (Await::Custom) resumes at the
// first frame tick at which keepWaiting() reads false.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool keepWaiting() const = 0;
};

}  // namespace vellomar
