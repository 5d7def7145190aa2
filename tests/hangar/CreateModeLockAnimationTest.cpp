// The lock-breaking effect: four phases of about 1.7 s in all, the lock put
// back together at its end, and the finished event raised only to listeners.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hangar/CreateModeLockAnimation.h"
#include "support/EngineFixture.h"
#include "support/UiTestHelpers.h"

namespace game::testing {
namespace {

// Builds a small lock by hand, hands its objects to the animation and steps frames until the run
// ends. The rest positions are noted in the fixture before a run, so the first test can compare
// every piece with where it began. The finished event is static and outlives each test, which is
// why it is cleared on both sides.
class CreateModeLockAnimationTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    engine::test::resetUi();
    CreateModeLockAnimation::eventOnUnlockAnimationFinished().clear();
    auto* canvas = scene().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    root = scene().createObject("Lock", canvas);
    lockImage = root->scene().createObject("LockImage", root)->addComponent<engine::Image>();
    // The scale here and the offsets below differ from plain defaults, so an animation that ended
    // on default values instead of the captured ones would be caught.
    lockImage->rectTransform().setLocalScale({0.5f, 0.5f});
    pieces = scene().createObject("Pieces", root);
    engine::RectTransform::of(*pieces);
    for (int i = 0; i < 4; ++i) {
      auto* piece = scene().createObject("Piece", pieces)->addComponent<engine::Image>();
      // The pieces land at (-30, 0), (-10, 10), (10, 20) and (30, 30), all different, so a mix-up
      // between pieces shows.
      piece->rectTransform().setAnchoredPosition({20.0f * i - 30.0f, 10.0f * i});
      places.push_back(piece->rectTransform().anchoredPosition());
    }
    navigation = scene().createObject("Navigation", canvas);
    engine::RectTransform::of(*navigation).setAnchoredPosition({5, 6});
    animation = root->addComponent<CreateModeLockAnimation>();
    animation->piecesParent = pieces->handle();
    animation->lockImage = lockImage->handle<engine::Image>();
    animation->upgradeNavigation = navigation->handle();
    // Comes last, once the handles and the layout are set, so that what is captured is what the
    // tests expect back.
    animation->capturePositions();
  }
  void TearDown() override {
    CreateModeLockAnimation::eventOnUnlockAnimationFinished().clear();
    EngineFixture::TearDown();
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* pieces = nullptr;
  engine::GameObject* navigation = nullptr;
  engine::Image* lockImage = nullptr;
  CreateModeLockAnimation* animation = nullptr;
  // Kept in child order, because the check pairs places[i] with pieces->child(i).
  std::vector<engine::Vec2> places;
};

TEST_F(CreateModeLockAnimationTest, RunsItsFourPhasesAndPutsTheLockBackTogether) {
  int finished = 0;
  auto subscription = CreateModeLockAnimation::eventOnUnlockAnimationFinished().subscribe([&] { ++finished; });
  animation->startUnlockAnimation();
  const float frame = frameTime();
  int frames = 0;
  std::vector<int> phases;
  // The cap of 1000 frames turns an animation that never ends into a failed check instead of a
  // hang.
  while (animation->isAnimating() && frames < 1000) {
    // Records a state only when it changes, so a skipped phase or a step back would alter the
    // list.
    if (phases.empty() || phases.back() != animation->state()) phases.push_back(animation->state());
    stepFrame();
    ++frames;
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3}));
  const float seconds = static_cast<float>(frames) * frame;
  EXPECT_GE(seconds, 1.7f);
  // Time advances in whole frames and phases can end between two of them, so up to five frames of
  // overrun are accepted.
  EXPECT_LE(seconds, 1.7f + 5.0f * frame);
  EXPECT_EQ(finished, 1);
  for (std::size_t i = 0; i < places.size(); ++i) {
    auto* piece = pieces->child(i)->getComponent<engine::Image>();
    EXPECT_EQ(piece->rectTransform().anchoredPosition(), places[i]);
    EXPECT_FLOAT_EQ(piece->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(piece->rectTransform().rotation(), 0.0f);
  }
  EXPECT_EQ(lockImage->rectTransform().localScale(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(engine::RectTransform::of(*navigation).anchoredPosition(), (engine::Vec2{5, 6}));
}

TEST_F(CreateModeLockAnimationTest, AStartDuringARunBeginsAgainAndNoListenerIsFine) {
  animation->startUnlockAnimation();
  // One second of about 1.7 is past the first phase but short of the end, so the restart has a
  // state to reset.
  stepSeconds(1.0);
  ASSERT_GT(animation->state(), 0);
  animation->startUnlockAnimation();
  EXPECT_EQ(animation->state(), 0);
  // Longer than a whole run, so the restarted animation reaches its end and raises the event with
  // nobody subscribed.
  stepSeconds(2.0);
  EXPECT_FALSE(animation->isAnimating());
}

}  // namespace
}  // namespace game::testing
