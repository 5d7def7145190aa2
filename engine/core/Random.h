// Our own seedable generator, so results are the same with every standard
// library. Two streams: gameplay() changes game results (battles, enemy
// fleets), cosmetic() is for effects, so adding an effect never shifts a battle.
// Every draw of the engine and the game goes through these two calls; a test
// or the data context can install streams of its own in their place.
#pragma once

#include <cstdint>

namespace engine {

struct Vec2;

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull);

  void seed(std::uint64_t seed);
  std::uint32_t nextU32();
  std::uint64_t nextU64();

  // Uniform whole number in [min, max); returns min when max <= min.
  int range(int min, int max);
  // Uniform float in [min, max].
  float range(float min, float max);
  // Uniform in [0, 1).
  float value01();
  // A uniform point inside the unit circle.
  Vec2 insideUnitCircle();

  // The installed streams, or the built-in ones where none is installed.
  static Random& gameplay();
  static Random& cosmetic();
  // The caller keeps ownership; nullptr returns to the built-in stream.
  static void installStreams(Random* gameplay, Random* cosmetic);
  // Puts the built-in streams back to their first draw (Engine::reset).
  static void reseedBuiltInStreams();

 private:
  std::uint64_t s_[4];
};

}  // namespace engine
