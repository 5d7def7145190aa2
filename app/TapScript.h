// The text form of scripted input, one step a line; times are seconds since
// the run started and points are canvas units of the 1920x1080 reference
// (origin bottom-left, y up), so a script plays the same on any screen
// height. '#' starts a comment; blank lines are skipped.
//   <seconds> <x> <y>                                 a tap: down, and up in the next frame
//   <seconds> drag <duration> <x0> <y0> <x1> <y1>     one finger pressed at (x0, y0), moved
//                                                     evenly to (x1, y1) over duration, released
//   <seconds> drag <duration> <x0> <y0> <x1> <y1> <x2> <y2> <x3> <y3>
//                                                     two fingers at once (a pinch): the first
//                                                     as above, the second from (x2, y2) to (x3, y3)
//   <seconds> text <words...>                         the rest of the line typed into the focused
//                                                     input, then Return in the next frame
// Times and durations lie between 0 and a day; coordinates must fit a float.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// One finger's way during a drag.
struct Stroke {
  float fromX = 0.0f;
  float fromY = 0.0f;
  float toX = 0.0f;
  float toY = 0.0f;
};

struct Tap {
  enum class Kind { Tap, Drag, Text };

  double seconds = 0.0;
  float x = 0.0f;  // a tap's point
  float y = 0.0f;
  Kind kind = Kind::Tap;
  double duration = 0.0;         // a drag's
  std::vector<Stroke> fingers;   // a drag's: one or two
  std::string text;              // a text line's
};

class TapScript {
 public:
  // The longest time or duration a line may name: a day.
  static constexpr double MAX_SECONDS = 86400.0;

  // The steps in time order (lines of one time keep their order). A line
  // that is not a step is left out and named in *problems ("line 3: ..."),
  // so one typo does not cost the whole script.
  static std::vector<Tap> parse(std::string_view text, std::vector<std::string>* problems);
  // One line of the file, without the line break; parse() reads it back.
  static std::string format(const Tap& tap);
};

}  // namespace game
