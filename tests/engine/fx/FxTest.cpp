/*
 * Runs particle systems, line drawers and motion players inside the engine singleton and checks
 * what they hold after a known amount of game time. The fixture resets the engine around each test
 * and gives it a scene with one object; a test adds a component to it, sets it up, then advances
 * the engine in fixed steps. Most expected values follow from step count times step length.
 * Gradients are checked directly, without the engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/Gradient.h"
#include "engine/fx/LineDrawer.h"
#include "engine/fx/MotionPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

class FxTest : public ::testing::Test {
 protected:
  // The scene pointer is fetched after the reset, so it belongs to the state the test will run in.
  // Neither pointer is owned here.
  void SetUp() override {
    Engine::instance().reset();
    scene = &SceneManager::instance().current();
    object = scene->createObject("fx");
  }
  void TearDown() override { Engine::instance().reset(); }

  // With the default step, n frames are n / 10 seconds of game time. A dt of 0 runs a frame
  // without moving time.
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Engine::instance().step(dt);
  }

  Scene* scene = nullptr;
  GameObject* object = nullptr;
};

// Compares channel by channel with a small tolerance, because interpolated floats seldom match
// exactly and a failure then names the channel.
void expectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  // The engine jets' gradient: colours at 0.17 and 0.47, alpha 0.39 / 0.06 / 0.
  const Color first{1, 0, 0, 1}, second{0, 0, 1, 1};
  // The colour keys are passed in descending time on purpose: the results below hold only if the
  // gradient orders them itself.
  const Gradient g({{second, 0.47f}, {first, 0.17f}}, {{0.39f, 0.0f}, {0.06f, 0.5f}, {0.0f, 0.7f}});
  struct Case {
    float t;
    Color expected;
  };
  // At 0.32 the colour is halfway between its keys, 0.15 / 0.30, while alpha is 0.64 of the way
  // from its key at 0 to the one at 0.5: 0.39 - 0.33 * 0.64 = 0.1788. One shared blend factor
  // would fail this case.
  const Case cases[] = {
      {0.0f, {1, 0, 0, 0.39f}},                  // before the first colour key: it holds
      {0.32f, {0.5f, 0, 0.5f, 0.39f + (0.06f - 0.39f) * 0.64f}},
      {0.5f, {0, 0, 1, 0.06f}},
      {0.9f, {0, 0, 1, 0.0f}},                   // after the last keys
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    expectColor(g.evaluate(c.t), c.expected);
  }
  // A gradient without keys is plain white.
  expectColor(Gradient().evaluate(0.5f), Color::white());
}

TEST_F(FxTest, ParticlesUseStartValuesAndColourOverLifetime) {
  auto* ps = object->addComponent<ParticleSystem>();
  object->transform().setLocalPosition({100, 0});
  // With no steady rate the burst is the only source, and the zero spread further down makes the
  // path exact.
  ps->setRateOverTime(0);
  ps->setBursts({{0.0f, 3}});
  ps->setStartSize(4.0f);
  ps->setStartSpeed(10.0f);
  ps->setSpreadAngle(0.0f);
  ps->setDirection({1, 0});
  ps->setStartLifetime(1.0f);
  ps->setStartColor({1, 1, 1, 1});
  ps->setColorOverLifetime(Gradient({{Color::white(), 0}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}));

  frames(1);  // the burst at time 0
  ASSERT_EQ(ps->particleCount(), 3u);
  EXPECT_FLOAT_EQ(ps->particles()[0].size, 4.0f);
  // The frame that emitted the burst did not age it, so these five steps give exactly 0.5 s. At
  // speed 10 that is 5 units from the object, or 105 in the world, and alpha has fallen halfway
  // from 1 to 0.
  frames(5);  // 0.5 s old
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 5.0f, 1e-4f);
  EXPECT_NEAR(ps->worldPosition(p).x, 105.0f, 1e-4f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
  // The age reaches the lifetime of 1 s in the last of these steps, and the particles are removed
  // in that same step.
  frames(5);  // 1 s: dead
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(FxTest, SimulationSpeedScalesGameTime) {
  struct Case {
    float speed;
    std::size_t expectedAfterHalfSecond;
  };
  // 10 per second for 0.5 s of game time.
  for (const Case c : {Case{1.0f, 5u}, Case{2.0f, 10u}, Case{0.0f, 0u}}) {
    SCOPED_TRACE(c.speed);
    auto* o = scene->createObject("ps");
    auto* ps = o->addComponent<ParticleSystem>();
    ps->setRateOverTime(10);
    ps->setSimulationSpeed(c.speed);
    // Half a second at speed 2 simulates a full second, hence 10 particles; at speed 0 nothing is
    // emitted.
    frames(5);
    EXPECT_EQ(ps->particleCount(), c.expectedAfterHalfSecond);
    o->destroy();
    // Gives the engine a pass after destroy without adding game time.
    frames(1, 0.0f);
  }
}

TEST_F(FxTest, DurationLoopingAndBurstsPerCycle) {
  auto* ps = object->addComponent<ParticleSystem>();
  ps->setDuration(1.0f);
  // Longer than each of the two runs below, so no particle dies and the counts equal the number
  // emitted.
  ps->setStartLifetime(10.0f);
  ps->setRateOverTime(0);
  ps->setBursts({{0.0f, 2}, {0.5f, 1}});

  ps->setLooping(false);
  frames(30);  // 3 s: one cycle only
  EXPECT_EQ(ps->particleCount(), 3u);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // particles still alive

  // Dropping the three old particles starts the next count at zero; play begins emission again
  // after the single cycle had ended it.
  ps->clear();
  ps->setLooping(true);
  ps->play();
  // Cycles start at 0, 1 and 2 s. The first two give 3 particles each and the third has given 2,
  // as its second burst is due only at 2.5 s.
  frames(24);  // 2.4 s: both bursts of cycles 1 and 2, the first of cycle 3
  EXPECT_EQ(ps->particleCount(), 2u * 3u + 2u);
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(FxTest, OneShotStopsAfterItsLastParticle) {
  auto* ps = object->addComponent<ParticleSystem>();
  ps->setLooping(false);
  ps->setDuration(0.5f);
  ps->setStartLifetime(0.5f);
  ps->setRateOverTime(20);
  frames(5);
  EXPECT_TRUE(ps->isAlive());
  // Emission ends at 0.5 s and the last particle can live until about 1 s, so the total of 1.5 s
  // leaves room to spare.
  frames(10);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(FxTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
  auto* ps = object->addComponent<ParticleSystem>();
  ps->setRateOverTime(10);
  ps->setStartLifetime(1.0f);
  frames(5);
  const auto count = ps->particleCount();
  ASSERT_GT(count, 0u);
  // An explicit stop ends isPlaying at once, even with particles alive. This differs from a system
  // whose duration runs out, which goes on playing until its particles are gone.
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  frames(1);
  EXPECT_EQ(ps->particleCount(), count);  // none added, none old enough to die
  EXPECT_TRUE(ps->isAlive());
  ps->clear();
  EXPECT_EQ(ps->particleCount(), 0u);
  // At 10 per second these 0.3 s would show new particles if clear had switched emission back on.
  frames(3);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(FxTest, InactiveSystemStartsWhenActivated) {
  // The explosion waits inactive and plays when switched on.
  object->setActive(false);
  // Added while its object is inactive, so the system must not start by itself.
  auto* ps = object->addComponent<ParticleSystem>();
  ps->setRateOverTime(0);
  ps->setBursts({{0.0f, 5}});
  frames(3);
  EXPECT_EQ(ps->particleCount(), 0u);
  // Playing is reported straight away, before a frame has run. The burst at time 0 still fires, so
  // the 0.3 s spent inactive did not count towards the system's clock.
  object->setActive(true);
  EXPECT_TRUE(ps->isPlaying());
  frames(1);
  EXPECT_EQ(ps->particleCount(), 5u);
}

TEST_F(FxTest, ParticlesDrawOnlyFromTheCosmeticStream) {
  auto* ps = object->addComponent<ParticleSystem>();
  ps->setRateOverTime(100);
  ps->setEmitRadius(5);
  // A copy of the generator's state. If emission drew even one number from the gameplay stream,
  // the two would give different values afterwards. The emit radius and high rate give the
  // particles plenty of reason to draw.
  Random copy = Random::gameplay();
  frames(3);
  ASSERT_GT(ps->particleCount(), 0u);
  EXPECT_EQ(Random::gameplay().nextU64(), copy.nextU64());
}

TEST_F(FxTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
  auto* ps = object->addComponent<ParticleSystem>();
  ps->setSimulationSpace(ParticleSystem::SimulationSpace::World);
  ps->setRateOverTime(0);
  ps->setStartSpeed(0);
  ps->setBursts({{0.0f, 1}});
  object->transform().setLocalPosition({50, 20});
  frames(1);
  // The particle was born at x = 50 and has no speed, so following the object to 500 would show at
  // once.
  object->transform().setLocalPosition({500, 20});
  frames(1);
  ASSERT_EQ(ps->particleCount(), 1u);
  EXPECT_FLOAT_EQ(ps->worldPosition(ps->particles()[0]).x, 50.0f);
}

TEST_F(FxTest, MirroredEmitterSendsParticlesTheOtherWay) {
  object->transform().setMirrored(true);
  auto* ps = object->addComponent<ParticleSystem>();
  ps->setSimulationSpace(ParticleSystem::SimulationSpace::World);
  ps->setDirection({1, 0});
  ps->setSpreadAngle(0);
  ps->setStartSpeed(10);
  ps->setRateOverTime(0);
  ps->setBursts({{0.0f, 1}});
  frames(1);
  ASSERT_EQ(ps->particleCount(), 1u);
  // Direction +x at speed 10 becomes -10: mirroring the object flips the launch direction and not
  // just the drawing.
  EXPECT_FLOAT_EQ(ps->particles()[0].velocity.x, -10.0f);
}

TEST_F(FxTest, LineDrawerPointsWidthsAndColour) {
  auto* line = object->addComponent<LineDrawer>();
  line->setPositionCount(5);
  for (int i = 0; i < 5; ++i) line->setPosition(i, {i * 10.0f, 0});
  {
    LogCapture capture;
    // Index 5 is one past the last of five points. The call is logged and ignored, and the line
    // does not grow.
    line->setPosition(5, {1, 1});
    EXPECT_TRUE(capture.contains("out of range"));
  }
  EXPECT_EQ(line->positionCount(), 5u);
  line->setStartWidth(20);
  line->setEndWidth(32);
  // Width runs linearly from start to end: 20 + 12 * 0.5 = 26. Beyond the end it holds at 32.
  EXPECT_FLOAT_EQ(line->widthAt(0.5f), 26.0f);
  EXPECT_FLOAT_EQ(line->widthAt(2.0f), 32.0f);
  line->setColor({0, 1, 0, 1});
  EXPECT_EQ(line->color(), (Color{0, 1, 0, 1}));

  object->transform().setLocalPosition({100, 0});
  EXPECT_FLOAT_EQ(line->worldPositions()[1].x, 10.0f);  // world points stay
  // The stored points stay the same, but are now read relative to the object: 10 + 100 = 110.
  line->setUseWorldSpace(false);
  EXPECT_FLOAT_EQ(line->worldPositions()[1].x, 110.0f);
}

TEST_F(FxTest, MotionPlaysAtItsSpeed) {
  auto* motion = object->addComponent<MotionPlayer>();
  motion->addMotion({"Walk", 2.0f, true, 3.0f});
  motion->addMotion({"Work", 1.0f, false});
  motion->play("Walk");
  EXPECT_EQ(motion->stateName(), "Walk");
  frames(10);  // 1 s of 2
  EXPECT_NEAR(motion->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(motion->bobOffset().y, 3.0f, 1e-4f);  // the top of the bob
  motion->setSpeed(2.0f);
  frames(10);  // 2 s more of motion: one more cycle
  // Normalised time counts cycles and does not wrap for a looping motion: 1 s at speed 2 covers
  // the 2 s length once, so 0.5 becomes 1.5.
  EXPECT_NEAR(motion->normalizedTime(), 1.5f, 1e-4f);

  motion->play("Walk");  // already playing: carries on
  EXPECT_NEAR(motion->normalizedTime(), 1.5f, 1e-4f);
  // Passing a start time restarts the motion even when it is already the current one.
  motion->play("Walk", 0.0f);
  EXPECT_FLOAT_EQ(motion->normalizedTime(), 0.0f);

  motion->play("Work");
  // Well past the 1 s length, so a motion that doesn't loop must be held at its end.
  frames(20);
  EXPECT_FLOAT_EQ(motion->normalizedTime(), 1.0f);  // does not loop
}

TEST_F(FxTest, MotionDefaultsAndUnknownNames) {
  auto* motion = object->addComponent<MotionPlayer>();
  motion->setDefaultMotion("Idle");
  // The default motion is taken up in the first frame, not when it is set. Its name shows then
  // even though no motion called "Idle" has been added yet.
  EXPECT_EQ(motion->stateName(), "");
  frames(1);
  EXPECT_EQ(motion->stateName(), "Idle");

  motion->addMotion({"Idle"});
  LogCapture capture;
  motion->play("Sleep");
  EXPECT_TRUE(capture.contains("unknown motion"));
  EXPECT_EQ(motion->stateName(), "Sleep");  // still shown as playing
  motion->stop();
  EXPECT_FALSE(motion->isPlaying());
  EXPECT_EQ(motion->stateName(), "");
}

}  // namespace
}  // namespace engine
