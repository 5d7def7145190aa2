// The introduction's chain from a fresh install, headless at the fixed frame
// time: every step happens on the frame the durations and speeds give.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/GameConstants.h"
#include "data/User.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "planet/PlanetMineWorker.h"
#include "planet/PlanetTransporterRoads.h"
#include "PlanetChainFixture.h"

namespace game::testing {
namespace {

constexpr double kDt = 1.0 / 60.0;

// Frames a per-frame progress of dt / duration takes to pass 1 (the frame that passes it
// included), summed in single precision as the units sum it.
int framesToPass(float duration) {
  const float step = static_cast<float>(kDt) / duration;
  float progress = 0.0f;
  int frames = 0;
  while (progress <= 1.0f) {
    progress += step;
    ++frames;
  }
  return frames;
}

// Frames to drive a path at `speed` units per second, one frame per point reached
// exactly (the rest of a frame is not carried into the next leg).
int drivingFrames(std::span<const engine::Vec2> points, engine::Vec2 from, double speed) {
  int frames = 0;
  engine::Vec2 at = from;
  for (const engine::Vec2 p : points) {
    const double length = std::hypot(p.x - at.x, p.y - at.y);
    const double step = speed * kDt;
    // Arrived once less than 0.1 is left; a leg of no length still takes its frame.
    frames += std::max(1, static_cast<int>(std::ceil((length - 0.1) / step - 1e-9)));
    at = p;
  }
  return frames;
}

class IntroductionChainTest : public PlanetChainTest {
 protected:
  // Steps frame by frame until `done`; the number of frames stepped, or -1.
  int framesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      stepFrame();
      if (done()) return frame;
    }
    return -1;
  }
};

TEST_F(IntroductionChainTest, EveryStepOnTheFrameTheDurationsGive) {
  buildScene({});
  stepFrames(3);  // slots, mine and worker have started
  PlanetMine* first = mine(1);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->workers().size(), 1u);
  EXPECT_FALSE(first->workers()[0]->isWalking()) << "worker 1 waits for the tap in state 1";
  EXPECT_TRUE(terminal()->transporters().empty()) << "no transporter before the first tap";

  // The tap on the mine's upgrade button (between frames: frame 1 is the first after it).
  auto* button = first->upgradeButton->getComponentInChildren<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->press();
  EXPECT_EQ(User::getIntroductionState(), GameConstants::INTROSTATE__2__MINE_CLICKED_START_INTRO);

  // Worker 1: 3 s in, 1.8 s of work, 3 s back; the work is a timer due 1.8 s after arriving.
  const int walk = framesToPass(PlanetMineWorker::WALK_DURATION);
  const int work = static_cast<int>(std::ceil(PlanetMineWorker::MINE_WORK_DURATION / kDt - 1e-6));
  const int firstDrop = walk + work + walk;
  int frame = framesUntil([&] { return !first->material().isZero(); }, firstDrop + 10);
  EXPECT_NEAR(frame, firstDrop, 1) << "the worker's first drop";
  EXPECT_EQ(first->material(), CurrencyModel(10, 0));

  // Transporter 1's first ride: created by the tap, it drives from below mine 3 to below mine 1.
  const auto route = PlanetTransporterRoads::firstRide();
  const int arrival = drivingFrames(route, route.front(), PlanetMaterialTransporter::FIRST_RIDE_SPEED);
  PlanetMaterialTransporter* first_ride = transporter(1);
  ASSERT_NE(first_ride, nullptr);
  EXPECT_TRUE(first_ride->introducesFirstRide());
  frame += framesUntil([&] { return User::getIntroductionState() == 3; }, arrival);
  EXPECT_NEAR(frame, arrival, 1) << "state 3 on the first transporter's arrival at mine 1";

  // Fill (2 s, the arrival frame already counts) and drive back at 60 over road 1 reversed.
  const int fill = framesToPass(PlanetMaterialTransporter::FILL_AT_MINE_DURATION) - 1;
  std::vector<engine::Vec2> back;
  const auto road1 = PlanetTransporterRoads::road(0, 1);
  back.assign(road1.rbegin(), road1.rend());
  back.push_back(PlanetTransporterRoads::UNLOAD_POINT);
  const int driveBack = drivingFrames(back, road1.back(), PlanetMaterialTransporter::baseMovementSpeed(1));
  const int unload = framesToPass(PlanetMaterialTransporter::UNLOAD_AT_WORKSTATION_DURATION) - 1;
  const int state4 = arrival + fill + driveBack + unload;
  frame += framesUntil([&] { return User::getIntroductionState() == 4; }, state4 - frame + 10);
  EXPECT_NEAR(frame, state4, 1) << "state 4 at the end of the unload";
  EXPECT_EQ(factory()->getStorage(), CurrencyModel(10, 0));
  EXPECT_TRUE(first_ride->currentCapacity().isZero());

  // The boss's first carrier: made now, it starts on the next frame and leaves at once.
  const int leg = framesToPass(PlanetBossMoneyCarrier::WALK_ANIMATION_DURATION);
  const int state5 = state4 + 1 + leg;
  frame += framesUntil([&] { return User::getIntroductionState() == 5; }, state5 - frame + 10);
  EXPECT_NEAR(frame, state5, 1) << "state 5 when the first carrier reaches the factory";
  ASSERT_EQ(boss()->carriers().size(), 1u);
  EXPECT_EQ(boss()->carriers()[0]->currentCapacity(), CurrencyModel(10, 0));

  const CurrencyModel before = game->getMoney();
  const int home = state5 + leg;
  frame += framesUntil([&] { return !boss()->carriers()[0]->isWalking(); }, home - frame + 10);
  EXPECT_NEAR(frame, home, 1) << "back at the boss building";
  // The payment flies to the cash counter as coins; state 6 follows once they have arrived.
  const int paid = framesUntil([&] { return game->getMoney() == before.add(CurrencyModel(10, 0)); }, 300);
  ASSERT_GT(paid, 0) << "the first money reaches the wallet";
  const int state6 = framesUntil([&] { return User::getIntroductionState() == 6; }, 300);
  EXPECT_NEAR(state6, 0, 1) << "state 6 as the first money is in the wallet";
  EXPECT_EQ(requestsTo("/user/tutorial"), 5) << "states 2 to 6 reported";
}

}  // namespace
}  // namespace game::testing
