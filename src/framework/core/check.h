#pragma once

#include "framework/core/log.h"

// The three tiers of failure, visible at the call:
//   VM_ASSERT(cond)                      a programmer's mistake; checked in debug and sanitizer
//                                        builds (abort with the expression), gone in release.
//   VM_FAIL_COND(cond) / _V(cond, ret)   a programmer's mistake with a defined way out: asserts
//                                        where asserts are on, returns (ret) everywhere.
//   VM_FAIL_COND_MSG(cond, msg)          bad data: one error line, then return (ret);
//   VM_FAIL_COND_V_MSG(cond, ret, msg)   the _WARN_ forms write a warning instead.
// Errors of input and output are results the caller must look at, never these macros.

namespace vellomar {

// What a failed assertion does. The default logs "Assertion failed: <expr> at <file>:<line>"
// and aborts; tests install one that records instead, so the way out after it can be checked.
using AssertHandler = void (*)(const char* expression, const char* file, int line);
AssertHandler SetAssertHandler(AssertHandler handler);
void ReportAssertFailure(const char* expression, const char* file, int line);

}  // namespace vellomar

#if !defined(NDEBUG) || defined(VELLOMAR_ASSERTS)
#define VM_ASSERTS_ENABLED 1
#define VM_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::vellomar::ReportAssertFailure(#condition, __FILE__, __LINE__))
#else
#define VM_ASSERTS_ENABLED 0
#define VM_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif

#define VM_FAIL_COND(condition) \
  do {                          \
    if (condition) {            \
      VM_ASSERT(!(condition));  \
      return;                   \
    }                           \
  } while (false)

#define VM_FAIL_COND_V(condition, result) \
  do {                                    \
    if (condition) {                      \
      VM_ASSERT(!(condition));            \
      return result;                      \
    }                                     \
  } while (false)

#define VM_FAIL_COND_MSG(condition, message) \
  do {                                       \
    if (condition) {                         \
      ::vellomar::Log::Error(message);       \
      return;                                \
    }                                        \
  } while (false)

#define VM_FAIL_COND_V_MSG(condition, result, message) \
  do {                                                 \
    if (condition) {                                   \
      ::vellomar::Log::Error(message);                 \
      return result;                                   \
    }                                                  \
  } while (false)

#define VM_WARN_FAIL_COND_MSG(condition, message) \
  do {                                            \
    if (condition) {                              \
      ::vellomar::Log::Warning(message);          \
      return;                                     \
    }                                             \
  } while (false)

#define VM_WARN_FAIL_COND_V_MSG(condition, result, message) \
  do {                                                      \
    if (condition) {                                        \
      ::vellomar::Log::Warning(message);                    \
      return result;                                        \
    }                                                       \
  } while (false)
