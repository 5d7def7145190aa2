// The status shown on the main menu's lootbox button: how many boxes are
// stored ("-" for none), the countdown of the box whose unlock ends first,
// or that this box is ready, with its picture. The menu refreshes it after
// every lootbox action and battle; it refreshes itself when its countdown ends.
#pragma once

#include <optional>

#include "data/LootboxModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LootboxClockHand;
class SpritePart;

class MenuLootboxButton : public engine::Behaviour {
 public:
  // Scene references, set by attach().
  engine::Handle<engine::Text> labelText;
  engine::Handle<engine::Image> icon;  // the button's own icon, replaced by the box in the open view
  engine::Handle<engine::GameObject> introductionFinger;
  engine::Handle<engine::GameObject> bar;
  engine::Handle<LootboxClockHand> barClockHand;
  engine::Handle<SpritePart> barStatus;
  engine::Handle<engine::Text> barStatusText;
  engine::Handle<engine::GameObject> unlocked;
  engine::Handle<engine::Image> unlockedIcon;
  engine::Handle<engine::Text> unlockedText;
  engine::Handle<engine::GameObject> count;
  engine::Handle<engine::Text> countText;

  // The status display on `button` (built on first use) ready to show.
  static MenuLootboxButton* attach(engine::GameObject& button);

  void awake() override;

  void setupStatus();
  void onLootboxMenuClosed();

  const std::optional<LootboxModel>& earliestUnlockingLootbox() const { return earliestUnlockingLootbox_; }

 private:
  void wake();
  void showUnlockingStatus();
  void showOpenStatus();
  void updateUnlockingProgress();
  void startClockHandAnimation();

  std::optional<LootboxModel> earliestUnlockingLootbox_;
  engine::Vec2 unlockingBarStatusFullSize_{};
  bool woken_ = false;
};

}  // namespace game
