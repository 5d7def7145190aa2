/*
 * Computes the values of spaceships at a level and keeps owned ships and type templates in two
 * database tables. A template holds the level-1 values; storing a ship copies them, grows them to
 * the ship's level and then derives the strength, so templates must be stored before the ships
 * that use them. Later level-ups continue from the values in the ship's own row and do not return
 * to the template. Enemy ships for a battle take the same path through the formulas but are not
 * written to a table. Without a connection, the functions that need the database change nothing
 * and return an empty result, zero or false.
 */
#include "data/rules/SpaceshipStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/Database.h"
#include "data/GameConstants.h"
#include "data/rules/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"

namespace game {
namespace {

SqlConnection* connection() { return Database::Instance().getSqLiteConnection(); }

// Rounds the grown value down but forces a step of 1 when rounding swallows the growth: 5 at
// factor 1.1 gives 5.5, so 5, so 6. The maximum is left alone because adding 1 would wrap to 0. A
// factor below 1 can still shrink a value, since the forced step covers just the unchanged case.
std::uint32_t growStat(std::uint32_t value, float factor) {
  std::uint32_t next = engine::floorToInt<std::uint32_t>(static_cast<float>(value) * factor);
  if (next == value && value != std::numeric_limits<std::uint32_t>::max()) next = value + 1;
  return next;
}

// The sum is formed in 64 bits first, so two 32-bit amounts cannot wrap before the cast limits the
// result.
std::uint32_t saturatingAdd(std::uint32_t a, std::uint64_t b) {
  return engine::saturatingCast<std::uint32_t>(static_cast<std::uint64_t>(a) + b);
}

// Indexed by type, with the position as the value: type 4 comes first, then type 9, then type 0.
// The array length also sets the valid type range in getDisplaySortOrder.
constexpr std::uint8_t kDisplaySortOrder[] = {2, 6, 3, 7, 0, 8, 4, 9, 5, 1};

// Indexed by type; the second number counts the zeros that follow the first, so type 0 costs 310
// with six zeros. The table is built on the first call and lives until the program ends, which
// lets getSpaceshipBuyCost hand out references into it.
const std::array<CurrencyModel, 10>& buyCosts() {
  static const std::array<CurrencyModel, 10> costs = {
      CurrencyModel(310, 6), CurrencyModel(50, 18), CurrencyModel(980, 9), CurrencyModel(37, 21),
      CurrencyModel(0, 0),   CurrencyModel(3, 24),  CurrencyModel(114, 12), CurrencyModel(20, 27),
      CurrencyModel(81, 15), CurrencyModel(2100000, 0)};
  return costs;
}

// With the fallback factor 1.0 a product normally equals its input, so the minimum step of 1 per
// level in growStat and calculateCostIncreasement takes over.
float readFactor(const std::string& text, const char* what) {
  return DecimalText::parseFloatOr(text, 1.0f, std::string("spaceship template ") + what);
}

// Copies level-1 values and growth rules. ID, dock, stars, level, strength and the two cost
// factors are left for the caller, and storeSpaceship fills them in for owned ships.
SpaceshipModel fromTemplate(const SpaceshipTemplateModel& t) {
  SpaceshipModel m;
  m.type = t.type;
  m.rarity = t.rarity;
  m.health = t.health;
  m.healthIncreaseFactor = t.healthIncreaseFactor;
  m.damage = t.damage;
  m.damageIncreaseFactor = t.damageIncreaseFactor;
  m.defense = t.defense;
  m.defenseIncreasement = t.defenseIncreasement;
  m.defenseReductionStart = t.defenseReductionStart;
  m.defenseReductionLevelStep = t.defenseReductionLevelStep;
  m.speed = t.speed;
  m.speedIncreaseFactor = t.speedIncreaseFactor;
  return m;
}

// Level 0 or 1 keeps the template's base values, because initializeModelStats then has no growth
// steps to make. The rarity of the template is replaced by 0.
std::optional<SpaceshipModel> enemyFromTemplate(int dockNumber, const SpaceshipTemplateModel& t, int level) {
  SpaceshipModel m = fromTemplate(t);
  m.rarity = 0;
  m.dockNumber = dockNumber;
  m.level = engine::saturatingCast<std::uint16_t>(level);
  SpaceshipStore::initializeModelStats(m);
  return m;
}

}  // namespace

// The comparison is strict, so a level standing on a milestone gets the one before it: 25 gives
// 10, while 26 gives 25. Together with getNextMilestone, level 25 therefore belongs to the stretch
// 10 to 25.
int SpaceshipStore::getPreviousMilestone(int level) {
  for (auto it = milestones.rbegin(); it != milestones.rend(); ++it) {
    if (*it < level) return *it;
  }
  return 0;
}

// A level on a milestone returns itself: 25 gives 25 and 26 gives 50.
int SpaceshipStore::getNextMilestone(int level) {
  for (int m : milestones) {
    if (m >= level) return m;
  }
  return milestones.back();
}

// Starts at index 1 because milestone 0 needs no elixir. The amount is multiplied by 4 for each
// milestone passed without a match, so level 50 goes 10, 40, 160 and returns 160. A level between
// milestones runs through the loop and gets zero.
CurrencyModel SpaceshipStore::getNeededElixirForMilestone(int level) {
  CurrencyModel amount(10, 0);
  for (std::size_t i = 1; i < milestones.size(); ++i) {
    if (level == milestones[i]) return amount;
    amount = amount.multiply(4.0f);
  }
  return CurrencyModel();
}

// The result is a reference, so the zero amount has to be a static object as well. Type 4 also has
// a zero price, so zero alone does not mean an unknown type.
const CurrencyModel& SpaceshipStore::getSpaceshipBuyCost(int type) {
  static const CurrencyModel zero;
  if (type < 0 || type >= static_cast<int>(buyCosts().size())) return zero;
  return buyCosts()[static_cast<std::size_t>(type)];
}

std::uint8_t SpaceshipStore::getDisplaySortOrder(int type) {
  if (type < 0 || type >= static_cast<int>(std::size(kDisplaySortOrder))) return 0;
  return kDisplaySortOrder[type];
}

// Compounds one step per level, with startLevel included and endLevel excluded: from 1 to 4 makes
// three steps. A step depends on the current amount and not on the level number, which is why
// levelSpaceshipUp can go on from a cost that has already grown.
CurrencyModel SpaceshipStore::calculateCostIncreasement(const CurrencyModel& currencyModel, float increaseFactor,
                                                        int startLevel, int endLevel) {
  if (startLevel >= endLevel) return currencyModel;
  CurrencyModel x = currencyModel;
  for (int i = startLevel; i < endLevel; ++i) {
    CurrencyModel delta = x.multiply(increaseFactor).subtract(x);
    // Without this a small cost whose growth rounds to nothing would stay the same at all later
    // levels.
    if (delta.isZero()) delta = CurrencyModel(1, 0);
    x = x.add(delta);
  }
  return x;
}

// Health, damage and speed compound level by level, while defense grows in a straight line: 10
// with an increase of 3 over 4 levels becomes 22. The results are written over the inputs, so the
// caller must pass the values of the level it starts from.
void SpaceshipStore::calculateStatIncreasement(float healthIncreaseFactor, float damageIncreaseFactor,
                                               float speedIncreaseFactor, std::uint16_t defenseIncreasement,
                                               int count, std::uint32_t& health, std::uint32_t& damage,
                                               std::uint32_t& defense, std::uint32_t& speed) {
  // A ship at level 0 arrives here with a count of -1; returning early also keeps a negative
  // product out of the defense sum.
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) {
    health = growStat(health, healthIncreaseFactor);
    damage = growStat(damage, damageIncreaseFactor);
    speed = growStat(speed, speedIncreaseFactor);
  }
  // For the 199 steps up to MAX_LEVEL the product stays at or below 13,041,465, which a float
  // still holds exactly.
  const float added = static_cast<float>(count) * static_cast<float>(defenseIncreasement);
  defense = saturatingAdd(defense, engine::saturatingCast<std::uint32_t>(std::trunc(added)));
}

