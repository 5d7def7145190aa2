/*
 * Turns the text of a JSON data file into a BaseGameData, or into one message naming the first
 * problem found in it. fromFile() reads the bytes and passes them to fromText(), which parses them
 * and runs four read functions in turn over one shared Checker, starting the next while no problem
 * is recorded. The read functions add rows as they go, so after a failure a partly filled
 * BaseGameData exists; fromText() drops it and returns nothing. The lookups at the end scan the
 * filled lists and hand out pointers into them.
 */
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
  // An empty error_ is the sign of success. fail() stores a text holding at least ": ", so a
  // recorded problem can't read as success.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Later problems are dropped, because they may stem from the placeholder values that the readers
  // return after the first one.
  void fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where + ": " + what;
  }

  // Both limits are inclusive. After a failure the result is min, which is itself inside the
  // range, so the caller can go on with it.
  std::uint64_t whole(const json& obj, const char* key, std::uint64_t min, std::uint64_t max,
                      const std::string& where) {
    auto it = obj.find(key);
    // The parser keeps 3.0 as a floating-point number, so it is refused here like a text. A
    // negative number must be caught before the unsigned read below, which would turn -1 into
    // 18446744073709551615.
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

  // The same, in the field's own type (the range keeps it inside that type).
  template <typename T>
  T whole(const json& obj, const char* key, std::uint64_t min, std::uint64_t max, const std::string& where) {
    // T stands only in the return type and can't be deduced, so this call without a template
    // argument picks the 64-bit version above instead of itself.
    return static_cast<T>(whole(obj, key, min, max, where));
  }

  // Calls fn(item, where, index) for every object of the list named `name`
  // (`where` names the item in messages); anything else in the list fails.
  // Stops at the first failure: only the first one is reported anyway.
  template <typename F>
  void forEachObject(const json& list, const char* name, F&& fn) {
    // ok() is asked again before each item, so a failure inside fn also ends the loop, and after
    // an earlier failure fn isn't called at all. An empty list passes without a call.
    for (std::size_t i = 0; ok() && i < list.size(); ++i) {
      const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
      if (!list[i].is_object()) {
        fail(where, "must be an object");
        return;
      }
      fn(list[i], where, i);
    }
  }

  // Takes the amount as text or as a plain number. Both forms go through WireAmount::parse, so
  // they obey the same rules.
  WireAmount amount(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    std::optional<WireAmount> a;
    if (it != obj.end() && it->is_string()) a = WireAmount::parse(it->get<std::string>());
    // A plain number above 4294967295 leaves the amount unset and fails below; such a value has to
    // be written as text.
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
    // Returns the text as it was written, not the parsed number, so "1.10" stays "1.10". The
    // number serves for the checks alone.
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) {
      fail(where, std::string("\"") + key + "\" must be a decimal text");
      return "1";
    }
    std::string text = it->get<std::string>();
    // The limit of eight characters includes the decimal point.
    bool digits = !text.empty() && text.size() <= 8;
    int points = 0;
    for (char c : text) {
      if (c == '.') ++points;
      else if (c < '0' || c > '9') digits = false;
    }
    // from_chars doesn't depend on the locale, but it would accept "1e3" or "-1"; the character
    // check above has already marked those as bad.
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits flag is tested first: it is false for an empty text, which keeps front() and
    // back() from being called on one. "1.25" passes, while ".5", "5." and "1.2.3" fail.
    if (!digits || points > 1 || text.front() == '.' || text.back() == '.' || ec != std::errc() ||
        end != text.data() + text.size() || !std::isfinite(value) || value < min) {
      fail(where, std::string("\"") + key + "\" is not a usable decimal text");
      return "1";
    }
    return text;
  }

  // The result is a reference into obj, so obj must outlive it. The fallback is static for the
  // same reason: a local list would be gone on return.
  const json& array(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array()) {
      fail(where, std::string("\"") + key + "\" must be a list");
      return empty;
    }
    return *it;
  }

  // Like array(), with an empty object as the fallback. Lookups in it find nothing and fail again,
  // which leaves the first message in place.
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

