// The shared look of disabled buttons and short prices must stay readable:
// at least 4.5:1 against the grounds it is drawn on, the threshold for texts
// below 36 canvas units (prices and button labels are all smaller).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/ArtPalette.h"

namespace {

double linear(float channel) {
  const double c = channel;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(engine::Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrast(engine::Color a, engine::Color b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Pair {
  const char* what;
  engine::Color text;
  engine::Color ground;
};

TEST(PaletteContrast, DisabledButtonsAndShortPricesReadAtFourAndAHalfToOne) {
  using namespace game::palette;
  const Pair pairs[] = {
      {"label on a disabled button", DISABLED_BUTTON_TEXT, DISABLED_BUTTON},
      {"short price on white", PRICE_SHORT, engine::Color::white()},
      {"short price on an off-white panel", PRICE_SHORT, engine::Color::rgba8(240, 238, 228)},
      {"short price on a pale green panel", PRICE_SHORT, engine::Color::rgba8(214, 236, 206)},
      {"short price on a pale grey-blue panel", PRICE_SHORT, engine::Color::rgba8(206, 218, 230)},
      {"short price on the night", PRICE_SHORT_ON_DARK, engine::Color::rgba8(24, 30, 48)},
      {"short price on a dark band", PRICE_SHORT_ON_DARK, engine::Color::rgba8(60, 62, 72)},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.what);
    EXPECT_GE(contrast(pair.text, pair.ground), 4.5);
  }
  EXPECT_EQ(DISABLED_BUTTON.a, 1.0f) << "a disabled button is opaque, the ground never shows through";
}

}  // namespace
