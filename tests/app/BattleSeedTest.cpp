// A battle's course follows from its own seed: it draws that seed from the
// gameplay stream once when it starts and makes every draw of the fight
// from the combat stream seeded with it. So the same battle seed gives the
// same attacks and healths whatever ran before, and a battle leaves the
// gameplay stream (enemy fleets, names, the next battle's seed) one draw on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "battle/combatant/Spaceship.h"
#include "battle/screen/BattleScreenFixture.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "support/UiTestHelpers.h"

namespace game::testing {
namespace {

constexpr std::int32_t kIntroductionDone = 100;

class BattleSeedTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    // Even fleets, so the fight lasts many attacks and every target choice counts.
    storeTemplates(200, 40, 10);
    dockShip(1, 0, 0);
    dockShip(2, 1, 1);
    dockShip(3, 2, 2);
    DataContext::setRandomStreams(&gameplay, &cosmetic);
    buildScene(kIntroductionDone, 3);
    attackSubscription = Spaceship::eventOnAttackFinished().subscribe([this](Spaceship* attacker) {
      std::ostringstream line;
      line << "attack by dock " << (attacker ? attacker->dockNumber : -1) << ":";
      for (engine::GameObject* o : scene().objects())
        if (auto* ship = o->getComponent<Spaceship>(); ship && !o->isDestroying())
          line << ' ' << ship->dockNumber << '=' << ship->health;
      course.push_back(line.str());
    });
  }
  void TearDown() override {
    attackSubscription = {};
    DataContext::setRandomStreams(nullptr, nullptr);
    BattleScreenTest::TearDown();
  }

  // One enemy battle against `enemies` fought to its end and closed; its
  // attacks and the healths after each.
  std::vector<std::string> fight(const std::vector<int>& enemies) {
    course.clear();
    const BattleModel model = battleOf(GameConstants::BATTLE_TYPE_ENEMY, enemies);
    game->startBattle(nullptr, &handler, &model);
    EXPECT_TRUE(runToResult(240.0));
    BattleController* b = battle();
    if (b)
      if (BattleOver* over = b->battleOver()) {
        stepSeconds(3.0);
        if (engine::Button* ok = over->okButton.get()) engine::test::tap(ok->gameObject());
      }
    stepSeconds(0.5);
    EXPECT_EQ(battle(), nullptr);
    return course;
  }

  engine::Random gameplay{101};
  engine::Random cosmetic{202};
  RecordingFinishHandler handler;
  std::vector<std::string> course;
  engine::Subscription attackSubscription;
};

TEST_F(BattleSeedTest, TheSameBattleSeedGivesTheSameCourseAfterOtherBattles) {
  gameplay.seed(77);
  const std::vector<std::string> first = fight({0, 1, 2});
  ASSERT_GE(first.size(), 6u) << "a fight of several attacks";

  // Other battles, other fleets, other seeds, and draws of every stream between.
  gameplay.seed(5);
  fight({3, 4, 1, 1});
  for (int i = 0; i < 17; ++i) {
    gameplay.nextU64();
    cosmetic.nextU64();
    engine::Random::combat().nextU64();
  }

  gameplay.seed(77);
  const std::vector<std::string> again = fight({0, 1, 2});
  EXPECT_EQ(again, first);
}

TEST_F(BattleSeedTest, ABattleTakesOneDrawOfTheGameplayStream) {
  gameplay.seed(77);
  engine::LogCapture log;
  const std::vector<std::string> course = fight({0, 1, 2});
  ASSERT_GE(course.size(), 6u);

  engine::Random expected(77);
  const std::uint64_t battleSeed = expected.nextU64();
  EXPECT_TRUE(log.contains("battle: seed " + std::to_string(battleSeed))) << "the seed in use is logged";
  EXPECT_EQ(gameplay.nextU64(), expected.nextU64()) << "the fight's own draws come from the combat stream";
}

TEST_F(BattleSeedTest, AnotherBattleSeedGivesAnotherCourse) {
  gameplay.seed(77);
  const std::vector<std::string> first = fight({0, 1, 2});
  gameplay.seed(78);
  const std::vector<std::string> other = fight({0, 1, 2});
  EXPECT_NE(other, first) << "targets are drawn, not fixed";
}

}  // namespace
}  // namespace game::testing
