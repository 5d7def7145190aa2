// One tile of the change pop-up's list: a spaceship the player owns (with its
// level, strength and a check mark when docked) or a type for sale with its
// price and buy button. Buying asks the server and takes the money only when
// the server has sold the spaceship.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/CurrencyModel.h"
#include "data/SpaceshipModel.h"
#include "data/SpaceshipTemplateModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Bar;
class Card;
class GameController;
class PopUpUpgradeChangeSpaceship;

class PUCSSpaceship : public engine::Behaviour {
 public:
  static constexpr const char* BACKGROUND_COLOR = "#0000000F";
  static constexpr const char* ACTIVE_BACKGROUND_COLOR = "#e2ceadFF";

  engine::Handle<engine::Image> backgroundImage;
  engine::Handle<Card> card;
  engine::Handle<Bar> bar;
  engine::Handle<engine::Text> strengthText;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::GameObject> buyButton;
  engine::Handle<engine::Text> buyButtonAmount;
  engine::Handle<engine::GameObject> starsParent;

  // Exactly one of the two is set by the pop-up.
  std::optional<SpaceshipModel> spaceshipModel;
  std::optional<SpaceshipTemplateModel> spaceshipTemplateModel;
  PopUpUpgradeChangeSpaceship* popUpUpgradeChangeSpaceship = nullptr;
  GameController* gameController = nullptr;

  void setup();
  void start() override;

  void showSpaceshipModel();
  void showSpaceshipTemplateModel();
  void onMoneyChanged(const CurrencyModel& money);
  void onClick();
  void deselect();
  void onBuyButtonClicked();
  void onPurchaseApiCallFinished(bool error, const std::string& responseString, std::int32_t storedCallID);

  const CurrencyModel& buyAmount() const { return buyAmount_; }

 private:
  // What a purchase's answer needs, held apart from the tile, which may be gone by then.
  struct Purchase {
    engine::Handle<GameController> game;
    engine::Handle<PopUpUpgradeChangeSpaceship> popUp;
    CurrencyModel price;
    int type = -1;
  };
  static void finishPurchase(const Purchase& purchase, bool error, const std::string& responseString);

  CurrencyModel buyAmount_;
  engine::Color activeBuyButtonTextColor_ = engine::Color::white();
  engine::Color inactiveBuyButtonTextColor_ = engine::Color::white();
  bool setupDone_ = false;
};

}  // namespace game
