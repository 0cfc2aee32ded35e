#pragma once

#include <cstdint>

namespace vellomar {

// Counts the allocations of this test program through the global operator new. Off in
// sanitizer builds, whose allocator must stay in place: `counting` is then false.
struct AllocationCount {
  static constexpr bool kCounting =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
      false;
#else
      true;
#endif
  static int64_t Now();
};

}  // namespace vellomar
