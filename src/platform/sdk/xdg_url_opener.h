#pragma once

#include <string>
#include <vector>

#include "platform/sdk/url_opener.h"

namespace vellomar {

// The desktop's opener: starts `xdg-open` (or the given program) directly with the address as
// its one argument, never through a shell, so nothing in the address is ever read as a
// command. The program runs on its own; it is reaped, without waiting, at the next open and
// when the opener goes.
class XdgUrlOpener final : public UrlOpenerSdk {
 public:
  explicit XdgUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
  ~XdgUrlOpener() override;
  XdgUrlOpener(const XdgUrlOpener&) = delete;
  XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

  bool OpenUrl(std::string_view address) override;

  // Started programs not yet seen to end.
  int running() const { return static_cast<int>(_children.size()); }
  // Waits for every started program to end (tests).
  void WaitForAll();

 private:
  void Reap();

  std::string _program;
  std::vector<int> _children;
};

}  // namespace vellomar