// The statistics may be fields of the same model, as in initializeModelStats, because the factors
// read from it are not among the values written.
void SpaceshipStore::calculateStatIncreasement(const SpaceshipModel& m, int count, std::uint32_t& health,
                                               std::uint32_t& damage, std::uint32_t& defense,
                                               std::uint32_t& speed) {
  calculateStatIncreasement(m.healthIncreaseFactor, m.damageIncreaseFactor, m.speedIncreaseFactor,
                            m.defenseIncreasement, count, health, damage, defense, speed);
}

// Lets storeSpaceshipTemplate grow separate copies to the maximum level while the template keeps
// its level-1 base.
void SpaceshipStore::calculateStatIncreasement(const SpaceshipTemplateModel& m, int count, std::uint32_t& health,
                                               std::uint32_t& damage, std::uint32_t& defense,
                                               std::uint32_t& speed) {
  calculateStatIncreasement(m.healthIncreaseFactor, m.damageIncreaseFactor, m.speedIncreaseFactor,
                            m.defenseIncreasement, count, health, damage, defense, speed);
}

// Adds a health part, raised by the defense ratio, and a damage part, each rounded down. With
// health 1001, damage 205, defense 50, start 90, step 10 and level 1 the ratio is 50 / 100 = 0.5;
// health gives 1001 x 0.32 x 1.25 = 400.4, damage gives 143.5, and the strength is 400 + 143 =
// 543.
std::uint32_t SpaceshipStore::strengthOf(std::uint32_t health, std::uint32_t damage, std::uint32_t defense,
                                         std::uint16_t defenseReductionStart, std::uint8_t defenseReductionLevelStep,
                                         int level, float* reductionFactor) {
  const std::int64_t denominator =
      static_cast<std::int64_t>(defenseReductionStart) + static_cast<std::int64_t>(defenseReductionLevelStep) * level;
  // A zero denominator would divide by zero; such a spaceship gets no defense bonus.
  const float r = denominator == 0 ? 0.0f : static_cast<float>(defense) / static_cast<float>(denominator);
  // Callers that need just the strength, such as the template code, leave the pointer null.
  if (reductionFactor) *reductionFactor = r;
  const float healthTerm = static_cast<float>(health) * 0.32f * (r * 0.5f + 1.0f);
  const float damageTerm = static_cast<float>(damage) * 0.7f;
  // Added in 64 bits, since two large 32-bit parts could wrap before the cast limits them.
  const std::uint64_t sum = static_cast<std::uint64_t>(engine::floorToInt<std::uint32_t>(healthTerm)) +
                            engine::floorToInt<std::uint32_t>(damageTerm);
  return engine::saturatingCast<std::uint32_t>(sum);
}

