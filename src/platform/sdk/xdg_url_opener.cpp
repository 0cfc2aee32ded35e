/*
 * Starts one child process for each accepted address and keeps its process id until waitpid() has
 * collected it. Ended children stay zombies until then, so every open and the destructor call
 * Reap().
 */
#include "platform/sdk/xdg_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "framework/core/check.h"
#include "framework/core/log.h"

extern char** environ;

namespace vellomar {

XdgUrlOpener::~XdgUrlOpener() { Reap(); }

bool XdgUrlOpener::OpenUrl(std::string_view address) {
  Reap();
  VM_WARN_FAIL_COND_V_MSG(!IsOpenableAddress(address), false,
                          "An address that is not a plain http or https address was not opened.");
  std::string program = _program;
  std::string argument(address);
  // argv takes mutable char pointers, hence the local copies; the null pointer ends the list.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp looks the program up on PATH and execs it; no shell ever sees the address.
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  VM_FAIL_COND_V_MSG(error != 0, false,
                     "Could not start " + _program + " to open an address: " + std::strerror(error));
  _children.push_back(child);
  return true;
}

void XdgUrlOpener::Reap() {
  std::erase_if(_children, [](int child) {
    int status = 0;
    // 0 means still running and keeps the entry; a collected child or an error (-1) drops it.
    return waitpid(child, &status, WNOHANG) != 0;
  });
}

void XdgUrlOpener::WaitForAll() {
  for (const int child : _children) {
    int status = 0;
    waitpid(child, &status, 0);
  }
  _children.clear();
}

}  // namespace vellomar
