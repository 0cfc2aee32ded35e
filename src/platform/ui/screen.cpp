/*
 * Keeps the static window state and raises the change signal only when the size or the insets
 * really differ. New values are stored before the signal, so handlers read the new state.
 */
#include "platform/ui/screen.h"

#include <string>

#include "framework/core/check.h"
#include "framework/core/log.h"

namespace vellomar {

void Screen::SetSize(int width, int height) {
  VM_FAIL_COND_MSG(width <= 0 || height <= 0,
                   "Screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
  if (width == _width && height == _height) return;
  _width = width;
  _height = height;
  _onChanged.Invoke();
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& insets) {
  if (insets == _insets) return;
  _insets = insets;
  _onChanged.Invoke();
}

void Screen::Reset() {
  // Compared before the fields are overwritten. The full-screen flag is left out, so resetting it
  // alone raises no signal.
  const bool changed = _width != 1080 || _height != 1920 || !(_insets == SafeAreaInsets{});
  _width = 1080;
  _height = 1920;
  _insets = {};
  _fullScreen = false;
  if (changed) _onChanged.Invoke();
}

}  // namespace vellomar