// Reads the grown statistics and the level, so it has to run after both have been updated.
void SpaceshipStore::calculateStrength(SpaceshipModel& m) {
  m.strength = strengthOf(m.health, m.damage, m.defense, m.defenseReductionStart, m.defenseReductionLevelStep,
                          m.level, &m.defenseReductionFactor);
}

// Expects level-1 statistics and must run once per model; a second call would grow the already
// grown values again.
void SpaceshipStore::initializeModelStats(SpaceshipModel& m) {
  calculateStatIncreasement(m, static_cast<int>(m.level) - 1, m.health, m.damage, m.defense, m.speed);
  calculateStrength(m);
}

// Ships already stored keep their own copies of the template values, but storeSpaceship refuses
// new ones until templates are stored again.
void SpaceshipStore::removeAllSpaceshipTemplates() {
  if (auto* c = connection()) {
    c->dropTable<SpaceshipTemplateModel>();
    c->createTable<SpaceshipTemplateModel>();
  }
}

void SpaceshipStore::removeAllSpaceships() {
  if (auto* c = connection()) {
    c->dropTable<SpaceshipModel>();
    c->createTable<SpaceshipModel>();
  }
}

std::optional<SpaceshipTemplateModel> SpaceshipStore::storeSpaceshipTemplate(const SpaceshipTemplateRecord& r) {
  auto* c = connection();
  if (!c) return std::nullopt;
  SpaceshipTemplateModel t;
  t.type = r.type;
  t.rarity = r.rarity;
  // Passing the pair through the amount type brings the value and its zeros into that type's own
  // form before they are stored.
  CurrencyModel(r.cash, r.cashZeros).outValueAndZeros(t.cash, t.cashZeros);
  t.cashIncreaseFactor = readFactor(r.cashIncreaseFactor, "cash factor");
  t.screw = r.screw;
  t.screwIncreaseFactor = readFactor(r.screwIncreaseFactor, "screw factor");
  t.health = r.health;
  t.healthIncreaseFactor = readFactor(r.healthIncreaseFactor, "health factor");
  t.damage = r.damage;
  t.damageIncreaseFactor = readFactor(r.damageIncreaseFactor, "damage factor");
  t.defense = r.defense;
  t.defenseIncreasement = r.defenseIncreasement;
  t.defenseReductionStart = r.defenseReductionStart;
  t.defenseReductionLevelStep = r.defenseReductionLevelStep;
  t.speed = r.speed;
  t.speedIncreaseFactor = readFactor(r.speedIncreaseFactor, "speed factor");
  // Kept in the row so that getAllNotUsedSpaceshipTemplates can sort by it in the query.
  t.displaySortOrder = getDisplaySortOrder(t.type);

  // Grown in local copies, because the level-1 base must stay in the row for later ships to start
  // from.
  std::uint32_t health = t.health, damage = t.damage, defense = t.defense, speed = t.speed;
  calculateStatIncreasement(t, MAX_LEVEL - 1, health, damage, defense, speed);
  t.maxHealth = health;
  t.maxDamage = damage;
  t.maxDefense = defense;
  t.maxSpeed = speed;
  // The level passed must match the statistics, as it enlarges the divisor of the defense bonus: 1
  // for the base values, MAX_LEVEL for the maximum ones.
  t.strength = strengthOf(t.health, t.damage, t.defense, t.defenseReductionStart, t.defenseReductionLevelStep, 1);
  t.maxStrength = strengthOf(t.maxHealth, t.maxDamage, t.maxDefense, t.defenseReductionStart,
                             t.defenseReductionLevelStep, MAX_LEVEL);
  if (!c->insert(t)) return std::nullopt;
  return t;
}

