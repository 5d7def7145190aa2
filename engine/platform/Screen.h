// Screen size in pixels, orientation and safe area. The back end sets them;
// tests set them directly.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };

class Screen {
 public:
  static int width();
  static int height();
  // In pixels, origin bottom-left; the whole screen unless set.
  static Rect safeArea();
  static ScreenOrientation orientation();
  static int sleepTimeout();  // -1 never sleep
  static int targetFrameRate();

  static void setSize(int width, int height);  // resets the safe area to the whole screen
  static void setSafeArea(Rect area);
  static void setOrientation(ScreenOrientation o);
  static void setSleepTimeout(int value);
  static void setTargetFrameRate(int fps);
};

}  // namespace engine
