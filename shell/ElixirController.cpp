/*
 * Extends the common counter with a capacity bar and keeps the value text and the bar in step. An
 * elixir event and a capacity event each bring one of the two amounts, and the handler fetches the
 * other from the game state. Both handlers, start and writeInitialTexts end in
 * updateCapacityStatus, which remembers the pair, writes the text and crops the bar. The bar's
 * full size has to be measured by takeBar before the first crop.
 */
#include "shell/ElixirController.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

constexpr float kBarWidth = 150.0f;
constexpr float kBarHeight = 12.0f;
constexpr float kBarBottom = 8.0f;

}  // namespace

ElixirController* ElixirController::create(engine::GameObject& parent) {
  const View view = buildView(parent, "ElixirCounter", SPRITE_ICON);
  // The value moves up a little to make room for the bar below it.
  engine::RectTransform& valueRect = view.valueText->rectTransform();
  // The lower edge rises from 8 to 8 + 12 + 2 = 22 units, which leaves a gap of 2 above the bar.
  // The upper edge stays, so the row is lower and the font shrinks to 28.
  valueRect.setOffsetMin({valueRect.offsetMin().x, kBarBottom + kBarHeight + 2.0f});
  view.valueText->setFontSize(28);

  engine::Scene& scene = parent.scene();
  engine::GameObject* back = scene.createObject("CapacityBack", view.root);
  auto* backImage = back->addComponent<engine::Image>();
  backImage->setSprite(engine::SpriteRegistry::get(SPRITE_BAR_BACK));
  backImage->setType(engine::Image::Type::Sliced);
  backImage->setRaycastTarget(false);
  engine::RectTransform& backRect = backImage->rectTransform();
  backRect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  backRect.setPivot({0.0f, 0.0f});
  backRect.setAnchoredPosition({HEIGHT + 4.0f, kBarBottom});
  backRect.setSizeDelta({kBarWidth, kBarHeight});

  // The fill: a raw image cropped by its SpritePart, left-aligned so that a
  // smaller part shrinks toward the right end.
  engine::GameObject* bar = scene.createObject("CapacityStatus", back);
  auto* raw = bar->addComponent<engine::RawImage>();
  raw->setRaycastTarget(false);
  // Without the sprite the raw image gets no picture, but the bar object still exists and can be
  // measured.
  if (engine::SpritePtr sprite = engine::SpriteRegistry::get(SPRITE_BAR)) raw->setPicture(sprite->picture);
  engine::RectTransform& barRect = raw->rectTransform();
  barRect.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  barRect.setPivot({0.0f, 0.5f});
  barRect.setAnchoredPosition({0.0f, 0.0f});
  // Both anchors are the same point, so this size delta is the bar's actual size, and takeBar
  // reads 150 x 12 from it.
  barRect.setSizeDelta({kBarWidth, kBarHeight});
  bar->addComponent<SpritePart>();

  auto* counter = view.root->addComponent<ElixirController>();
  counter->valueText = view.valueText->handle<engine::Text>();
  counter->labelText = view.labelText->handle<engine::Text>();
  counter->icon = view.icon->handle<engine::Image>();
  counter->capacityStatus = bar->handle();
  // The handle to the bar has to be set before this call, because takeBar returns at once without
  // it.
  counter->takeBar();
  counter->writeInitialTexts();
  return counter;
}

void ElixirController::awake() {
  // The game state may not exist yet at this point; gameController() searches again when it is
  // needed.
  if (GameController* game = GameController::find()) gameController_ = game->handle<GameController>();
  subscribe(GameController::eventOnElixirChanged(), [this](const CurrencyModel& elixir) { onElixirChanged(elixir); });
  subscribe(GameController::eventOnMaxElixirCapacityChanged(),
            [this](const CurrencyModel& max) { onMaxElixirCapacityChanged(max); });
}

void ElixirController::takeBar() {
  engine::GameObject* bar = capacityStatus.get();
  if (!bar) return;
  if (auto* rect = bar->getComponent<engine::RectTransform>()) capacityStatusFullSize_ = rect->size();
  if (auto* part = bar->getComponent<SpritePart>()) capacityStatusSpritePart_ = part->handle<SpritePart>();
}

void ElixirController::writeInitialTexts() {
  CurrencyCounter::writeInitialTexts();
  // Covers a counter whose texts are written before takeBar has found the SpritePart.
  if (!capacityStatusSpritePart_.get()) takeBar();
  // Two default amounts put the counter in a defined state until start supplies the real ones.
  updateCapacityStatus(CurrencyModel(), CurrencyModel());
}

GameController* ElixirController::gameController() {
  if (!gameController_.get())
    if (GameController* game = GameController::find()) gameController_ = game->handle<GameController>();
  return gameController_.get();
}

void ElixirController::start() {
  if (GameController* game = gameController()) updateCapacityStatus(game->getElixir(), game->getMaxElixirCapacity());
}

void ElixirController::onElixirChanged(const CurrencyModel& elixir) {
  GameController* game = gameController();
  // Without a game state the capacity last passed to updateCapacityStatus is used, so the bar
  // still follows the new elixir amount.
  updateCapacityStatus(elixir, game ? game->getMaxElixirCapacity() : maxElixirCapacity_);
}

void ElixirController::onMaxElixirCapacityChanged(const CurrencyModel& maxElixirCapacity) {
  GameController* game = gameController();
  updateCapacityStatus(game ? game->getElixir() : elixir_, maxElixirCapacity);
}

void ElixirController::updateCapacityStatus(const CurrencyModel& elixir, const CurrencyModel& maxElixirCapacity) {
  elixir_ = elixir;
  maxElixirCapacity_ = maxElixirCapacity;
  showValue(elixir.ToString());
  // calculatePercentage answers 0 for a zero capacity, so the bar is empty then.
  fillRatio_ = std::clamp(maxElixirCapacity.calculatePercentage(elixir), 0.0f, 1.0f);
  if (SpritePart* part = capacityStatusSpritePart_.get())
    part->showPart({0.0f, 0.0f, capacityStatusFullSize_.x * fillRatio_, capacityStatusFullSize_.y}, true);
}

}  // namespace game