// Takes id, dock, stars and level from the record and the rest from the template. The strength in
// the record is not used; it is calculated again from the grown statistics.
std::optional<SpaceshipModel> SpaceshipStore::storeSpaceship(const SpaceshipRecord& r) {
  auto* c = connection();
  if (!c) return std::nullopt;
  const auto tmpl = getSpaceshipTemplateByType(r.type);
  if (!tmpl) {
    engine::Log::warning("Spaceship " + std::to_string(r.id) + " of type " + std::to_string(r.type) +
                         " has no template; not stored");
    return std::nullopt;
  }
  SpaceshipModel m = fromTemplate(*tmpl);
  m.ID = engine::saturatingCast<std::int32_t>(r.id);
  m.dockNumber = r.dockNumber;
  if (m.dockNumber < -1 || m.dockNumber > MAX_DOCK) {
    engine::Log::warning("Spaceship " + std::to_string(r.id) + " names dock " + std::to_string(r.dockNumber) +
                         "; kept in the hangar");
    m.dockNumber = -1;
  }
  m.stars = std::clamp<int>(r.stars, 0, GameConstants::MAX_STARS);
  // Level 0 becomes 1, so the growth below starts from a valid level.
  m.level = static_cast<std::uint16_t>(std::clamp<int>(r.level, 1, MAX_LEVEL));
  m.cashIncreaseFactor = tmpl->cashIncreaseFactor;
  m.screwIncreaseFactor = tmpl->screwIncreaseFactor;
  initializeModelStats(m);
  // Both costs start from the template's level-1 price, matching the statistics grown just above.
  m.setCashCurrencyModel(calculateCostIncreasement(tmpl->getCashCurrencyModel(), m.cashIncreaseFactor, 1, m.level));
  m.setScrewCurrencyModel(calculateCostIncreasement(CurrencyModel(tmpl->screw, 0), m.screwIncreaseFactor, 1, m.level));
  // The lookup serves the log line alone; insertOrReplace below overwrites the row in either case.
  if (c->find<SpaceshipModel>(SqlValue(static_cast<std::int64_t>(m.ID)))) {
    engine::Log::warning("Spaceship " + std::to_string(m.ID) + " arrived twice; the later one replaces the earlier");
  }
  if (!c->insertOrReplace(m)) return std::nullopt;
  return m;
}

