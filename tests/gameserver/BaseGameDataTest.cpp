// The shipped base data makes a playable game, and a broken data file is
// refused at start with a message that names the problem.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/BuildConfig.h"
#include "gameserver/BaseGameData.h"

namespace gameserver {
namespace {

using nlohmann::json;

// Checks the loading of base data and the wire form of amounts without a server. The shipped JSON
// is read as text and loaded through fromText, once for its counts and once for the balance
// between units. Each broken variant then starts from the same text, gets one spot damaged and
// must be refused with a message naming it. The last two tests pin the amount pair: a value of at
// most nine digits and the number of zeros to append. An unreadable file gives empty text here and
// only shows up when that text is loaded or parsed.
std::string shippedText() {
  std::ifstream in(std::string(buildconfig::RESOURCES_DIR) + "/gameserver/base-game-data.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Turns the pair back into a number: 450000000 with 8 zeros gives 4.5e16. Floating point is enough
// because large results are only compared by size.
long double amount(const WireAmount& a) {
  long double v = a.value;
  for (int i = 0; i < a.zeros; ++i) v *= 10;
  return v;
}

TEST(BaseGameDataTest, ShippedDataLoadsWhole) {
  std::string error;
  auto data = BaseGameData::fromText(shippedText(), error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->units.size(), 25u);
  EXPECT_EQ(data->spaceshipTemplates.size(), 10u);
  EXPECT_FALSE(data->enemyNames.empty());
}

TEST(BaseGameDataTest, ShippedDataIsPlayable) {
  std::string error;
  auto data = BaseGameData::fromText(shippedText(), error);
  ASSERT_TRUE(data) << error;
  const UnitBase* first = data->unit(0, 1);
  ASSERT_TRUE(first);
  EXPECT_LE(amount(first->upgradeCost), 20) << "the first mine's first upgrade is cheap";
  EXPECT_EQ(amount(first->unlockCost), 0) << "the first mine comes with the planet";
  // Starts at 2 because each mine is measured against the one before it.
  for (std::uint8_t m = 2; m <= 15; ++m) {
    const UnitBase* previous = data->unit(0, m - 1);
    const UnitBase* mine = data->unit(0, m);
    ASSERT_TRUE(previous && mine);
    EXPECT_GE(amount(mine->upgradeCost), 5 * amount(previous->upgradeCost)) << "mine " << int(m);
    // Mine 1 unlocks for 0, and five times 0 is no bar at all, so the rule says something only
    // from mine 3 on.
    if (m > 2) {
      EXPECT_GE(amount(mine->unlockCost), 5 * amount(previous->unlockCost)) << "mine " << int(m);
    }
    EXPECT_GT(amount(mine->firstAttribute), amount(previous->firstAttribute)) << "mine " << int(m);
  }
  // Covers the other unit types as well as the mines. A value of 0 means a zero amount whatever
  // its zeros, so looking at value alone is enough.
  for (const UnitBase& u : data->units) {
    EXPECT_GT(u.secondAttribute.value, 0u) << "second attribute of unit type " << int(u.unitType) << " entry "
                                           << int(u.entryID);
  }
  for (const SpaceshipTemplate& t : data->spaceshipTemplates) EXPECT_GT(t.speed, 0u);
}

TEST(BaseGameDataTest, BrokenDataIsRefusedWithAReason) {
  // The edits address entries by position, so reordering the shipped file can change what a row
  // breaks. The reason is a fragment expected somewhere in the error message.
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* reason;
  } cases[] = {
      {"a mine missing", [](json& d) { d["units"].erase(6); }, "units"},
      {"a unit repeated", [](json& d) { d["units"][1]["entryID"] = 1; }, "repeats a unit"},
      {"mine 16", [](json& d) { d["units"][1]["entryID"] = 16; }, "out of range"},
      {"generator 9", [](json& d) { d["units"][16]["entryID"] = 9; }, "units[16]"},
      {"speed zero", [](json& d) { d["units"][0]["secondAttribute"] = "0"; }, "second attribute"},
      {"amount not exact", [](json& d) { d["units"][0]["upgradeCost"] = "1234567891"; }, "upgradeCost"},
      {"amount negative", [](json& d) { d["units"][0]["unlockCost"] = "-5"; }, "unlockCost"},
      {"factor with a comma", [](json& d) { d["spaceshipTemplates"][0]["cashIncreaseFactor"] = "1,08"; },
       "cashIncreaseFactor"},
      {"factor below one", [](json& d) { d["spaceshipTemplates"][0]["healthIncreaseFactor"] = "0.9"; },
       "healthIncreaseFactor"},
      {"template speed zero", [](json& d) { d["spaceshipTemplates"][3]["speed"] = 0; }, "speed"},
      {"template type repeated", [](json& d) { d["spaceshipTemplates"][1]["type"] = 0; }, "repeats"},
      {"template missing", [](json& d) { d["spaceshipTemplates"].erase(9); }, "types 0-9"},
      {"dock text too long", [](json& d) { d["newUser"]["unlockedDockNumbers"] = "000000"; }, "unlockedDockNumbers"},
      {"contract with four slots", [](json& d) { d["contract"]["rewards"].erase(4); }, "five slots"},
      {"no enemy names", [](json& d) { d["enemyNames"] = json::array(); }, "enemyNames"},
  };
  for (const Case& c : cases) {
    // Parsed anew for each row, since breakIt edits in place and the damage would otherwise pile
    // up and hide which fault was reported.
    json data = json::parse(shippedText());
    c.breakIt(data);
    std::string error;
    EXPECT_FALSE(BaseGameData::fromText(data.dump(), error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(BaseGameData::fromText("{ not json", error));
  EXPECT_FALSE(BaseGameData::fromFile("/nonexistent/base-game-data.json", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// Up to nine digits stay whole; longer numbers shed trailing zeros until nine digits remain.
// 45000000000000000 has 17 digits, so 8 zeros move out and leave 450000000. 1234567891 has ten
// digits and no zero to shed, so it is refused rather than rounded.
TEST(WireAmountTest, WholeNumbersBecomeTheWirePair) {
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t value;
    std::uint16_t zeros;
  } cases[] = {
      {"0", true, 0, 0},
      {"000", true, 0, 0},
      {"7", true, 7, 0},
      {"999999999", true, 999999999, 0},
      {"1000000000", true, 100000000, 1},
      {"45000000000000000", true, 450000000, 8},
      {"1234567891", false, 0, 0},
      {"", false, 0, 0},
      {"12a", false, 0, 0},
      {"-1", false, 0, 0},
  };
  for (const Case& c : cases) {
    auto a = WireAmount::parse(c.text);
    ASSERT_EQ(a.has_value(), c.ok) << c.text;
    // Refused rows have no pair to compare; their zeros in the table are only fillers.
    if (!a) continue;
    EXPECT_EQ(a->value, c.value) << c.text;
    EXPECT_EQ(a->zeros, c.zeros) << c.text;
    // Ties the two functions together: whatever parse() produces must count as normal.
    EXPECT_TRUE(WireAmount::isNormal(a->value, a->zeros)) << c.text;
  }
}

// Each amount has one accepted form, with zeros split off only once the value fills nine digits.
// So 12345 with 2 zeros is refused, because 1234500 fits whole, while 120000000 with 1 stands for
// a ten-digit number.
TEST(WireAmountTest, NormalFormOfReceivedPairs) {
  EXPECT_TRUE(WireAmount::isNormal(0, 0));
  EXPECT_TRUE(WireAmount::isNormal(12345, 0));
  EXPECT_TRUE(WireAmount::isNormal(120000000, 1));
  EXPECT_FALSE(WireAmount::isNormal(0, 3));
  EXPECT_FALSE(WireAmount::isNormal(12345, 2));
  EXPECT_FALSE(WireAmount::isNormal(1000000000, 0));
  // 70000 exceeds the 65535 that a 16-bit count can hold; cut to 16 bits it would read as 4464, so
  // the check has to see the full number.
  EXPECT_FALSE(WireAmount::isNormal(120000000, 70000));
}

}  // namespace
}  // namespace gameserver
