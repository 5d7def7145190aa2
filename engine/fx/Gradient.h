// A colour that changes over a fraction 0..1, from colour keys and alpha keys
// evaluated separately and blended linearly between neighbouring keys; before
// the first key and after the last one the end key holds. Without keys it is
// white and opaque.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class Gradient {
 public:
  struct ColorKey {
    Color color;  // alpha ignored
    float time;
  };
  struct AlphaKey {
    float alpha;
    float time;
  };

  Gradient() = default;
  Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

  // Keys are kept sorted by time.
  void setKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

  Color evaluate(float time) const;

 private:
  std::vector<ColorKey> colorKeys_;
  std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
