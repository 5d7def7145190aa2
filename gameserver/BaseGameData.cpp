#include "gameserver/BaseGameData.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace gameserver {
namespace {

using nlohmann::json;

// Collects the first problem found; every reader returns a harmless value
// after a failure so that the checks can run to the end.
class Checker {
 public:
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where + ": " + what;
  }

  std::uint64_t whole(const json& obj, const char* key, std::uint64_t min, std::uint64_t max,
                      const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number_integer() ||
        (!it->is_number_unsigned() && it->get<std::int64_t>() < 0)) {
      fail(where, std::string("\"") + key + "\" must be a whole number");
      return min;
    }
    std::uint64_t v = it->get<std::uint64_t>();
    if (v < min || v > max) {
      fail(where, std::string("\"") + key + "\" is out of range");
      return min;
    }
    return v;
  }

  WireAmount amount(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    std::optional<WireAmount> a;
    if (it != obj.end() && it->is_string()) a = WireAmount::parse(it->get<std::string>());
    if (it != obj.end() && it->is_number_unsigned() && it->get<std::uint64_t>() <= 0xffffffffu) {
      a = WireAmount::parse(std::to_string(it->get<std::uint64_t>()));
    }
    if (!a) {
      fail(where, std::string("\"") + key +
                      "\" must be a whole amount (digits, exact in nine significant digits)");
      return {};
    }
    return *a;
  }

  // A growth factor or part value as the game reads it: digits with an
  // optional decimal point, never a comma or an exponent.
  std::string decimal(const json& obj, const char* key, float min, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) {
      fail(where, std::string("\"") + key + "\" must be a decimal text");
      return "1";
    }
    std::string text = it->get<std::string>();
    bool digits = !text.empty() && text.size() <= 8;
    int points = 0;
    for (char c : text) {
      if (c == '.') ++points;
      else if (c < '0' || c > '9') digits = false;
    }
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!digits || points > 1 || text.front() == '.' || text.back() == '.' || ec != std::errc() ||
        end != text.data() + text.size() || !std::isfinite(value) || value < min) {
      fail(where, std::string("\"") + key + "\" is not a usable decimal text");
      return "1";
    }
    return text;
  }

  const json& array(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array()) {
      fail(where, std::string("\"") + key + "\" must be a list");
      return empty;
    }
    return *it;
  }

  const json& object(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::object();
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_object()) {
      fail(where, std::string("\"") + key + "\" must be an object");
      return empty;
    }
    return *it;
  }

 private:
  std::string error_;
};

std::string at(const char* list, std::size_t i) {
  return std::string(list) + "[" + std::to_string(i) + "]";
}

void readUnits(const json& root, Checker& c, BaseGameData& data) {
  const json& units = c.array(root, "units", "data");
  std::set<std::pair<int, int>> seen;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const json& u = units[i];
    std::string where = at("units", i);
    if (!u.is_object()) {
      c.fail(where, "must be an object");
      continue;
    }
    UnitBase b;
    b.unitType = static_cast<std::uint8_t>(c.whole(u, "unitType", 0, 3, where));
    b.entryID = static_cast<std::uint8_t>(c.whole(u, "entryID", 1, 15, where));
    b.upgradeCost = c.amount(u, "upgradeCost", where);
    b.firstAttribute = c.amount(u, "firstAttribute", where);
    b.secondAttribute = c.amount(u, "secondAttribute", where);
    b.unlockCost = c.amount(u, "unlockCost", where);
    b.unlockCostDiamonds = static_cast<std::uint16_t>(c.whole(u, "unlockCostDiamonds", 0, 0xffff, where));
    b.unlockDuration = static_cast<std::uint32_t>(c.whole(u, "unlockDuration", 0, 0xffffffffu, where));
    if (!c.ok()) return;
    int maxEntry = b.unitType == 0 ? 15 : b.unitType == 2 ? 8 : 1;
    if (b.entryID > maxEntry) c.fail(where, "entry id is out of range for its unit type");
    if (!seen.insert({b.unitType, b.entryID}).second) c.fail(where, "repeats a unit");
    if (b.upgradeCost.value == 0) c.fail(where, "upgrade cost must be above zero");
    if (b.firstAttribute.value == 0) c.fail(where, "first attribute must be above zero");
    // The second attribute is the speed in percent (capacity for generators):
    // zero would stop the unit or divide its durations by zero.
    if (b.secondAttribute.value == 0) c.fail(where, "second attribute must be above zero");
    data.units.push_back(b);
  }
  if (c.ok() && seen.size() != 25) c.fail("units", "must hold mines 1-15, generators 1-8, the collector and the boss");
}

