// Text measurement with the DejaVu fonts through SDL2_ttf (no display
// needed). Sizes are font sizes in reference units (the em height); fonts are
// opened once per face and size and kept. Where a font file cannot be opened
// (logged once), measurement falls back to a fixed-width estimate so layout
// still works.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class FontFace { Regular, Bold };

struct FontMetrics {
  float ascent = 0;      // baseline to the top of the line box
  float descent = 0;     // baseline to the bottom, as a positive number
  float lineHeight = 0;  // distance from one baseline to the next
};

class Font {
 public:
  static FontMetrics metrics(FontFace face, int size);
  // Advance width of a UTF-8 run on one line (no line breaks inside).
  static float measure(FontFace face, int size, std::string_view utf8);

  // Where the font files are; the Debian location unless changed (or set by
  // the GAME_FONT_DIR environment variable).
  static std::string directory();
  static void setDirectory(std::string dir);
  static std::string filePath(FontFace face);
  // Closes every open font (tests, shut-down).
  static void closeAll();
};

}  // namespace engine
