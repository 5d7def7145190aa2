/*
 * Supplies the current time, converts screen sizes to the 1920 by 1080 reference and builds
 * colours and duration texts. Sizes are read from engine::Screen on each call, so results follow a
 * changed window.
 */
#include "data/GlobalConstants.h"

#include <string_view>
#include <vector>

#include "data/DataContext.h"
#include "data/TextFormat.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace game {

std::uint32_t GlobalConstants::getUTCTime() { return DataContext::clock().nowSeconds(); }

float GlobalConstants::getScreenRatio() { return static_cast<float>(engine::Screen::height()) / BASE_HEIGHT; }

// Scales by width: a 1280 by 800 screen gives 1920 / 1280 * 800 = 1200 units.
float GlobalConstants::getScreenHeightInRatio() {
  const int w = engine::Screen::width();
  if (w <= 0) return BASE_HEIGHT;
  return BASE_WIDTH / static_cast<float>(w) * static_cast<float>(engine::Screen::height());
}

float GlobalConstants::getScreenWidthInRatio() {
  const int h = engine::Screen::height();
  // Avoids dividing by zero before the screen has a height; the width difference is then 0.
  if (h <= 0) return BASE_WIDTH;
  return BASE_HEIGHT / static_cast<float>(h) * static_cast<float>(engine::Screen::width());
}

float GlobalConstants::getScreenWidthDifferenceByRatio() { return getScreenWidthInRatio() - BASE_WIDTH; }

engine::Color GlobalConstants::getColorByHtml(const std::string& html) {
  engine::Color c = engine::Color::white();
  if (!engine::Color::fromHex(html.c_str(), &c)) engine::Log::warning("Not an HTML colour: " + html);
  return c;
}

// Two units at most are shown, so with hours the seconds are dropped: 3725 gives 1 hour and 2
// minutes, 3605 only 1 hour.
std::string GlobalConstants::generateDurationString(std::uint32_t seconds) {
  std::uint32_t d = seconds;
  std::uint32_t m = 0;
  if (d >= 60) {
    m = d / 60;
    d -= 60 * m;
    if (m >= 60) {
      const std::uint32_t h = m / 60;
      m -= 60 * h;
      if (m != 0) {
        return TextFormat::format(DataContext::translate("battle_menu_duration_hours"), h, m);
      }
      return TextFormat::format(DataContext::translate("battle_menu_duration_hours_short"), h);
    }
  }
  // Exactly 60 still shows both parts, 1 minute and 0 seconds.
  if (m > 0) {
    return TextFormat::format(DataContext::translate("battle_menu_duration_minutes"), m, d);
  }
  return TextFormat::format(DataContext::translate("battle_menu_duration_seconds"), d);
}

}  // namespace game