// Checks each unit on its own first, then against the units before it, and at the end checks that
// the set is complete.
void readUnits(const json& root, Checker& c, BaseGameData& data) {
  std::set<std::pair<int, int>> seen;
  c.forEachObject(c.array(root, "units", "data"), "units", [&](const json& u, const std::string& where, std::size_t) {
    UnitBase b;
    b.unitType = c.whole<std::uint8_t>(u, "unitType", 0, 3, where);
    b.entryID = c.whole<std::uint8_t>(u, "entryID", 1, 15, where);
    b.upgradeCost = c.amount(u, "upgradeCost", where);
    b.firstAttribute = c.amount(u, "firstAttribute", where);
    b.secondAttribute = c.amount(u, "secondAttribute", where);
    b.unlockCost = c.amount(u, "unlockCost", where);
    b.unlockCostDiamonds = c.whole<std::uint16_t>(u, "unlockCostDiamonds", 0, 0xffff, where);
    b.unlockDuration = c.whole<std::uint32_t>(u, "unlockDuration", 0, 0xffffffffu, where);
    // After a failed field the values are placeholders, so the checks that combine fields are
    // skipped and the unit isn't entered in seen.
    if (!c.ok()) return;
    // The range above allows 1-15 for every type; this narrows it. Type 2 with entry 9 fails here,
    // as does type 1 or 3 with entry 2.
    int maxEntry = b.unitType == 0 ? 15 : b.unitType == 2 ? 8 : 1;
    if (b.entryID > maxEntry) c.fail(where, "entry id is out of range for its unit type");
    // insert() reports false in second when the pair is already in the set.
    if (!seen.insert({b.unitType, b.entryID}).second) c.fail(where, "repeats a unit");
    if (b.upgradeCost.value == 0) c.fail(where, "upgrade cost must be above zero");
    if (b.firstAttribute.value == 0) c.fail(where, "first attribute must be above zero");
    // The second attribute is the speed in percent (capacity for generators):
    // zero would stop the unit or divide its durations by zero.
    if (b.secondAttribute.value == 0) c.fail(where, "second attribute must be above zero");
    data.units.push_back(b);
  });
  // The ranges allow 15 + 8 + 1 + 1 = 25 different pairs and repeats have failed already, so a
  // count of 25 proves that none is missing.
  if (c.ok() && seen.size() != 25) c.fail("units", "must hold mines 1-15, generators 1-8, the collector and the boss");
}

// Growth factors must be at least 1, so no value can shrink with the level. The defense, its
// increase and its level step may be zero; the other whole-number stats start at 1.
void readTemplates(const json& root, Checker& c, BaseGameData& data) {
  std::set<int> types;
  c.forEachObject(c.array(root, "spaceshipTemplates", "data"), "spaceshipTemplates",
                  [&](const json& t, const std::string& where, std::size_t) {
    SpaceshipTemplate s;
    s.type = c.whole<std::uint8_t>(t, "type", 0, 9, where);
    s.rarity = c.whole<std::uint8_t>(t, "rarity", 0, 3, where);
    s.cash = c.amount(t, "cash", where);
    s.cashIncreaseFactor = c.decimal(t, "cashIncreaseFactor", 1.0f, where);
    s.screw = c.whole<std::uint32_t>(t, "screw", 1, 0xffffffffu, where);
    s.screwIncreaseFactor = c.decimal(t, "screwIncreaseFactor", 1.0f, where);
    s.health = c.whole<std::uint32_t>(t, "health", 1, 0xffffffffu, where);
    s.healthIncreaseFactor = c.decimal(t, "healthIncreaseFactor", 1.0f, where);
    s.damage = c.whole<std::uint32_t>(t, "damage", 1, 0xffffffffu, where);
    s.damageIncreaseFactor = c.decimal(t, "damageIncreaseFactor", 1.0f, where);
    s.defense = c.whole<std::uint32_t>(t, "defense", 0, 0xffffffffu, where);
    s.defenseIncreasement = c.whole<std::uint16_t>(t, "defenseIncreasement", 0, 0xffff, where);
    s.defenseReductionStart = c.whole<std::uint16_t>(t, "defenseReductionStart", 1, 0xffff, where);
    s.defenseReductionLevelStep = c.whole<std::uint8_t>(t, "defenseReductionLevelStep", 0, 0xff, where);
    s.speed = c.whole<std::uint32_t>(t, "speed", 1, 0xffffffffu, where);
    s.speedIncreaseFactor = c.decimal(t, "speedIncreaseFactor", 1.0f, where);
    if (!c.ok()) return;
    if (s.cash.value == 0) c.fail(where, "cash must be above zero");
    if (!types.insert(s.type).second) c.fail(where, "repeats a spaceship type");
    data.spaceshipTemplates.push_back(s);
  });
  // The type range holds ten values and repeats have failed, so ten entries in the set mean that
  // each type is there.
  if (c.ok() && types.size() != 10) c.fail("spaceshipTemplates", "must hold the types 0-9");
}