std::vector<SpaceshipTemplateModel> SpaceshipStore::getAllTemplates() {
  auto* c = connection();
  if (!c) return {};
  return c->query<SpaceshipTemplateModel>().orderBy("ID").toList();
}

std::optional<SpaceshipTemplateModel> SpaceshipStore::getSpaceshipTemplateByType(int spaceshipType) {
  auto* c = connection();
  if (!c) return std::nullopt;
  // Sorting by ID makes the choice repeatable if several rows share a type.
  return c->query<SpaceshipTemplateModel>().where("type", SqlValue(std::int64_t{spaceshipType})).orderBy("ID").first();
}

// Used means owned here, in a dock or in the hangar, whereas getAllUsedSpaceships means docked. A
// single owned ship of a type removes that type's template from the result.
std::vector<SpaceshipTemplateModel> SpaceshipStore::getAllNotUsedSpaceshipTemplates() {
  auto* c = connection();
  if (!c) return {};
  const auto owned = c->query<SpaceshipModel>().toList();
  std::vector<SpaceshipTemplateModel> out;
  for (auto& t : c->query<SpaceshipTemplateModel>().orderBy("displaySortOrder").orderBy("ID").toList()) {
    const bool used = std::any_of(owned.begin(), owned.end(), [&](const SpaceshipModel& s) { return s.type == t.type; });
    if (!used) out.push_back(std::move(t));
  }
  return out;
}

std::vector<SpaceshipModel> SpaceshipStore::getAllSpacships() {
  auto* c = connection();
  if (!c) return {};
  return c->query<SpaceshipModel>().orderBy("rarity").orderBy("strength").toList();
}

int SpaceshipStore::getSpaceshipCount() {
  auto* c = connection();
  if (!c) return 0;
  return engine::saturatingCast<int>(c->query<SpaceshipModel>().count());
}

// Passing -1 matches a ship in the hangar, if there is one.
std::optional<SpaceshipModel> SpaceshipStore::getSpaceshipByDockNumber(int dockNumber) {
  auto* c = connection();
  if (!c) return std::nullopt;
  return c->query<SpaceshipModel>().where("dockNumber", SqlValue(std::int64_t{dockNumber})).first();
}

std::optional<SpaceshipModel> SpaceshipStore::getSpaceshipByType(int type) {
  auto* c = connection();
  if (!c) return std::nullopt;
  return c->query<SpaceshipModel>().where("type", SqlValue(std::int64_t{type})).first();
}

std::vector<SpaceshipModel> SpaceshipStore::getAllUsedSpaceships() {
  auto* c = connection();
  if (!c) return {};
  return c->query<SpaceshipModel>().where("dockNumber", SqlOp::Greater, SqlValue(std::int64_t{-1})).toList();
}

std::vector<int> SpaceshipStore::getAllUsedDockNumbers() {
  std::vector<int> out;
  for (const auto& s : getAllUsedSpaceships()) out.push_back(s.dockNumber);
  return out;
}

// Changes the caller's model as well as the row. It does not move a ship already in that dock;
// changeSpaceship is the call for an exchange.
std::vector<SpaceshipModel> SpaceshipStore::addSpaceship(SpaceshipModel& model, int dockNumber) {
  auto* c = connection();
  if (!c) return {};
  model.dockNumber = dockNumber;
  c->update(model);
  return {model};
}

std::vector<SpaceshipModel> SpaceshipStore::changeSpaceship(SpaceshipModel& currentSpaceship,
                                                            SpaceshipModel& newSpaceship) {
  auto* c = connection();
  if (!c) return {};
  // The dock must be copied before the current ship is sent to the hangar, or the new ship would
  // receive -1 too.
  newSpaceship.dockNumber = currentSpaceship.dockNumber;
  c->update(newSpaceship);
  currentSpaceship.dockNumber = -1;
  c->update(currentSpaceship);
  return {newSpaceship, currentSpaceship};
}

