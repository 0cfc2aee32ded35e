#pragma once

#include "framework/core/check.h"

namespace vellomar {

// Counts failed assertions while it lives instead of aborting, so a test can check the way out
// a VM_FAIL_COND takes after the assertion; the handler in place before comes back after.
class AssertRecorder {
 public:
  AssertRecorder() : _previous(SetAssertHandler(&Record)) { Failures() = 0; }
  ~AssertRecorder() { SetAssertHandler(_previous); }
  AssertRecorder(const AssertRecorder&) = delete;
  AssertRecorder& operator=(const AssertRecorder&) = delete;

  // Failed assertions so far; always 0 where asserts are compiled out.
  int failures() const { return Failures(); }

 private:
  static int& Failures() {
    static int failures = 0;
    return failures;
  }
  static void Record(const char*, const char*, int) { ++Failures(); }

  AssertHandler _previous;
};

}  // namespace vellomar
