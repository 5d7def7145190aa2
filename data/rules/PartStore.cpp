/*
 * Keeps parts and part templates in two tables. Templates must be stored first, because storePart
 * takes rarity, sort order and card counts from them. storeUnassignedPartsBasedByTemplates comes
 * last and fills in a part for each type the player has no row for. Equipping, levelling and
 * adding cards change the caller's model and then write its row; without a connection they leave
 * both alone.
 */
#include "data/rules/PartStore.h"

#include <algorithm>
#include <string>

#include "data/Database.h"
#include "data/GameConstants.h"
#include "data/rules/DecimalText.h"
#include "engine/core/Log.h"

namespace game {
namespace {

SqlConnection* connection() { return Database::Instance().getSqLiteConnection(); }

// Works for any two types with these ten field names, so a change to the card fields has to be
// made here and in storeTemplate.
template <typename Target, typename Source>
void copyCardsNeeded(Target& t, const Source& s) {
  t.level1CardsNeeded = s.level1CardsNeeded;
  t.level2CardsNeeded = s.level2CardsNeeded;
  t.level3CardsNeeded = s.level3CardsNeeded;
  t.level4CardsNeeded = s.level4CardsNeeded;
  t.level5CardsNeeded = s.level5CardsNeeded;
  t.level6CardsNeeded = s.level6CardsNeeded;
  t.level7CardsNeeded = s.level7CardsNeeded;
  t.level8CardsNeeded = s.level8CardsNeeded;
  t.level9CardsNeeded = s.level9CardsNeeded;
  t.level10CardsNeeded = s.level10CardsNeeded;
}

// Fills only what the record carries. Rarity, sort order and needed cards keep the model's
// defaults until storePart adds them.
PartModel fromRecord(const PartRecord& r) {
  PartModel m;
  m.type = r.type;
  m.spaceshipType = r.spaceshipType;
  m.slot = r.slot;
  m.level = std::min<int>(r.level, GameConstants::MAX_PART_LEVEL);
  m.cards = r.cards;
  m.value = DecimalText::parseFloatOr(r.value, 0.0f, "part value");
  // A factor that does not parse becomes 1, so levelling leaves the value as it is instead of
  // wiping it out.
  m.valueIncreaseFactor = DecimalText::parseFloatOr(r.valueIncreaseFactor, 1.0f, "part value factor");
  return m;
}

}  // namespace

std::vector<PartModel> PartStore::getAllPartsForSpaceshipByType(int spaceshipType) {
  auto* c = connection();
  if (!c) return {};
  return c->query<PartModel>()
      .where("spaceshipType", SqlValue(std::int64_t{spaceshipType}))
      .orderBy("sortOrder")
      .orderBy("ID")
      .toList();
}

std::vector<PartModel> PartStore::getUsedPartsForSpaceshipByType(int spaceshipType) {
  auto* c = connection();
  if (!c) return {};
  return c->query<PartModel>()
      .where("spaceshipType", SqlValue(std::int64_t{spaceshipType}))
      .where("slot", SqlOp::Greater, SqlValue(std::int64_t{-1}))
      .orderBy("slot")
      .orderBy("ID")
      .toList();
}

std::optional<PartModel> PartStore::getPartByType(int type) {
  auto* c = connection();
  if (!c) return std::nullopt;
  return c->query<PartModel>().where("type", SqlValue(std::int64_t{type})).orderBy("ID").first();
}

void PartStore::levelUp(PartModel& model) {
  auto* c = connection();
  if (!c) return;
  if (model.level >= GameConstants::MAX_PART_LEVEL) return;
  if (model.level < 0) {
    engine::Log::warning("Part " + std::to_string(model.ID) + " has level " + std::to_string(model.level) +
                         "; not levelled");
    return;
  }
  // Read before the level rises, since the price belongs to the step from the present level.
  const std::int32_t needed = model.getNeededCardsForNextLevel();
  model.level += 1;
  model.cards -= needed;
  // Growth compounds: value 10 with factor 1.05 becomes 10.5, then 11.025.
  model.value = model.value * model.valueIncreaseFactor;
  c->update(model);
}

std::vector<PartModel> PartStore::equipPart(int slot, PartModel* currentPart, PartModel& newPart) {
  auto* c = connection();
  if (!c) return {};
  // The caller must pass the part that holds the slot. With null, no other row is checked or
  // cleared, and a part already there would keep the same slot.
  if (currentPart) {
    currentPart->slot = -1;
    newPart.slot = slot;
    // The old part's row is written first, so the table does not show two parts in the slot
    // between the two updates.
    c->update(*currentPart);
    c->update(newPart);
    return {*currentPart, newPart};
  }
  newPart.slot = slot;
  c->update(newPart);
  return {newPart};
}

void PartStore::increaseCards(PartModel* model, int cards) {
  auto* c = connection();
  if (!c || !model) return;
  model->cards += cards;
  c->update(*model);
}

void PartStore::removeAllTemplates() {
  if (auto* c = connection()) {
    c->dropTable<PartTemplateModel>();
    c->createTable<PartTemplateModel>();
  }
}

void PartStore::removeAllParts() {
  if (auto* c = connection()) {
    c->dropTable<PartModel>();
    c->createTable<PartModel>();
  }
}

std::optional<PartTemplateModel> PartStore::storeTemplate(const PartTemplateRecord& r) {
  auto* c = connection();
  if (!c) return std::nullopt;
  PartTemplateModel t;
  t.type = r.type;
  t.spaceshipType = r.spaceshipType;
  t.rarity = r.rarity;
  t.level = std::min<int>(r.level, GameConstants::MAX_PART_LEVEL);
  t.cards = r.cards;
  t.sortOrder = r.sortOrder;
  t.value = DecimalText::parseFloatOr(r.value, 0.0f, "part template value");
  t.valueIncreaseFactor = DecimalText::parseFloatOr(r.valueIncreaseFactor, 1.0f, "part template value factor");
  // Pointers into t let the loop map levelCardsNeeded[0] to level1CardsNeeded and so on; they must
  // be filled before t is inserted.
  std::int32_t* needed[] = {&t.level1CardsNeeded, &t.level2CardsNeeded, &t.level3CardsNeeded, &t.level4CardsNeeded,
                            &t.level5CardsNeeded, &t.level6CardsNeeded, &t.level7CardsNeeded, &t.level8CardsNeeded,
                            &t.level9CardsNeeded, &t.level10CardsNeeded};
  for (std::size_t i = 0; i < 10; ++i) *needed[i] = r.levelCardsNeeded[i];
  if (!c->insert(t)) return std::nullopt;
  return t;
}

std::optional<PartModel> PartStore::storePart(const PartRecord& r) {
  auto* c = connection();
  if (!c) return std::nullopt;
  // If a type has several templates, the one with the smallest ID counts.
  const auto tmpl =
      c->query<PartTemplateModel>().where("type", SqlValue(std::int64_t{r.type})).orderBy("ID").first();
  if (!tmpl) {
    engine::Log::warning("Part of type " + std::to_string(r.type) + " has no template; not stored");
    return std::nullopt;
  }
  PartModel m = fromRecord(r);
  m.rarity = tmpl->rarity;
  m.sortOrder = tmpl->sortOrder;
  copyCardsNeeded(m, *tmpl);
  if (!c->insert(m)) return std::nullopt;
  return m;
}

void PartStore::storeUnassignedPartsBasedByTemplates() {
  auto* c = connection();
  if (!c) return;
  for (const auto& t : c->query<PartTemplateModel>().orderBy("ID").toList()) {
    // The count also sees parts inserted earlier in this loop, so a type with two templates still
    // gets one part. Run before the player's parts are stored, this would add a second row for
    // types that arrive later.
    if (c->query<PartModel>().where("type", SqlValue(std::int64_t{t.type})).count() > 0) continue;
    PartModel m;
    m.type = t.type;
    m.spaceshipType = t.spaceshipType;
    m.rarity = t.rarity;
    m.level = t.level;
    m.cards = t.cards;
    m.sortOrder = t.sortOrder;
    m.value = t.value;
    m.valueIncreaseFactor = t.valueIncreaseFactor;
    copyCardsNeeded(m, t);
    // Parts made from a template start out unequipped.
    m.slot = -1;
    c->insert(m);
  }
}

// Converts in list order without touching the database, so the results lack the template's fields
// and are not stored.
std::vector<PartModel> PartStore::partADOsToPartModels(const std::vector<PartRecord>& partADOs) {
  std::vector<PartModel> out;
  out.reserve(partADOs.size());
  for (const auto& r : partADOs) out.push_back(fromRecord(r));
  return out;
}

}  // namespace game
