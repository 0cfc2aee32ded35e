#pragma once

namespace vellomar {

// An operation the engine runs over several frames (loading, a platform request); routines
// wait for it with Await::AsyncOp.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
};

}  // namespace vellomar
