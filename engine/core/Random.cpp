/*
 * Generates pseudo-random numbers and holds the shared gameplay, cosmetic and combat streams. A
 * 64-bit seed is expanded into the generator's four state words, and every draw, whether integer,
 * float or point, advances that state through nextU64. Equal seeds and an equal order of calls
 * therefore repeat a sequence. An installed gameplay or cosmetic stream takes precedence over the
 * built-in one; combat has no such override.
 */
#include "engine/core/Random.h"

#include "engine/core/Vec2.h"

#include <sys/random.h>

#include <chrono>
#include <cstring>

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seedValue) { seed(seedValue); }

void Random::seed(std::uint64_t seedValue) {
  std::uint64_t x = seedValue;
  // Each call advances x, so the four words come from different inputs. The mixing is one-to-one,
  // so at most one word can be zero, and the generator never gets the all-zero state it could not
  // leave.
  for (auto& s : s_) s = splitmix64(x);
}

// xoshiro256**
std::uint64_t Random::nextU64() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

std::uint32_t Random::nextU32() { return static_cast<std::uint32_t>(nextU64() >> 32); }

// The upper bound is exclusive, and an empty or reversed range returns min without consuming a
// draw.
int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widening first keeps the difference from overflowing int when the bounds lie far apart.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps the distribution uniform for every span.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  // With a span of 10, UINT64_MAX % 10 is 5, so the six highest values are redrawn and each
  // remainder stays equally likely.
  std::uint64_t r;
  do {
    r = nextU64();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

// The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, just below 1.
float Random::value01() { return static_cast<float>(nextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::range(float min, float max) {
  // 24 random bits over [0, 1] inclusive of both ends.
  const float t = static_cast<float>(nextU64() >> 40) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

// Points in the square's corners are redrawn, so the number of draws consumed varies from call to
// call.
Vec2 Random::insideUnitCircle() {
  for (;;) {
    const float x = range(-1.0f, 1.0f);
    const float y = range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

namespace {

constexpr std::uint64_t kGameplaySeed = 0x5EED0001ull;
constexpr std::uint64_t kCosmeticSeed = 0x5EED0002ull;
constexpr std::uint64_t kCombatSeed = 0x5EED0003ull;
// Keeps the cosmetic stream of a run seed apart from its gameplay stream.
constexpr std::uint64_t kCosmeticOfRunSeed = 0xC05E71C5D1FFE4E7ull;

struct Streams {
  Random gameplay{kGameplaySeed};
  Random cosmetic{kCosmeticSeed};
  Random combat{kCombatSeed};
  Random* installedGameplay = nullptr;
  Random* installedCosmetic = nullptr;
};

Streams& streams() {
  static Streams s;
  return s;
}

}  // namespace

Random& Random::gameplay() {
  Streams& s = streams();
  return s.installedGameplay ? *s.installedGameplay : s.gameplay;
}

Random& Random::cosmetic() {
  Streams& s = streams();
  return s.installedCosmetic ? *s.installedCosmetic : s.cosmetic;
}

// The streams are borrowed and must outlive their use here; null brings the built-in one back.
void Random::installStreams(Random* gameplayStream, Random* cosmeticStream) {
  streams().installedGameplay = gameplayStream;
  streams().installedCosmetic = cosmeticStream;
}

Random& Random::combat() { return streams().combat; }

void Random::seedCombat(std::uint64_t battleSeed) { streams().combat.seed(battleSeed); }

void Random::reseedBuiltInStreams() {
  streams().gameplay.seed(kGameplaySeed);
  streams().cosmetic.seed(kCosmeticSeed);
  streams().combat.seed(kCombatSeed);
}

// Combat returns to its fixed seed, so seedCombat has to come after this call. Installed streams
// are left in place and untouched.
void Random::seedBuiltInStreams(std::uint64_t runSeed) {
  streams().gameplay.seed(runSeed);
  streams().cosmetic.seed(runSeed ^ kCosmeticOfRunSeed);
  streams().combat.seed(kCombatSeed);
}

std::uint64_t Random::systemSeed() {
  unsigned char bytes[sizeof(std::uint64_t)];
  if (::getrandom(bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes)) {
    std::uint64_t seedValue = 0;
    std::memcpy(&seedValue, bytes, sizeof seedValue);
    return seedValue;
  }
  // No entropy source: a seed that still differs between runs.
  std::uint64_t x = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                    (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&x)) << 16);
  return splitmix64(x);
}

}  // namespace engine
