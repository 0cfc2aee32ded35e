#pragma once

#include "framework/core/signal.h"
#include "platform/ui/rect.h"
#include "platform/ui/safe_area.h"

namespace vellomar {

// The window's size in pixels and its safe area, read by layouts and input (static facade, fed
// by the application on start, on resize and rotation, and by tests). Pixel coordinates have
// their origin at the bottom left of the window.
class Screen {
 public:
  static int width() { return _width; }
  static int height() { return _height; }
  // The part of the window clear of the simulated notch; the whole window by default.
  static Rect safeArea() { return _insets.Resolve(_width, _height); }
  static const SafeAreaInsets& safeAreaInsets() { return _insets; }
  // Whether the window covers the display (F11 toggles it); what the application reports.
  static bool fullScreen() { return _fullScreen; }

  // A size of 0 or less on either side is refused with a log line. Raises OnChanged when
  // something changed.
  static void SetSize(int width, int height);
  static void SetSafeAreaInsets(const SafeAreaInsets& insets);
  static void SetFullScreen(bool fullScreen) { _fullScreen = fullScreen; }
  // Back to a 1080 x 1920 window without insets; the change signal keeps its handlers.
  static void Reset();

  // Raised after the size or the safe area changed.
  static Signal<>& OnChanged() { return _onChanged; }

 private:
  inline static int _width = 1080;
  inline static int _height = 1920;
  inline static SafeAreaInsets _insets{};
  inline static bool _fullScreen = false;
  inline static Signal<> _onChanged{};
};

}  // namespace vellomar
