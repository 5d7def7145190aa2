#include "data/GlobalConstants.h"

#include <string_view>
#include <vector>

#include "data/DataContext.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace game {

namespace {

// Fills "{0}", "{1}" of a translated template; anything else stays as written.
std::string fillTemplate(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const auto close = pattern.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1 && close - i - 1 <= 2) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t j = i + 1; j < close; ++j) {
          if (pattern[j] < '0' || pattern[j] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
        }
        if (digits && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace

std::uint32_t GlobalConstants::getUTCTime() { return DataContext::clock().nowSeconds(); }

float GlobalConstants::getScreenRatio() { return static_cast<float>(engine::Screen::height()) / BASE_HEIGHT; }

float GlobalConstants::getScreenHeightInRatio() {
  const int w = engine::Screen::width();
  if (w <= 0) return BASE_HEIGHT;
  return BASE_WIDTH / static_cast<float>(w) * static_cast<float>(engine::Screen::height());
}

float GlobalConstants::getScreenWidthInRatio() {
  const int h = engine::Screen::height();
  if (h <= 0) return BASE_WIDTH;
  return BASE_HEIGHT / static_cast<float>(h) * static_cast<float>(engine::Screen::width());
}

float GlobalConstants::getScreenWidthDifferenceByRatio() { return getScreenWidthInRatio() - BASE_WIDTH; }

engine::Color GlobalConstants::getColorByHtml(const std::string& html) {
  engine::Color c = engine::Color::white();
  if (!engine::Color::fromHex(html.c_str(), &c)) engine::Log::warning("Not an HTML colour: " + html);
  return c;
}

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
        return fillTemplate(DataContext::translate("battle_menu_duration_hours"), {std::to_string(h), std::to_string(m)});
      }
      return fillTemplate(DataContext::translate("battle_menu_duration_hours_short"), {std::to_string(h)});
    }
  }
  if (m > 0) {
    return fillTemplate(DataContext::translate("battle_menu_duration_minutes"), {std::to_string(m), std::to_string(d)});
  }
  return fillTemplate(DataContext::translate("battle_menu_duration_seconds"), {std::to_string(d)});
}

}  // namespace game