void readTemplates(const json& root, Checker& c, BaseGameData& data) {
  const json& list = c.array(root, "spaceshipTemplates", "data");
  std::set<int> types;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& t = list[i];
    std::string where = at("spaceshipTemplates", i);
    if (!t.is_object()) {
      c.fail(where, "must be an object");
      continue;
    }
    SpaceshipTemplate s;
    s.type = static_cast<std::uint8_t>(c.whole(t, "type", 0, 9, where));
    s.rarity = static_cast<std::uint8_t>(c.whole(t, "rarity", 0, 3, where));
    s.cash = c.amount(t, "cash", where);
    s.cashIncreaseFactor = c.decimal(t, "cashIncreaseFactor", 1.0f, where);
    s.screw = static_cast<std::uint32_t>(c.whole(t, "screw", 1, 0xffffffffu, where));
    s.screwIncreaseFactor = c.decimal(t, "screwIncreaseFactor", 1.0f, where);
    s.health = static_cast<std::uint32_t>(c.whole(t, "health", 1, 0xffffffffu, where));
    s.healthIncreaseFactor = c.decimal(t, "healthIncreaseFactor", 1.0f, where);
    s.damage = static_cast<std::uint32_t>(c.whole(t, "damage", 1, 0xffffffffu, where));
    s.damageIncreaseFactor = c.decimal(t, "damageIncreaseFactor", 1.0f, where);
    s.defense = static_cast<std::uint32_t>(c.whole(t, "defense", 0, 0xffffffffu, where));
    s.defenseIncreasement = static_cast<std::uint16_t>(c.whole(t, "defenseIncreasement", 0, 0xffff, where));
    s.defenseReductionStart = static_cast<std::uint16_t>(c.whole(t, "defenseReductionStart", 1, 0xffff, where));
    s.defenseReductionLevelStep = static_cast<std::uint8_t>(c.whole(t, "defenseReductionLevelStep", 0, 0xff, where));
    s.speed = static_cast<std::uint32_t>(c.whole(t, "speed", 1, 0xffffffffu, where));
    s.speedIncreaseFactor = c.decimal(t, "speedIncreaseFactor", 1.0f, where);
    if (!c.ok()) return;
    if (s.cash.value == 0) c.fail(where, "cash must be above zero");
    if (!types.insert(s.type).second) c.fail(where, "repeats a spaceship type");
    data.spaceshipTemplates.push_back(s);
  }
  if (c.ok() && types.size() != 10) c.fail("spaceshipTemplates", "must hold the types 0-9");
}

void readParts(const json& root, Checker& c, BaseGameData& data) {
  const json& list = c.array(root, "partTemplates", "data");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& p = list[i];
    std::string where = at("partTemplates", i);
    if (!p.is_object()) {
      c.fail(where, "must be an object");
      continue;
    }
    PartTemplate t;
    t.type = static_cast<std::uint16_t>(c.whole(p, "type", 0, 5, where));
    t.spaceshipType = static_cast<std::uint8_t>(c.whole(p, "spaceshipType", 0, 9, where));
    t.rarity = static_cast<std::uint8_t>(c.whole(p, "rarity", 0, 3, where));
    t.level = static_cast<std::uint8_t>(c.whole(p, "level", 0, 10, where));
    t.cards = static_cast<std::uint16_t>(c.whole(p, "cards", 0, 0xffff, where));
    t.sortOrder = static_cast<std::uint8_t>(c.whole(p, "sortOrder", 0, 0xff, where));
    t.value = c.decimal(p, "value", 0.0f, where);
    t.valueIncreaseFactor = c.decimal(p, "valueIncreaseFactor", 1.0f, where);
    const json& needed = c.array(p, "cardsNeeded", where);
    if (c.ok() && needed.size() != 10) c.fail(where, "\"cardsNeeded\" must hold ten counts");
    for (std::size_t k = 0; c.ok() && k < needed.size(); ++k) {
      if (!needed[k].is_number_unsigned() || needed[k].get<std::uint64_t>() > 0xffff) {
        c.fail(where, "\"cardsNeeded\" must hold whole numbers");
      } else {
        t.cardsNeeded[k] = static_cast<std::uint16_t>(needed[k].get<std::uint64_t>());
      }
    }
    data.partTemplates.push_back(t);
  }
}

