/*
 * Builds the grid of part cells and keeps three things between calls: the selected part, the part
 * equipped in the open slot, and that slot's number. Each selection, whether tapped or made by
 * showPartSlot, runs through a cell's onClick into onPartCellClicked, which fills the details. The
 * bar and use buttons then act on the stored selection, so they do nothing before one exists.
 * createPartsList has to come before showPartSlot, which picks from the cells it made.
 */
#include "hangar/PartDetailsController.h"

#include <algorithm>

#include "data/GameConstants.h"
#include "data/rules/PartStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/DetailsController.h"
#include "hangar/HangarUi.h"
#include "hangar/PartCell.h"
#include "hangar/PartData.h"
#include "server/UpgradeApiCalls.h"
#include "shell/widgets/Bar.h"
#include "shell/widgets/Card.h"

namespace game {

void PartDetailsController::createPartsList(int spaceshipType) {
  for (auto& cell : partCells_)
    if (PartCell* c = cell.get()) c->gameObject().destroy();
  partCells_.clear();
  float x = 0;
  float y = 0;
  int index = 0;
  for (const PartModel& part : PartStore::getAllPartsForSpaceshipByType(spaceshipType)) {
    if (index > 0 && index % 3 == 0) {
      x = 0;
      y -= cellHeight_ + margin_;
    }
    createPartCell(part, x, y);
    x += cellWidth_ + margin_;
    ++index;
  }
  // y is zero or negative here, so subtracting it adds the rows above the last. With cells 200
  // high, a margin of 10 and four parts, y ends at -210 and the height is 200 + 210 + 20 = 430:
  // two rows and three margins.
  if (engine::GameObject* c = content.get())
    engine::RectTransform::of(*c).setSizeDelta({0, partCells_.empty() ? 0.0f : cellHeight_ - y + 2.0f * margin_});
}

void PartDetailsController::createPartCell(const PartModel& model, float x, float y) {
  engine::GameObject* parent = content.get();
  if (!parent) return;
  engine::GameObject* object = engine::Templates::instantiate(CELL_TEMPLATE_PATH, scene(), parent);
  if (!object) return;
  auto* cell = object->getComponentInChildren<PartCell>(true);
  if (!cell) return;
  engine::RectTransform& r = engine::RectTransform::of(*object);
  // The first cell made gives the measures for the whole grid, and later lists reuse them. A width
  // of 170 leaves (554 - 510) / 2 = 22 for each of the two gaps. createPartsList reads these
  // values right after this call to place the next cell.
  if (margin_ == 0 && cellWidth_ == 0) {
    cellWidth_ = r.size().x;
    cellHeight_ = r.size().y;
    margin_ = (CONTENT_WIDTH - 3.0f * cellWidth_) / 2.0f;
  }
  r.setAnchoredPosition({x, y - margin_});
  cell->partModel = model;
  cell->partDetailsController = this;
  partCells_.push_back(cell->handle<PartCell>());
}

void PartDetailsController::showPartSlot(int slot, const std::optional<PartModel>& part) {
  currentEquippedPartModel_ = part;
  currentSlot_ = slot;
  PartCell* target = nullptr;
  if (part)
    for (auto& cell : partCells_)
      if (PartCell* c = cell.get(); c && c->partModel && c->partModel->type == part->type) {
        target = c;
        break;
      }
  // An empty slot, or a part with no cell of its type, falls back to the first cell.
  if (!target && !partCells_.empty()) target = partCells_.front().get();
  if (target) target->onClick();
}

void PartDetailsController::onPartCellClicked(const PartModel& part) {
  // A copy is kept, so the selection outlives the cell it came from when the grid is rebuilt.
  selectedPartModel_ = part;
  for (auto& cell : partCells_)
    if (PartCell* c = cell.get()) c->showDefaultBackgroundColor();
  HangarUi::setText(nameText, GameConstants::getPartName(part.type));
  if (engine::Text* t = rarityText.get()) {
    t->setText(GameConstants::getRarityName(part.rarity));
    t->setColor(HangarUi::readableOn(HangarUi::html(GameConstants::getRarityColor(part.rarity)), HangarUi::PANEL));
  }
  if (Card* c = card.get()) {
    c->setCheckMarkActive(part.isEquipped());
    c->showPart(part);
    if (part.level > 0)
      c->showLevel(part.level);
    else
      c->hideLevel();
  }
  if (Bar* b = bar.get()) {
    b->gameObject().setActive(part.level < GameConstants::MAX_PART_LEVEL);
    b->showStatus(part.cards, part.getNeededCardsForNextLevel());
  }
  if (engine::Image* icon = valueImage.get()) {
    const engine::SpritePtr sprite = PartData::Instance().getValueIconSprite(part.type);
    icon->gameObject().setActive(sprite != nullptr);
    if (sprite) HangarUi::fitPicture(*icon, sprite, valueImageDefaultSize);
  }
  HangarUi::setText(valueText, PartData::getPartValueString(part));
  HangarUi::setText(descriptionText, GameConstants::getPartDescription(part.type));
  HangarUi::setButtonActive(useButton.get(), part.level > 0, 0.5f);
}

void PartDetailsController::onBarClicked() {
  if (!selectedPartModel_) return;
  // A reference, so that levelUp works on the panel's own selection and not on a copy.
  PartModel& part = *selectedPartModel_;
  if (part.cards < part.getNeededCardsForNextLevel()) return;
  PartStore::levelUp(part);
  // Read after levelUp: level 1 means the part has just been built and is reported with
  // partsChange, higher levels with partUpdate.
  if (part.level == 1)
    UpgradeApiCalls::partsChange({part});
  else
    UpgradeApiCalls::partUpdate(part);
  if (detailsController) detailsController->reInitSpaceship();
}

void PartDetailsController::onUseButtonClicked() {
  if (!selectedPartModel_ || selectedPartModel_->level == 0) return;
  // The part already sits in this slot, so there is nothing to store or send.
  if (currentEquippedPartModel_ && currentEquippedPartModel_->ID == selectedPartModel_->ID) return;
  // Null tells equipPart that the slot is empty so far.
  PartModel* current = currentEquippedPartModel_ ? &*currentEquippedPartModel_ : nullptr;
  const std::vector<PartModel> changed = PartStore::equipPart(currentSlot_, current, *selectedPartModel_);
  UpgradeApiCalls::partsChange(changed);
  if (detailsController) detailsController->reInitSpaceship();
}

}  // namespace game
