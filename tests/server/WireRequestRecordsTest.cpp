// The request bodies as they must appear on the wire, written from the
// protocol's key tables: key letters, order, integer forms and nulls.
#include <gtest/gtest.h>

#include "server/WireBody.h"
#include "server/wire/WireRecords.h"

using namespace game;

// Fills request records field by field, turns each one into text with toWireText or WireBody, and
// compares the whole string. A renamed key, a changed order, an extra key or added spacing
// therefore fails the check. Unset numbers come out as 0, while unset texts and lists come out as
// null. The tests share no state, so each can run alone.
TEST(WireRequestRecords, AppAndUserBodies) {
  PostAppSignUpRequestACO signUp;
  signUp.Loginname = "n";
  signUp.Password = "p";
  signUp.Language = "English";
  signUp.osType = "Linux";
  signUp.osVersion = "6.1";
  PostAppLoginRequestACO login;
  // Above the signed 32-bit maximum of 2147483647; passing through a signed 32-bit integer would
  // print -294967296.
  login.UserID = 4000000000u;
  login.Loginname = "n";
  login.Password = "p";
  PostAppLeaveRequestACO leave;
  leave.money = 123456789;
  // The largest unsigned 16-bit value; read as signed 16-bit it would print -1.
  leave.moneyZeros = 65535;
  PutUserIncreasePlayDurationRequestACO duration;
  duration.playDuration = 61;
  PutUserDiamondsRequestACO diamonds;
  diamonds.diamonds = 7;
  PutUserUnlockedDockNumbersRequestACO docks;
  docks.unlockedDockNumbers = "11000";
  UserIncreaseCampaignLevelRequest campaign;
  campaign.campaignLevel = 4;
  PutUserSetTutorialRequestACO tutorial;
  // The largest value of an unsigned byte, which must be written as the digits 255 and not as a
  // character.
  tutorial.tutorial = 255;
  PutUserNameRequestACO name;
  // The bytes C3 AB are one UTF-8 letter and stay unescaped in the body, while the two quotes gain
  // a backslash.
  name.Name = "Zo\xc3\xab \"Q\"";
  PostResearchSetResearchRequestACO research;
  research.number = 3;
  SpaceshipPurchasedRequest purchase;
  purchase.spaceshipType = 9;
  PutLootboxIdRequestACO lootbox;
  lootbox.lootboxId = 77;

  struct Case {
    std::string text;
    const char* expected;
  };
  // Each record is serialised while this array is being built, so its fields must be set above; a
  // later change would not reach the stored text.
  const Case cases[] = {
      {toWireText(signUp), R"({"a":"n","b":"p","c":"English","d":"Linux","e":"6.1"})"},
      {toWireText(login), R"({"a":4000000000,"b":"n","c":"p"})"},
      {toWireText(leave), R"({"a":123456789,"b":65535})"},
      {toWireText(duration), R"({"a":61})"},
      {toWireText(diamonds), R"({"a":7})"},
      {toWireText(docks), R"({"a":"11000"})"},
      {toWireText(campaign), R"({"a":4})"},
      {toWireText(tutorial), R"({"a":255})"},
      {toWireText(name), "{\"a\":\"Zo\xc3\xab \\\"Q\\\"\"}"},
      {toWireText(research), R"({"n":3})"},
      {toWireText(purchase), R"({"a":9})"},
      {toWireText(lootbox), R"({"a":77})"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong body. Comparing
  // a std::string with a const char* compares characters, not addresses.
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(WireRequestRecords, UnitBodiesUseTheirOwnLetters) {
  PutUserUnitUnlockedRequestACO unlocked;
  unlocked.unitType = 2;
  unlocked.entryID = 8;
  PutUserUnitUpgradedRequestACO upgraded;
  // A zero must still be written as "u":0; the key is not dropped for a default value.
  upgraded.unitType = 0;
  upgraded.entryID = 15;
  upgraded.count = 1000;
  // Mine 3 played twice.
  PutUserUnitPlayedRequestACO played;
  played.unitType = 0;
  played.entryID = 3;
  played.played = 2;
  PutUserUnitPlayedRequestACO notBought;
  notBought.unitType = 0;
  notBought.entryID = 4;
  // The count is signed on the wire: -1 stays -1 and does not wrap to a large positive number.
  notBought.played = -1;

  EXPECT_EQ(toWireText(unlocked), R"({"u":2,"e":8})");
  EXPECT_EQ(toWireText(upgraded), R"({"u":0,"e":15,"c":1000})");
  EXPECT_EQ(toWireText(played), R"({"u":0,"e":3,"p":2})");
  EXPECT_EQ(toWireText(notBought), R"({"u":0,"e":4,"p":-1})");
}

TEST(WireRequestRecords, ACallWithoutARecordSendsNull) {
  EXPECT_EQ(WireBody(nullptr).text(), "null");
  // A record as a body is its compact JSON, an already written text is kept as it is.
  EXPECT_EQ(WireBody(PutLootboxIdRequestACO{}).text(), R"({"a":0})");
  EXPECT_EQ(WireBody::fromJsonText(R"({"a":5})").text(), R"({"a":5})");
}

TEST(WireRequestRecords, AbsentTextsAndListsAreNull) {
  EXPECT_EQ(toWireText(PutUserNameRequestACO{}), R"({"a":null})");
  EXPECT_EQ(toWireText(PostSpaceshipsChangeRequestACO{}), R"({"s":null})");
  EXPECT_EQ(toWireText(PostPartsChangeRequestACO{}), R"({"p":null})");
  EXPECT_EQ(toWireText(PutUserUnlockedDockNumbersRequestACO{}), R"({"a":null})");
  EXPECT_EQ(toWireText(PostAppSignUpRequestACO{}), R"({"a":null,"b":null,"c":null,"d":null,"e":null})");
  EXPECT_EQ(toWireText(PostAppLoginRequestACO{}), R"({"a":0,"b":null,"c":null})");
  // A part whose value texts were never set.
  EXPECT_EQ(toWireText(PartADO{}), R"({"a":0,"b":0,"c":0,"d":0,"e":0,"f":0,"g":null,"h":null})");
  PostSpaceshipsChangeRequestACO empty;
  // emplace() without arguments creates an empty list, which is written as [] where the unset list
  // above gave null.
  empty.spaceships.emplace();
  EXPECT_EQ(toWireText(empty), R"({"s":[]})");
}

TEST(WireRequestRecords, SpaceshipAndPartBodies) {
  SpaceshipADO ship;
  ship.id = 12;
  ship.userid = 34;
  ship.type = 5;
  ship.dockNumber = -1;
  ship.stars = 2;
  ship.strength = 3000000000u;
  ship.level = 65535;
  const char* shipJson = R"({"a":12,"b":34,"c":5,"d":-1,"e":2,"f":3000000000,"g":65535})";
  EXPECT_EQ(toWireText(ship), shipJson);

  PartADO part;
  part.userid = 34;
  // Does not fit in a byte: cut to 8 bits, 300 would appear as 44.
  part.type = 300;
  part.spaceshipType = 1;
  part.slot = -1;
  part.level = 10;
  part.cards = 40;
  // The factors travel as quoted texts, so their digits arrive unchanged by floating-point
  // rounding.
  part.value = "1.05";
  part.valueIncreaseFactor = "1.234";
  const char* partJson = R"({"a":34,"b":300,"c":1,"d":-1,"e":10,"f":40,"g":"1.05","h":"1.234"})";
  EXPECT_EQ(toWireText(part), partJson);

  // Only id and dockNumber differ from the first ship, so swapped or repeated list elements would
  // show in the expected text.
  SpaceshipADO docked = ship;
  docked.id = 13;
  docked.dockNumber = 4;
  PostSpaceshipsChangeRequestACO change;
  change.spaceships = std::vector<SpaceshipADO>{ship, docked};
  EXPECT_EQ(toWireText(change), std::string(R"({"s":[)") + shipJson +
                                    R"(,{"a":13,"b":34,"c":5,"d":4,"e":2,"f":3000000000,"g":65535}]})");

  PostPartsChangeRequestACO parts;
  parts.parts = std::vector<PartADO>{part};
  EXPECT_EQ(toWireText(parts), std::string(R"({"p":[)") + partJson + "]}");
}

TEST(WireRequestRecords, TextThatIsNotUtf8IsReplacedNotFatal) {
  PutUserNameRequestACO name;
  // The literal is split because b is a hex digit: written together, the escape would read on as
  // \xffb. The byte FF never occurs in UTF-8, so it is replaced by EF BF BD (U+FFFD) while its
  // neighbours a and b survive.
  name.Name = std::string("a\xff" "b");
  EXPECT_EQ(toWireText(name), "{\"a\":\"a\xef\xbf\xbd" "b\"}");
}