// Keeps the parts in file order. Unlike units and spaceships, they aren't checked for repeats or
// for a complete set.
void readParts(const json& root, Checker& c, BaseGameData& data) {
  c.forEachObject(c.array(root, "partTemplates", "data"), "partTemplates",
                  [&](const json& p, const std::string& where, std::size_t) {
    PartTemplate t;
    t.type = c.whole<std::uint16_t>(p, "type", 0, 5, where);
    t.spaceshipType = c.whole<std::uint8_t>(p, "spaceshipType", 0, 9, where);
    t.rarity = c.whole<std::uint8_t>(p, "rarity", 0, 3, where);
    t.level = c.whole<std::uint8_t>(p, "level", 0, 10, where);
    t.cards = c.whole<std::uint16_t>(p, "cards", 0, 0xffff, where);
    t.sortOrder = c.whole<std::uint8_t>(p, "sortOrder", 0, 0xff, where);
    // A part's value may be 0, while its growth factor must be at least 1.
    t.value = c.decimal(p, "value", 0.0f, where);
    t.valueIncreaseFactor = c.decimal(p, "valueIncreaseFactor", 1.0f, where);
    const json& needed = c.array(p, "cardsNeeded", where);
    // This must come before the loop, which writes into a fixed array of ten. A wrong size makes
    // ok() false, so the loop doesn't run and k stays below 10.
    if (c.ok() && needed.size() != 10) c.fail(where, "\"cardsNeeded\" must hold ten counts");
    for (std::size_t k = 0; c.ok() && k < needed.size(); ++k) {
      if (!needed[k].is_number_unsigned() || needed[k].get<std::uint64_t>() > 0xffff) {
        c.fail(where, "\"cardsNeeded\" must hold whole numbers");
      } else {
        t.cardsNeeded[k] = static_cast<std::uint16_t>(needed[k].get<std::uint64_t>());
      }
    }
    data.partTemplates.push_back(t);
  });
}

