// The one card of the lootbox opening, reused for every card of every
// opening: it pops the content in (a new spaceship with its rarity and a
// turning shine, spaceship cards with their count, cash or diamonds with the
// balance they lead to), counts the bar up, and tells the sequence when the
// player may go on. It never touches the wallet: the balances it counts to
// are what the player will have once the open call has been answered.
#pragma once

#include <array>
#include <cstdint>

#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

namespace game {

class Card;
class GameController;
class LootboxMenuOpening;
class ScaleAnimation;

class LootboxMenuOpeningCard : public engine::Behaviour {
 public:
  // Scene references, set by create().
  engine::Handle<engine::GameObject> header;
  engine::Handle<engine::Text> headerText;
  engine::Handle<engine::Text> newSpaceshipInfoText;
  engine::Handle<engine::GameObject> shineImage;
  engine::Handle<engine::GameObject> preview;
  engine::Handle<Card> card;
  engine::Handle<engine::Text> cardCountText;
  engine::Handle<engine::GameObject> bar;
  engine::Handle<engine::Text> barStatusText;
  engine::Handle<engine::Text> labelText;
  engine::Handle<engine::GameObject> cardsIcon;
  engine::Handle<engine::GameObject> coinIcon;
  engine::Handle<engine::GameObject> diamondIcon;

  engine::Handle<LootboxMenuOpening> lootboxMenuOpening;

  // The card with its parts, filling `parent`.
  static LootboxMenuOpeningCard* create(engine::GameObject& parent);

  void update(float deltaTime) override;

  void showNewSpaceship(int spaceshipType);
  void showSpaceshipCard(int type, int value);
  // type 0 cash for `value` seconds of idle cash, 1 diamonds.
  void showCurrencyCard(int type, std::uint32_t value);

  bool isCardAnimating() const { return animateCard_; }
  bool isBarAnimating() const { return animateBar_; }
  float barDuration() const { return animationDuration_; }

 private:
  static constexpr std::array<float, 2> CARD_ANIMATION_DURATIONS{0.2f, 0.3f};

  GameController* game();
  void showParts(bool newSpaceship);
  void startBarCount(float seconds);
  void startCardAnimation();
  // True while the pop-in still runs.
  bool cardAnimation(float deltaTime);
  void barAnimation(float deltaTime);
  void shineAnimation();
  void handleCurrencyAnimationUpdate();
  void handleNonCurrencyAnimationUpdate();
  void handleCurrencyAnimationFinished();
  void handleNonCurrencyAnimationFinished();
  void allowClick();

  engine::Handle<GameController> gameController_;
  engine::Handle<ScaleAnimation> barScaleAnimation_;

  int currentCurrencyType_ = 0;
  bool isCurrencyAnimation_ = true;
  float animationDuration_ = 0;
  bool animateBar_ = false;
  float animateLerpTime_ = 0;
  std::int64_t animateStartValue_ = 0;
  std::int64_t animateEndValue_ = 0;
  CurrencyModel animateStartCurrencyModel_;
  CurrencyModel animateEndCurrencyModel_;

  bool animateShine_ = false;
  bool animateCard_ = false;
  float cardLerpTime_ = 0;
  int cardAnimationState_ = 0;
  engine::Vec2 cardAnimationHeaderInitPosition_{};
  engine::Vec2 cardAnimationHeaderStartPosition_{};
  engine::Vec2 cardAnimationHeaderEndPosition_{};
  engine::Vec2 cardAnimationBarStartPosition_{};
  engine::Vec2 cardAnimationBarEndPosition_{};
  bool allowClickForNextCardAfterAnimation_ = false;
};

}  // namespace game
