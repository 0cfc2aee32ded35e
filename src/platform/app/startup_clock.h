#pragma once

namespace vellomar {

// Seconds since the program began, as the start-up figures count them: the first call marks the
// start, and the program makes it first thing in main (what runs before main, the loading of
// its libraries, is counted only by whoever started the process).
double SecondsSinceStart();

}  // namespace vellomar
