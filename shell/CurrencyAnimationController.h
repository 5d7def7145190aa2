// Money made on the planet reaches the wallet as a flight of coins toward a
// counter's icon: the amount is split over at most ten coins, each pays its
// part when it arrives, so the counter climbs in steps while the player
// watches. It sits on the layer GameController names as its currency
// animation layer (the scene builder adds it there); the coins are children
// of that layer. GameController sets gameController in its setup.
#pragma once

#include <string>

#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class CashController;
class ElixirController;
class GameController;
class ScrewController;

class CurrencyAnimationController : public engine::Behaviour {
 public:
  // Template of one coin (a FlyingCurrency with an Image).
  static constexpr const char* COIN_TEMPLATE = "Prefabs/FlyingCurrency";
  static constexpr int MAX_COINS = 10;
  static constexpr float COIN_INTERVAL = 0.03f;  // seconds between two coins
  // What startAnimation answers for an amount of zero, which flies no coin.
  static constexpr float ANIMATION_SECONDS_WITHOUT_COINS = 1.0f;

  engine::Handle<GameController> gameController;
  // The counter the cash coins fly to; when unset, the scene's cash counter
  // is looked up at the first flight.
  engine::Handle<CashController> cashMenu;
  engine::Handle<ScrewController> screwMenu;    // not used by code
  engine::Handle<ElixirController> elixirMenu;  // not used by code
  std::string coinTemplate = COIN_TEMPLATE;

  // Coins toward the cash counter's icon. `worldPosition` is in the world
  // the main camera shows (a planet building's position); without a camera
  // it is taken as screen pixels. `size` is the coins' starting size (their
  // larger side) in reference units. Returns the seconds until the last coin
  // has arrived (1.0 when nothing flies).
  float startCashAnimation(const CurrencyModel& amount, engine::Vec2 worldPosition, float size);
  // Coins from `screenPosition` (screen pixels, the canvas's world space)
  // toward `icon`, whose picture and size they take. No icon: the money is
  // paid at once and 0 is returned.
  float startAnimation(const CurrencyModel& amount, engine::Image* icon, engine::Vec2 screenPosition, float size);

 private:
  CashController* findCashMenu();
};

}  // namespace game
