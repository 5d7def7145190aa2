// The opening sequence inside the lootbox menu: an intro shows the box with
// its type name until the player taps it, then one card per content item,
// each moved on by a tap or after five seconds. It tells the menu when the
// last card is shown (the moment the open call leaves) and when the last
// card has been tapped away (the moment the panels may come back).
#pragma once

#include <cstddef>
#include <vector>

#include "data/LootboxModel.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "lootbox/LootboxCardPlan.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LootboxMenuController;
class LootboxMenuOpeningCard;

class LootboxMenuOpening : public engine::Behaviour {
 public:
  static constexpr float INTRO_ANIMATION_DURATION = 0.3f;
  static constexpr float INTRO_IDLE_ANIMATION_DURATION = 1.0f;
  static constexpr float START_DELAY = 0.2f;
  static constexpr float AUTO_ADVANCE_DELAY = 5.0f;

  // Scene references, set by create().
  engine::Handle<engine::GameObject> header;
  engine::Handle<engine::Text> headerText;
  engine::Handle<LootboxMenuOpeningCard> card;
  engine::Handle<engine::GameObject> intro;
  engine::Handle<engine::GameObject> introShine;
  engine::Handle<engine::Image> introLootboxImage;
  engine::Handle<engine::Text> introText;

  engine::Handle<LootboxMenuController> lootboxMenuController;

  // The sequence with its intro and card, filling `parent`, already woken.
  static LootboxMenuOpening* create(engine::GameObject& parent);

  void awake() override;
  void update(float deltaTime) override;

  void setupLootboxSprite(const engine::SpritePtr& picture);
  void openLootbox(const LootboxModel& lootboxModel);
  void onIntroClicked();
  void onCardClicked();
  void allowClickForNextCard();

  bool isIntroClickAllowed() const { return introClickAllowed_; }
  bool isCardClickAllowed() const { return cardClickAllowed_; }
  const std::vector<LootboxCardPlan::Card>& plannedCards() const { return cards_; }
  // How many cards have been shown so far.
  std::size_t cardState() const { return cardState_; }

 private:
  void wake();
  void resetPositions();
  void startAnimation();
  void introAnimation(float deltaTime);
  void introIdleAnimation(float deltaTime);
  void setupNextCard();
  void allCardsShown();

  LootboxModel lootboxModel_;
  std::vector<LootboxCardPlan::Card> cards_;
  bool introClickAllowed_ = false;
  bool cardClickAllowed_ = false;
  std::size_t cardState_ = 0;
  bool woken_ = false;

  bool animateIntro_ = false;
  float animateIntroLerpTime_ = 0;
  engine::Vec2 animateIntroHeaderStartPosition_{};
  engine::Vec2 animateIntroHeaderEndPosition_{};
  engine::Vec2 animateIntroTextStartPosition_{};
  engine::Vec2 animateIntroTextEndPosition_{};

  bool animateIntroIdle_ = false;
  float animateIntroIdleLerpTime_ = 0;
  float animateIntroIdleStartScale_ = 1.0f;
  float animateIntroIdleEndScale_ = 1.1f;
};

}  // namespace game
