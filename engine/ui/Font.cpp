/*
 * Opens fonts through SDL_ttf on demand and measures text with them. One shared state holds open
 * fonts and failed attempts by face and size; openFont() starts the library, checks both and tries
 * the file only for a new key. Without a usable font, metrics() and measure() estimate from the
 * size. Changing the directory closes the open fonts, so pointers handed out earlier must not be
 * used afterwards.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/FontBackend.h"

namespace engine {
namespace {

// The fonts-dejavu-core package installs here.
constexpr const char* DEFAULT_FONT_DIR = "/usr/share/fonts/truetype/dejavu";

struct FontState {
  bool ttfTried = false;
  bool ttfReady = false;
  std::string directory;
  bool directorySet = false;
  std::map<std::pair<int, int>, TTF_Font*> open;
  // Keys listed here are not tried again until closeAll() clears them.
  std::set<std::pair<int, int>> failed;
};

FontState& fonts() {
  static FontState s;
  return s;
}

bool ensureTtf() {
  FontState& s = fonts();
  if (!s.ttfTried) {
    s.ttfTried = true;
    // If the library is already running, this code neither starts it nor registers a shutdown for
    // it.
    const bool ownInit = TTF_WasInit() == 0;
    s.ttfReady = !ownInit || TTF_Init() == 0;
    if (!s.ttfReady) Log::error(std::string("Font: SDL_ttf could not start: ") + TTF_GetError());
    // Open fonts hold library memory; give it back when the program ends.
    if (s.ttfReady && ownInit)
      std::atexit([] {
        // Fonts must be closed before TTF_Quit(). The state was built before this handler was
        // registered, so it is still alive when the handler runs.
        Font::closeAll();
        TTF_Quit();
      });
  }
  return s.ttfReady;
}

TTF_Font* openFont(FontFace face, int size) {
  // Sizes below 1 share the key of size 1.
  if (size < 1) size = 1;
  if (!ensureTtf()) return nullptr;
  FontState& s = fonts();
  const auto key = std::make_pair(static_cast<int>(face), size);
  if (auto it = s.open.find(key); it != s.open.end()) return it->second;
  if (s.failed.count(key)) return nullptr;
  const std::string path = Font::filePath(face);
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (!f) {
    // Logged once per face and size; layout falls back to estimates.
    s.failed.insert(key);
    Log::error("Font: cannot open " + path + ": " + TTF_GetError());
    return nullptr;
  }
  s.open[key] = f;
  return f;
}

// Counts code points so the fallback estimate does not depend on byte length.
int codePoints(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

FontMetrics Font::metrics(FontFace face, int size) {
  if (TTF_Font* f = openFont(face, size)) {
    // SDL_ttf reports the descent as negative below the baseline; FontMetrics wants it positive.
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
  }
  const float s = static_cast<float>(size < 1 ? 1 : size);
  // Size 100 gives 93, 24 and 117, the line height being ascent plus descent.
  return {s * 0.93f, s * 0.24f, s * 1.17f};
}

float Font::measure(FontFace face, int size, std::string_view utf8) {
  if (utf8.empty()) return 0.0f;
  if (TTF_Font* f = openFont(face, size)) {
    int w = 0, h = 0;
    // A string_view need not end in a null byte, which the C call requires.
    const std::string text(utf8);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
  }
  // Also reached when SDL_ttf fails to size the text. Ten code points at size 20 give 10 * 20 *
  // 0.6 = 120.
  return static_cast<float>(codePoints(utf8)) * static_cast<float>(size < 1 ? 1 : size) * 0.6f;
}

std::string Font::directory() {
  FontState& s = fonts();
  if (s.directorySet) return s.directory;
  if (const char* env = std::getenv("GAME_FONT_DIR"); env && *env) return env;
  return DEFAULT_FONT_DIR;
}

void Font::setDirectory(std::string dir) {
  // Clears failures as well, so the same faces and sizes are tried again in the new directory.
  closeAll();
  FontState& s = fonts();
  s.directory = std::move(dir);
  // An empty path goes back to the environment variable or the default.
  s.directorySet = !s.directory.empty();
}

std::string Font::filePath(FontFace face) {
  return directory() + (face == FontFace::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

void Font::closeAll() {
  FontState& s = fonts();
  for (auto& [key, f] : s.open) TTF_CloseFont(f);
  s.open.clear();
  s.failed.clear();
}

_TTF_Font* FontBackend::font(FontFace face, int pixelSize) { return openFont(face, pixelSize); }

}  // namespace engine
