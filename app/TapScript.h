// The text form of scripted taps: one tap a line, "<seconds> <x> <y>", the
// seconds since the run started and the point in canvas units of the
// 1920x1080 reference (origin bottom-left, y up), so a script plays the same
// on any screen height. '#' starts a comment; blank lines are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Tap {
  double seconds = 0.0;
  float x = 0.0f;
  float y = 0.0f;
};

class TapScript {
 public:
  // The taps in time order. A line that is not a tap is left out and named in
  // *problems ("line 3: ..."), so one typo does not cost the whole script.
  static std::vector<Tap> parse(std::string_view text, std::vector<std::string>* problems);
  // One line of the file, without the line break; parse() reads it back.
  static std::string format(const Tap& tap);
};

}  // namespace game