// Reads the remaining sections one after another without returning early: after a failure
// forEachObject() skips its items and the other readers return fallbacks.
void readRest(const json& root, Checker& c, BaseGameData& data) {
  c.forEachObject(c.array(root, "leaguePoints", "data"), "leaguePoints",
                  [&](const json& league, const std::string& where, std::size_t) {
    LeagueLimit l;
    l.league = c.whole<std::uint8_t>(league, "league", 1, 0xff, where);
    l.points = c.whole<std::uint16_t>(league, "points", 1, 0xffff, where);
    data.leaguePoints.push_back(l);
  });

  c.forEachObject(c.array(root, "starterLootboxes", "data"), "starterLootboxes",
                  [&](const json& b, const std::string& where, std::size_t) {
    LootboxContent l;
    l.type = c.whole<std::uint8_t>(b, "type", 0, 2, where);
    l.duration = c.whole<std::uint16_t>(b, "duration", 0, 0xffff, where);
    l.openDiamondsCost = c.whole<std::uint16_t>(b, "openDiamondsCost", 0, 0xffff, where);
    l.spaceshipType = c.whole<std::uint8_t>(b, "spaceshipType", 0, 9, where);
    l.card1Type = c.whole<std::uint8_t>(b, "card1Type", 0, 0xff, where);
    l.card1Count = c.whole<std::uint16_t>(b, "card1Count", 0, 0xffff, where);
    l.card2Type = c.whole<std::uint8_t>(b, "card2Type", 0, 0xff, where);
    l.card2Count = c.whole<std::uint16_t>(b, "card2Count", 0, 0xffff, where);
    l.card3Type = c.whole<std::uint8_t>(b, "card3Type", 0, 0xff, where);
    l.card3Count = c.whole<std::uint16_t>(b, "card3Count", 0, 0xffff, where);
    l.diamonds = c.whole<std::uint16_t>(b, "diamonds", 0, 0xffff, where);
    l.moneyPercentage = c.whole<std::uint8_t>(b, "moneyPercentage", 0, 0xff, where);
    data.starterLootboxes.push_back(l);
  });

  const json& contract = c.object(root, "contract", "data");
  data.contractDurationSeconds =
      c.whole<std::uint32_t>(contract, "durationSeconds", 1, 0xffffffffu, "contract");
  const json& rewards = c.array(contract, "rewards", "contract");
  // The index i below goes straight into an array of five. With any other size this failure keeps
  // forEachObject() from calling the function, so i stays within 0-4.
  if (c.ok() && rewards.size() != 5) c.fail("contract", "\"rewards\" must hold five slots");
  c.forEachObject(rewards, "contract.rewards", [&](const json& reward, const std::string& where, std::size_t i) {
    ContractReward r;
    r.type = c.whole<std::uint8_t>(reward, "type", 0, 3, where);
    r.min = c.whole<std::uint16_t>(reward, "min", 0, 0xffff, where);
    r.max = c.whole<std::uint16_t>(reward, "max", 0, 0xffff, where);
    // Equal limits are allowed and give a single possible amount.
    if (r.min > r.max) c.fail(where, "\"min\" is above \"max\"");
    data.contractRewards[i] = r;
  });

  const json& names = c.array(root, "enemyNames", "data");
  for (const json& n : names) {
    // The type is tested first because get<std::string>() throws on a value that isn't a text.
    if (!n.is_string() || n.get<std::string>().empty()) {
      c.fail("enemyNames", "must hold non-empty texts");
    } else {
      data.enemyNames.push_back(n.get<std::string>());
    }
  }
  if (c.ok() && data.enemyNames.empty()) c.fail("enemyNames", "must not be empty");

  const json& user = c.object(root, "newUser", "data");
  data.newUserDiamonds = c.whole<std::uint32_t>(user, "diamonds", 0, 0xffffffffu, "newUser");
  data.newUserLeague = c.whole<std::uint8_t>(user, "league", 1, 0xff, "newUser");
  auto docks = user.find("unlockedDockNumbers");
  // The order of the tests matters: docks is read only once it is known to exist and to be a text.
  // "01100" passes, "0110" and "01102" don't.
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

// The pointer leads into units and is good until that list changes or this object is destroyed.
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

// A type outside 0-3 also gets 700; the type isn't checked here.
std::uint16_t BaseGameData::maxLevel(std::uint8_t unitType) {
  return (unitType == 1 || unitType == 3) ? 1050 : 700;
}

std::optional<BaseGameData> BaseGameData::fromText(const std::string& text, std::string& error) {
  // With the last argument false the parser doesn't throw on bad JSON but returns a discarded
  // value, tested below.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the base data is not a JSON object";
    return std::nullopt;
  }
  Checker c;
  BaseGameData data;
  // Each step is skipped once a problem is recorded, so the message comes from the earliest bad
  // section in this order, whatever the order in the file.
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
  // An empty file leaves the text empty, and fromText() then refuses it as not being a JSON
  // object.
  text << in.rdbuf();
  auto data = fromText(text.str(), error);
  // Puts the file in front of the message, giving for example "<path>: units[3]: repeats a unit".
  if (!data) error = path + ": " + error;
  return data;
}

}  // namespace gameserver
