// Known work between the callgrind brackets and far more outside them, so that a count of the
// bracketed region alone is told apart from a count of the whole run (or of nothing).
#include <valgrind/callgrind.h>

#include <cstdio>

namespace {

void Spin(volatile long& sink, long times) {
  for (long i = 0; i < times; ++i) sink = sink + i;
}

}  // namespace

int main() {
  volatile long sink = 0;
  Spin(sink, 2'000'000);
  CALLGRIND_START_INSTRUMENTATION;
  Spin(sink, 100'000);
  CALLGRIND_STOP_INSTRUMENTATION;
  Spin(sink, 2'000'000);
  std::printf("{\"sink\": %ld}\n", static_cast<long>(sink));
  return 0;
}
