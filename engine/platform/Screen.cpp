/*
 * Remembers the screen values in one process-wide record, which the setters write and the getters
 * read back. Nothing here acts on a display or tells anyone of a change, so users have to ask
 * again. Order matters for one pair: setSafeArea() must come after setSize(), which overwrites the
 * area.
 */
#include "engine/platform/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A device that leaves sleeping to its own setting reports this.
constexpr int kSleepSystemSetting = -2;
// No frame-rate cap asked for: the back end's own pace.
constexpr int kPlatformFrameRate = -1;

// The getters return these values until a setter is called.
struct ScreenState {
  int width = 1920;
  int height = 1080;
  Rect safeArea{0.0f, 0.0f, 1920.0f, 1080.0f};
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int sleepTimeout = kSleepSystemSetting;
  int targetFrameRate = kPlatformFrameRate;
};

ScreenState& state() {
  static ScreenState s;
  return s;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
Rect Screen::safeArea() { return state().safeArea; }
ScreenOrientation Screen::orientation() { return state().orientation; }
int Screen::sleepTimeout() { return state().sleepTimeout; }
int Screen::targetFrameRate() { return state().targetFrameRate; }

void Screen::setSize(int width, int height) {
  // Both sides must be positive: 0x1080 is dropped whole, leaving the old size and safe area.
  if (width <= 0 || height <= 0) {
    Log::warning("Screen: ignored size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  ScreenState& s = state();
  s.width = width;
  s.height = height;
  s.safeArea = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

// Stored as given, without clamping to the screen.
void Screen::setSafeArea(Rect area) { state().safeArea = area; }
void Screen::setOrientation(ScreenOrientation o) { state().orientation = o; }
void Screen::setSleepTimeout(int value) { state().sleepTimeout = value; }
void Screen::setTargetFrameRate(int fps) { state().targetFrameRate = fps; }

}  // namespace engine
