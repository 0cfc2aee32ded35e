#pragma once

#include "framework/scene/custom_yield_instruction.h"

namespace vellomar {

// Holds whoever awaits it until Release().
class Gate final : public CustomYieldInstruction {
 public:
  void Release() { _released = true; }
  bool keepWaiting() const override { return !_released; }

 private:
  bool _released = false;
};

}  // namespace vellomar
