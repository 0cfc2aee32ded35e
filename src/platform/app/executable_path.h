#pragma once

#include <filesystem>

namespace vellomar {

// The running program's file (/proc/self/exe, else argv[0] made absolute), from which an
// installed game finds its assets.
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace vellomar
