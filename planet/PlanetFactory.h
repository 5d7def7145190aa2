// The factory, the third link of the production chain: transporters unload
// material into it and it keeps it as money, one for one, until the boss's
// carriers fetch it. It is not a unit of its own (no level, no button); its
// stock is stored under the boss unit.
#pragma once

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PlanetFactory : public engine::Behaviour {
 public:
  static constexpr float GEAR_DURATION = 0.3f;
  static constexpr float HAND_DURATION = 0.9f;

  // Raised after an unload that leaves the storage non-zero, with the whole storage.
  static engine::Event<CurrencyModel>& eventOnMoneyAvailable();

  // Scene references (set by the factory's template).
  engine::Handle<engine::GameObject> shadow;
  engine::Handle<engine::GameObject> gearwheelLarge;
  engine::Handle<engine::GameObject> gearwheelSmall;
  engine::Handle<engine::GameObject> leftClockHand;
  engine::Handle<engine::GameObject> rightClockHand;
  engine::Handle<engine::GameObject> coinsFilledImage;
  engine::Handle<engine::GameObject> coinIcon;
  engine::Handle<engine::Text> storageText;

  void start() override;
  void update(float deltaTime) override;

  void onTransporterFinishedUnload(const CurrencyModel& value);
  void onTransporterArrived();
  CurrencyModel fetchMoney(const CurrencyModel& max);
  const CurrencyModel& getStorage() const { return storage_; }
  bool isMoneyAvailable() const { return !storage_.isZero(); }
  bool isAnimatingGear() const { return animateGear_; }

 private:
  void refreshDisplay();
  void onIntroductionStateChanged(int state);

  CurrencyModel storage_;
  bool animateGear_ = false;
  int gearAnimationState_ = 0;
  float gearLerpTime_ = 0.0f;
  bool animateHand_ = false;
  float handLerpTime_ = 0.0f;
  engine::Subscription introductionSubscription_;
};

}  // namespace game
