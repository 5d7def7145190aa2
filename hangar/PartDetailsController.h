// The parts panel of the upgrade panel: a grid of the parts made for the
// shown spaceship type, three to a row, and the selected part with its
// value, description and card-count bar; the bar levels the part up with
// collected cards and the use button equips it into the slot of the open
// tab. Both changes are stored and reported to the server.
#pragma once

#include <optional>
#include <vector>

#include "data/PartModel.h"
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
class DetailsController;
class PartCell;

class PartDetailsController : public engine::Behaviour {
 public:
  static constexpr float CONTENT_WIDTH = 554.0f;
  static constexpr const char* CELL_TEMPLATE_PATH = "Prefabs/Hangar/PartCell";

  engine::Handle<engine::GameObject> content;
  engine::Handle<engine::GameObject> useButton;
  engine::Handle<engine::Text> nameText;
  engine::Handle<engine::Text> rarityText;
  engine::Handle<Card> card;
  engine::Handle<Bar> bar;
  engine::Handle<engine::Image> valueImage;
  engine::Handle<engine::Text> valueText;
  engine::Handle<engine::Text> descriptionText;
  DetailsController* detailsController = nullptr;
  engine::Vec2 valueImageDefaultSize{};

  void createPartsList(int spaceshipType);
  void createPartCell(const PartModel& model, float x, float y);
  void showPartSlot(int slot, const std::optional<PartModel>& part);
  void onPartCellClicked(const PartModel& partModel);
  void onBarClicked();
  void onUseButtonClicked();

  const std::vector<engine::Handle<PartCell>>& partCells() const { return partCells_; }
  const std::optional<PartModel>& selectedPartModel() const { return selectedPartModel_; }
  float cellWidth() const { return cellWidth_; }
  float cellHeight() const { return cellHeight_; }
  float margin() const { return margin_; }

 private:
  std::optional<PartModel> currentEquippedPartModel_;
  int currentSlot_ = 0;
  std::optional<PartModel> selectedPartModel_;
  std::vector<engine::Handle<PartCell>> partCells_;
  float cellWidth_ = 0;
  float cellHeight_ = 0;
  float margin_ = 0;
};

}  // namespace game
