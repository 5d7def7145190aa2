// Scripted input for the game executable: a run plays the taps, drags and
// texts of an input script through the same input path as the mouse and
// the fingers, so it can play the introduction; a run in a window records
// the player's taps in the same form. Both count seconds from the moment
// they are installed, on the clock they are given: game time in a headless
// run, so a script plays the same however busy the machine is; real time in
// a window, where the player's own pace is what a recording keeps.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/TapScript.h"
#include "engine/core/Vec2.h"

namespace game {

class ScriptedInput {
 public:
  static constexpr float REFERENCE_HEIGHT = 1080.0f;

  enum class Clock { GameTime, RealTime };

  // Loads the script and plays it from now on; false (with a log line) when the
  // file cannot be read. Lines that are not steps are logged and skipped.
  static bool play(const std::string& path, Clock clock = Clock::GameTime);
  // Appends every tap from now on to the file (created or emptied first);
  // false (with a log line) when it cannot be written.
  static bool record(const std::string& path, Clock clock = Clock::RealTime);
  // Stops playing and recording and closes the file.
  static void stop();

  // Canvas units of the reference to screen pixels on a screen of `screenHeight`, and back.
  static engine::Vec2 toScreen(engine::Vec2 canvas, int screenHeight);
  static engine::Vec2 toCanvas(engine::Vec2 screen, int screenHeight);
  static bool playWith(std::vector<Tap> taps, Clock clock = Clock::GameTime);
  // Steps begun so far (a drag or a text counts once it has started).
  static std::size_t tapsPlayed();
  // True once every step has been played to its end.
  static bool finished();

 private:
  static void playFrame();
  static void recordFrame();
};

}  // namespace game
