#pragma once

// The counting operator new of AllocationCount. Include it in exactly one source file of a
// test program (it defines the program's global operator new and delete).

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/allocation_count.h"

namespace vellomar {
namespace {
std::atomic<int64_t> allocations{0};
}  // namespace

int64_t AllocationCount::Now() { return allocations.load(std::memory_order_relaxed); }

}  // namespace vellomar

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {
void* Allocate(std::size_t size) {
  vellomar::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

#endif
