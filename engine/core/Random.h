// Our own seedable generator, so results are the same with every standard
// library. Two streams: gameplay() changes game results (enemy fleets,
// names, battle seeds), cosmetic() is for effects, so adding an effect never
// shifts a battle. A third, combat(), holds the draws inside one battle: each
// battle seeds it afresh from a number it draws from gameplay() when it
// starts, so the same battle seed gives the same course whatever ran before.
// Every draw of the engine and the game goes through these calls; a test or
// the data context can install gameplay and cosmetic streams of its own.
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
  // The stream of the battle under way; seeded by seedCombat at its start.
  static Random& combat();
  static void seedCombat(std::uint64_t battleSeed);
  // Puts the built-in streams back to their first draw (Engine::reset).
  static void reseedBuiltInStreams();
  // Seeds the built-in gameplay and cosmetic streams from one run seed (each
  // stream gets its own value derived from it).
  static void seedBuiltInStreams(std::uint64_t runSeed);
  // A seed from the system's random source, different at every call; the
  // clock mixed with the address space when the source fails.
  static std::uint64_t systemSeed();

 private:
  std::uint64_t s_[4];
};

}  // namespace engine