// With {1, 0, 2} the ships in docks 0 and 1 trade places and dock 2 is untouched. All ships are
// loaded before the first update, so each one is matched by its old dock. Hangar ships are passed
// over.
std::vector<SpaceshipModel> SpaceshipStore::updateDockNumbers(std::span<const int> dockNumbers) {
  auto* c = connection();
  if (!c) return {};
  std::vector<SpaceshipModel> changed;
  for (auto& ship : c->query<SpaceshipModel>().toList()) {
    if (ship.dockNumber < 0) continue;
    for (std::size_t i = 0; i < dockNumbers.size(); ++i) {
      if (dockNumbers[i] == static_cast<int>(i)) continue;
      if (dockNumbers[i] == ship.dockNumber) {
        ship.dockNumber = static_cast<int>(i);
        c->update(ship);
        changed.push_back(ship);
        // Stops after one move. In the example the ship that went from dock 1 to 0 would otherwise
        // match the entry 0 at index 1 and move back.
        break;
      }
    }
  }
  return changed;
}

// Grows costs and statistics by count steps from their present values, so the model must hold
// those of its current level.
bool SpaceshipStore::levelSpaceshipUp(SpaceshipModel& m, std::uint16_t count) {
  auto* c = connection();
  if (!c) return false;
  const int from = m.level;
  const int to = from + count;
  m.setCashCurrencyModel(calculateCostIncreasement(m.getCashCurrencyModel(), m.cashIncreaseFactor, from, to));
  m.setScrewCurrencyModel(calculateCostIncreasement(m.getScrewCurrencyModel(), m.screwIncreaseFactor, from, to));
  calculateStatIncreasement(m, count, m.health, m.damage, m.defense, m.speed);
  m.level = engine::saturatingCast<std::uint16_t>(to);
  // Comes after the new level is set, because the defense bonus depends on it.
  calculateStrength(m);
  c->update(m);
  return true;
}

std::uint32_t SpaceshipStore::getTotalStrengthFromPlayer() {
  std::uint64_t sum = 0;
  for (const auto& s : getAllUsedSpaceships()) sum += s.strength;
  return engine::saturatingCast<std::uint32_t>(sum);
}

std::optional<SpaceshipModel> SpaceshipStore::createBattleSpaceship(int dockNumber, int type, int level) {
  const auto tmpl = getSpaceshipTemplateByType(type);
  if (!tmpl) {
    engine::Log::warning("Enemy spaceship of type " + std::to_string(type) + " has no template; left out");
    return std::nullopt;
  }
  return enemyFromTemplate(dockNumber, *tmpl, level);
}

// For callers that already hold the template; it saves the database lookup of the other overload.
std::optional<SpaceshipModel> SpaceshipStore::createBattleSpaceship(int dockNumber, const SpaceshipTemplateModel& tmpl,
                                                                    int level) {
  return enemyFromTemplate(dockNumber, tmpl, level);
}

// A negative type marks an empty slot. The slot number becomes the dock number, so types 3, -1, 7
// in the first three slots give ships in docks 0 and 2; use dockNumber, not the position in the
// result, to find the slot.
std::vector<SpaceshipModel> SpaceshipStore::createBattleSpaceships(const BattleModel& b) {
  const std::pair<int, int> slots[] = {{b.spaceship0Type, b.spaceship0Level}, {b.spaceship1Type, b.spaceship1Level},
                                       {b.spaceship2Type, b.spaceship2Level}, {b.spaceship3Type, b.spaceship3Level},
                                       {b.spaceship4Type, b.spaceship4Level}};
  std::vector<SpaceshipModel> out;
  for (int slot = 0; slot < 5; ++slot) {
    const auto [type, level] = slots[slot];
    if (type < 0) continue;
    if (auto ship = createBattleSpaceship(slot, type, level)) out.push_back(std::move(*ship));
  }
  return out;
}

// Builds the enemy ships anew on each call, so enemies without a template add nothing to the sum.
std::uint32_t SpaceshipStore::getTotalStrengthFromBattle(const BattleModel* battleModel) {
  if (!battleModel) return 0;
  std::uint64_t sum = 0;
  for (const auto& s : createBattleSpaceships(*battleModel)) sum += s.strength;
  return engine::saturatingCast<std::uint32_t>(sum);
}

}  // namespace game
