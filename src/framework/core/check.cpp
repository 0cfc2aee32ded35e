/*
 * Holds the process-wide assertion handler in an atomic, so it can be swapped while another thread
 * reports a failure.
 */
#include "framework/core/check.h"

#include <atomic>
#include <cstdlib>
#include <string>

namespace vellomar {
namespace {

void LogAndAbort(const char* expression, const char* file, int line) {
  Log::Error(std::string("Assertion failed: ") + expression + " at " + file + ":" + std::to_string(line));
  std::abort();
}

std::atomic<AssertHandler> handler{&LogAndAbort};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler next) {
  // Null restores the default handler; the previous one is returned so the caller can put it back.
  return handler.exchange(next != nullptr ? next : &LogAndAbort);
}

void ReportAssertFailure(const char* expression, const char* file, int line) {
  handler.load()(expression, file, line);
}

}  // namespace vellomar
