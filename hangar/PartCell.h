// One cell of the parts grid: a part's card with its level and its card-count
// bar, dimmed while the part is neither built nor buildable. A tap selects
// the part in the parts panel.
#pragma once

#include <optional>

#include "data/PartModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class Bar;
class Card;
class PartDetailsController;

class PartCell : public engine::Behaviour {
 public:
  static constexpr const char* BACKGROUND_COLOR = "#00000030";
  static constexpr const char* ACTIVE_BACKGROUND_COLOR = "#C6D6FF80";

  engine::Handle<Card> card;
  engine::Handle<Bar> bar;
  std::optional<PartModel> partModel;
  PartDetailsController* partDetailsController = nullptr;

  void awake() override;
  void start() override;

  void onClick();
  void showDefaultBackgroundColor();
};

}  // namespace game
