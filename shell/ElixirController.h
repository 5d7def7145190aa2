// The elixir counter: the wallet's elixir and a fill bar of how much of the
// planet's elixir capacity it takes up. The bar crops its picture (never
// stretches it), so it reads as a gauge.
#pragma once

#include "data/CurrencyModel.h"
#include "engine/core/Vec2.h"
#include "shell/CurrencyCounter.h"

namespace game {

class SpritePart;

class ElixirController : public CurrencyCounter {
 public:
  static constexpr const char* SPRITE_ICON = counterart::ELIXIR;
  static constexpr const char* SPRITE_BAR = counterart::ELIXIR_BAR;
  static constexpr const char* SPRITE_BAR_BACK = counterart::ELIXIR_BAR_BACK;

  engine::Handle<engine::GameObject> capacityStatus;  // the fill bar, with a SpritePart
  engine::Handle<engine::Image> icon;                 // not used by code

  static ElixirController* create(engine::GameObject& parent);

  void awake() override;
  void start() override;
  void writeInitialTexts() override;
  void onElixirChanged(const CurrencyModel& elixir);
  void onMaxElixirCapacityChanged(const CurrencyModel& maxElixirCapacity);
  // Value text and fill bar.
  void updateCapacityStatus(const CurrencyModel& elixir, const CurrencyModel& maxElixirCapacity);

  // The share of the bar that is filled, 0 with a zero capacity.
  float fillRatio() const { return fillRatio_; }
  engine::Vec2 capacityStatusFullSize() const { return capacityStatusFullSize_; }

 protected:
  const char* labelKey() const override { return "game_menu_elixir_label"; }

 private:
  void takeBar();
  GameController* gameController();

  engine::Handle<GameController> gameController_;
  CurrencyModel elixir_;
  CurrencyModel maxElixirCapacity_;
  engine::Vec2 capacityStatusFullSize_{};
  engine::Handle<SpritePart> capacityStatusSpritePart_;
  float fillRatio_ = 0.0f;
};

}  // namespace game
