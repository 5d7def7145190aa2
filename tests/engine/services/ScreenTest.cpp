/*
 * Checks size, safe area, orientation and timing settings of the static Screen. No fixture
 * restores these values, so order matters: the test of the defaults comes first, and later tests
 * put size and orientation back at their end.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(ScreenTest, DefaultsAreALandscapeReferenceScreen) {
  // Nothing else in this program touches the screen before this test.
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(ScreenTest, NewSizeResetsTheSafeArea) {
  Screen::setSize(2340, 1080);
  Screen::setSafeArea({80, 0, 2180, 1080});
  EXPECT_EQ(Screen::safeArea(), (Rect{80, 0, 2180, 1080}));
  // Only the width changes, yet the old inset of 80 is dropped and the safe area covers the full
  // new size.
  Screen::setSize(2400, 1080);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 2400, 1080}));

  LogCapture capture;
  Screen::setSize(0, 1080);
  Screen::setSize(800, -1);
  EXPECT_TRUE(capture.contains("ignored size"));
  // A size is taken or ignored as a pair: the valid 800 is not applied when its height is -1.
  EXPECT_EQ(Screen::width(), 2400);
  EXPECT_EQ(Screen::height(), 1080);
  Screen::setSize(1920, 1080);
}

TEST(ScreenTest, OtherSettingsAreKept) {
  Screen::setOrientation(ScreenOrientation::LandscapeRight);
  Screen::setSleepTimeout(-1);
  Screen::setTargetFrameRate(60);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
  EXPECT_EQ(Screen::sleepTimeout(), -1);
  EXPECT_EQ(Screen::targetFrameRate(), 60);
  Screen::setOrientation(ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace engine
