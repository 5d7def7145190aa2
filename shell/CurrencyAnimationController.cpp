/*
 * Splits an amount over coin objects that share a start and a target but carry rising delays.
 * startCashAnimation finds the counter and converts the world point to screen pixels, then
 * startAnimation makes the split and returns the flight's length. The parts add up to the full
 * amount, and if the icon or a coin is missing, what is not yet in flight goes straight to the
 * GameController.
 */
#include "shell/CurrencyAnimationController.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/CashController.h"
#include "shell/FlyingCurrency.h"
#include "shell/GameController.h"

namespace game {

CashController* CurrencyAnimationController::findCashMenu() {
  if (CashController* cash = cashMenu.get()) return cash;
  for (engine::GameObject* object : scene().objects()) {
    // A counter on its way out must not be cached as the target.
    if (object->isDestroying()) continue;
    if (auto* cash = object->getComponent<CashController>()) {
      cashMenu = cash->handle<CashController>();
      return cash;
    }
  }
  return nullptr;
}

float CurrencyAnimationController::startCashAnimation(const CurrencyModel& amount, engine::Vec2 worldPosition,
                                                      float size) {
  CashController* cash = findCashMenu();
  engine::Image* icon = cash ? cash->icon.get() : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vec2 screen = camera ? camera->worldToScreenPoint(worldPosition) : worldPosition;
  return startAnimation(amount, icon, screen, size);
}

float CurrencyAnimationController::startAnimation(const CurrencyModel& amount, engine::Image* icon,
                                                  engine::Vec2 screenPosition, float size) {
  GameController* game = gameController.get();
  if (!game) {
    game = GameController::find();
    if (game) gameController = game->handle<GameController>();
  }
  if (!icon) {
    // Nothing to fly to: the money must still arrive.
    engine::Log::warning("coin flight without a target icon; money paid at once");
    if (game) game->increaseMoney(amount);
    return 0.0f;
  }

  int count = MAX_COINS;
  CurrencyModel step = amount.multiplyFloor(0.1f);
  // Amounts below ten fly as single units, so 7 gives seven coins of 1. Exactly 10 keeps the
  // ten-coin split, and zero returns before any coin is made.
  if (CurrencyModel(MAX_COINS, 0).isHigherThan(amount)) {
    count = static_cast<int>(amount.getValue());
    step = CurrencyModel(1, 0);
    if (count == 0) return ANIMATION_SECONDS_WITHOUT_COINS;
  }

  const engine::Vec2 iconSize = icon->rectTransform().size();
  // Read once before the loop, so all coins head for the same point even if the counter moves
  // during the flight.
  const engine::Vec2 target = icon->rectTransform().worldPosition();
  CurrencyModel remaining = amount;
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    engine::GameObject* coin = engine::Templates::instantiate(coinTemplate, scene(), &gameObject());
    FlyingCurrency* flying = coin ? coin->getComponent<FlyingCurrency>() : nullptr;
    if (!flying) {
      engine::Log::error("no flying-coin template \"" + coinTemplate + "\"; the rest of the money paid at once");
      if (coin) coin->destroy();
      // Coins already launched still pay their own parts, so only the remainder is paid here and
      // nothing counts twice.
      if (game) game->increaseMoney(remaining);
      break;
    }
    if (auto* rect = coin->getComponent<engine::RectTransform>()) {
      rect->setSizeDelta(iconSize);
      rect->setWorldPosition(screenPosition);
    }
    if (auto* image = coin->getComponent<engine::Image>()) image->setSprite(icon->sprite());
    if (game) flying->gameController = game->handle<GameController>();
    // The last coin takes whatever is left, which makes up for rounding in the step. With a step
    // of 5 for 57, nine coins carry 45 and the last carries 12.
    flying->amount = last ? remaining : step;
    flying->size = size;
    flying->targetPosition = target;
    // The first coin leaves at once and the third waits 0.06 s.
    flying->delay = static_cast<float>(i) * COIN_INTERVAL;
    remaining = remaining.subtract(flying->amount);
  }
  // Ten coins give 0.3 s plus one flight. The last coin's delay is 0.27 s, so the result includes
  // one spare interval.
  return static_cast<float>(count) * COIN_INTERVAL + FlyingCurrency::ANIMATION_DURATION;
}

}  // namespace game