void readRest(const json& root, Checker& c, BaseGameData& data) {
  const json& leagues = c.array(root, "leaguePoints", "data");
  for (std::size_t i = 0; i < leagues.size(); ++i) {
    std::string where = at("leaguePoints", i);
    if (!leagues[i].is_object()) {
      c.fail(where, "must be an object");
      continue;
    }
    LeagueLimit l;
    l.league = static_cast<std::uint8_t>(c.whole(leagues[i], "league", 1, 0xff, where));
    l.points = static_cast<std::uint16_t>(c.whole(leagues[i], "points", 1, 0xffff, where));
    data.leaguePoints.push_back(l);
  }

  const json& boxes = c.array(root, "starterLootboxes", "data");
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    std::string where = at("starterLootboxes", i);
    const json& b = boxes[i];
    if (!b.is_object()) {
      c.fail(where, "must be an object");
      continue;
    }
    LootboxContent l;
    l.type = static_cast<std::uint8_t>(c.whole(b, "type", 0, 2, where));
    l.duration = static_cast<std::uint16_t>(c.whole(b, "duration", 0, 0xffff, where));
    l.openDiamondsCost = static_cast<std::uint16_t>(c.whole(b, "openDiamondsCost", 0, 0xffff, where));
    l.spaceshipType = static_cast<std::uint8_t>(c.whole(b, "spaceshipType", 0, 9, where));
    l.card1Type = static_cast<std::uint8_t>(c.whole(b, "card1Type", 0, 0xff, where));
    l.card1Count = static_cast<std::uint16_t>(c.whole(b, "card1Count", 0, 0xffff, where));
    l.card2Type = static_cast<std::uint8_t>(c.whole(b, "card2Type", 0, 0xff, where));
    l.card2Count = static_cast<std::uint16_t>(c.whole(b, "card2Count", 0, 0xffff, where));
    l.card3Type = static_cast<std::uint8_t>(c.whole(b, "card3Type", 0, 0xff, where));
    l.card3Count = static_cast<std::uint16_t>(c.whole(b, "card3Count", 0, 0xffff, where));
    l.diamonds = static_cast<std::uint16_t>(c.whole(b, "diamonds", 0, 0xffff, where));
    l.moneyPercentage = static_cast<std::uint8_t>(c.whole(b, "moneyPercentage", 0, 0xff, where));
    data.starterLootboxes.push_back(l);
  }

  const json& contract = c.object(root, "contract", "data");
  data.contractDurationSeconds =
      static_cast<std::uint32_t>(c.whole(contract, "durationSeconds", 1, 0xffffffffu, "contract"));
  const json& rewards = c.array(contract, "rewards", "contract");
  if (c.ok() && rewards.size() != 5) c.fail("contract", "\"rewards\" must hold five slots");
  for (std::size_t i = 0; c.ok() && i < rewards.size(); ++i) {
    std::string where = at("contract.rewards", i);
    if (!rewards[i].is_object()) {
      c.fail(where, "must be an object");
      continue;
    }
    ContractReward r;
    r.type = static_cast<std::uint8_t>(c.whole(rewards[i], "type", 0, 3, where));
    r.min = static_cast<std::uint16_t>(c.whole(rewards[i], "min", 0, 0xffff, where));
    r.max = static_cast<std::uint16_t>(c.whole(rewards[i], "max", 0, 0xffff, where));
    if (r.min > r.max) c.fail(where, "\"min\" is above \"max\"");
    data.contractRewards[i] = r;
  }

  const json& names = c.array(root, "enemyNames", "data");
  for (const json& n : names) {
    if (!n.is_string() || n.get<std::string>().empty()) {
      c.fail("enemyNames", "must hold non-empty texts");
    } else {
      data.enemyNames.push_back(n.get<std::string>());
    }
  }
  if (c.ok() && data.enemyNames.empty()) c.fail("enemyNames", "must not be empty");

  const json& user = c.object(root, "newUser", "data");
  data.newUserDiamonds = static_cast<std::uint32_t>(c.whole(user, "diamonds", 0, 0xffffffffu, "newUser"));
  data.newUserLeague = static_cast<std::uint8_t>(c.whole(user, "league", 1, 0xff, "newUser"));
  auto docks = user.find("unlockedDockNumbers");
  bool docksOk = docks != user.end() && docks->is_string() && docks->get<std::string>().size() == 5;
  if (docksOk) {
    for (char ch : docks->get<std::string>()) docksOk = docksOk && (ch == '0' || ch == '1');
  }
  if (!docksOk) {
    c.fail("newUser", "\"unlockedDockNumbers\" must be five characters of 0 and 1");
  } else {
    data.newUserUnlockedDockNumbers = docks->get<std::string>();
  }
}

}  // namespace

const UnitBase* BaseGameData::unit(std::uint8_t unitType, std::uint8_t entryID) const {
  for (const UnitBase& u : units) {
    if (u.unitType == unitType && u.entryID == entryID) return &u;
  }
  return nullptr;
}

const SpaceshipTemplate* BaseGameData::spaceshipTemplate(std::uint8_t type) const {
  for (const SpaceshipTemplate& t : spaceshipTemplates) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

std::uint16_t BaseGameData::maxLevel(std::uint8_t unitType) {
  return (unitType == 1 || unitType == 3) ? 1050 : 700;
}

std::optional<BaseGameData> BaseGameData::fromText(const std::string& text, std::string& error) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the base data is not a JSON object";
    return std::nullopt;
  }
  Checker c;
  BaseGameData data;
  readUnits(root, c, data);
  if (c.ok()) readTemplates(root, c, data);
  if (c.ok()) readParts(root, c, data);
  if (c.ok()) readRest(root, c, data);
  if (!c.ok()) {
    error = c.error();
    return std::nullopt;
  }
  return data;
}

std::optional<BaseGameData> BaseGameData::fromFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto data = fromText(text.str(), error);
  if (!data) error = path + ": " + error;
  return data;
}

}  // namespace gameserver
