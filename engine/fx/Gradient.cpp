/*
 * Sorts both key lists when they are set, so that evaluating only has to walk each list to the
 * pair of keys around the time. Colour and alpha go through the same sampling template with their
 * own getter and mixer, and the two results are joined at the end.
 */
#include "engine/fx/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

// Needs keys sorted by time. With keys at 0.2 and 0.6, a t of 0.3 gives f = 0.1 / 0.4 = 0.25, a
// quarter of the way to the second key.
template <typename Key, typename Value, typename Get, typename Mix>
Value sample(const std::vector<Key>& keys, float t, Value fallback, Get get, Mix mix) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      const float span = b.time - a.time;
      const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
      return mix(get(a), get(b), f);
    }
  }
  // Reached for a NaN t, since every comparison above is then false.
  return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  setKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::setKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  // Stable, because the given order of keys with equal times matters: two keys at 0.5 make a hard
  // step, arriving at the first and leaving from the second.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float time) const {
  const Color rgb = sample(
      colorKeys_, time, Color::white(), [](const ColorKey& k) { return k.color; },
      [](Color a, Color b, float f) {
        return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1.0f};
      });
  const float alpha = sample(
      alphaKeys_, time, 1.0f, [](const AlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return a + (b - a) * f; });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
