// Engine-internal: the SDL2_ttf font handles behind Font, for the renderer so
// it draws glyphs with the very fonts that measured them. Game code never
// includes this header.
#pragma once

struct _TTF_Font;

namespace engine {

enum class FontFace;

class FontBackend {
 public:
  // The opened font of that face and pixel size, or nullptr (logged once).
  static _TTF_Font* font(FontFace face, int pixelSize);
};

}  // namespace engine
