// The player's spaceship parts and the templates of every part type (two
// database tables), and the rules of a part: levelling with cards, equipping
// into a slot of a spaceship, and the lists the hangar and the battle read.
#pragma once

#include <optional>
#include <vector>

#include "data/PartModel.h"
#include "data/PartTemplateModel.h"
#include "data/rules/PartRecord.h"
#include "data/rules/PartTemplateRecord.h"

namespace game {

class PartStore {
 public:
  // Ordered by sortOrder.
  static std::vector<PartModel> getAllPartsForSpaceshipByType(int spaceshipType);
  // The equipped parts, ordered by slot.
  static std::vector<PartModel> getUsedPartsForSpaceshipByType(int spaceshipType);
  static std::optional<PartModel> getPartByType(int type);

  // One level up, paying the cards of the step (the caller checks that they
  // suffice); nothing at level 10 or above.
  static void levelUp(PartModel& model);
  // The parts whose row changed: [current, new], or [new] into an empty slot.
  static std::vector<PartModel> equipPart(int slot, PartModel* currentPart, PartModel& newPart);
  static void increaseCards(PartModel* model, int cards);

  static void removeAllTemplates();
  static void removeAllParts();
  static std::optional<PartTemplateModel> storeTemplate(const PartTemplateRecord& partTemplateADO);
  // Completed from the template of its type; nothing (with a log line) when
  // that template is missing.
  static std::optional<PartModel> storePart(const PartRecord& partADO);
  static void storeUnassignedPartsBasedByTemplates();
  static std::vector<PartModel> partADOsToPartModels(const std::vector<PartRecord>& partADOs);
};

}  // namespace game
