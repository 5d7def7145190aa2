// A headless engine for tests: every test starts from no scene, no stages, no
// templates, time zero, a manual UTC clock and seeded random streams, and
// steps whole frames of a fixed frame time.
//
//   class PopUpTest : public test::EngineFixture {};
//   TEST_F(PopUpTest, ClosesAfterTwoSeconds) {
//     auto* go = scene().createObject("PopUp");
//     ...
//     stepSeconds(2.0);
//   }
//
// EngineHarness is the same without GoogleTest's fixture, for a test that
// wants one inside a helper or a parameterised suite.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"

namespace test {

class EngineHarness {
 public:
  static constexpr std::uint32_t kStartUtc = 1'700'000'000u;
  static constexpr std::uint64_t kGameplaySeed = 12345;
  static constexpr std::uint64_t kCosmeticSeed = 67890;

  EngineHarness() : clock_(kStartUtc) { resetAll(); }
  ~EngineHarness() { shutdown(); }
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  // Destroys the scene (with its destroy calls), stages and templates and puts
  // the system clock back. Runs again harmlessly from the destructor.
  void shutdown() {
    engine::Engine::instance().reset();
    engine::Templates::clear();
    engine::UtcClock::install(nullptr);
  }

  engine::Engine& engine() { return engine::Engine::instance(); }
  engine::SceneManager& scenes() { return engine::SceneManager::instance(); }
  // The current scene (an empty one is made on first use).
  engine::Scene& scene() { return scenes().current(); }
  engine::ManualUtcClock& clock() { return clock_; }
  float frameTime() const { return frameTime_; }
  void setFrameTime(float seconds) { frameTime_ = seconds; }

  void stepFrame() { stepFrames(1); }
  void stepFrames(int frames) {
    const double startReal = engine::Time::realtimeSinceStartup();
    for (int i = 0; i < frames; ++i) engine().step(frameTime_);
    syncClock(startReal);
  }
  // Whole frames until `seconds` have passed; the UTC clock follows in whole
  // seconds, so day and countdown logic sees the same passage of time.
  void stepSeconds(double seconds) {
    const double startReal = engine::Time::realtimeSinceStartup();
    engine().runFor(seconds, frameTime_);
    syncClock(startReal);
  }
  // Steps frames until `done` holds or `maxSeconds` passed; returns `done()`.
  template <typename Predicate>
  bool stepUntil(Predicate done, double maxSeconds = 10.0) {
    const double startReal = engine::Time::realtimeSinceStartup();
    while (!done() && engine::Time::realtimeSinceStartup() - startReal < maxSeconds) engine().step(frameTime_);
    syncClock(startReal);
    return done();
  }

 private:
  void resetAll() {
    engine::Engine::instance().reset();
    engine::Templates::clear();
    engine::UtcClock::install(&clock_);
    engine::Random::gameplay().seed(kGameplaySeed);
    engine::Random::cosmetic().seed(kCosmeticSeed);
    frameTime_ = engine::Engine::kDefaultFixedDelta;
    realCarried_ = 0.0;
  }
  void syncClock(double startReal) {
    realCarried_ += engine::Time::realtimeSinceStartup() - startReal;
    const auto whole = static_cast<std::uint32_t>(realCarried_ + 1e-6);
    clock_.advance(whole);
    realCarried_ -= whole;
  }

  engine::ManualUtcClock clock_;
  float frameTime_ = engine::Engine::kDefaultFixedDelta;
  double realCarried_ = 0.0;
};

// The scene is torn down in TearDown, while the members of a derived fixture
// (logs the test's behaviours write to) still exist. Objects whose destroy
// calls touch locals of the test body must be destroyed in the body.
class EngineFixture : public ::testing::Test, public EngineHarness {
 protected:
  void TearDown() override { shutdown(); }
};

}  // namespace test
