// The call wrappers: endpoint, method, body record and whether the call goes
// through the queue; and floatToString under any locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>

#include <unistd.h>

#include "ServerTestFixture.h"
#include "server/ApiCallQueueStore.h"
#include "server/BattleApiCalls.h"
#include "server/LootboxApiCalls.h"
#include "server/SpaceshipApiCalls.h"
#include "server/UpgradeApiCalls.h"

using namespace game;

// Calls the static wrappers against the fake HTTP client and compares the request that went out
// with the expected method, path and body text. The queue table shows whether a call is stored:
// its row is there while the request is in flight and gone after a successful reply. Two tests
// destroy the scene object that carries the server client, to see what callers and stored calls
// get then. The last tests cover the conversions behind the bodies: narrowing a model to its
// record, and writing floats as text whatever locale is set.
class CallWrappersTest : public servertest::ServerTest {};

TEST_F(CallWrappersTest, EndpointsMethodsBodiesAndQueue) {
  LootboxModel box;
  box.id = 42;
  SpaceshipModel ship;
  ship.ID = 11;
  ship.type = 3;
  // Negative on purpose: the dock number is a signed field and must reach the body as -1.
  ship.dockNumber = -1;
  ship.stars = 2;
  ship.strength = 900;
  ship.level = 12;
  SpaceshipModel other = ship;
  other.ID = 12;
  other.dockNumber = 4;
  PartModel part;
  part.type = 301;
  part.spaceshipType = 3;
  part.slot = 1;
  part.level = 2;
  part.cards = 7;
  part.value = 2.5f;
  part.valueIncreaseFactor = 1.1f;
  // The "b" value 7 is not in the model; it is the user id that the fixture sets with setUser(7).
  // Bodies are compared as text, so the key order counts too.
  const std::string shipJson = R"({"a":11,"b":7,"c":3,"d":-1,"e":2,"f":900,"g":12})";
  const std::string otherJson = R"({"a":12,"b":7,"c":3,"d":4,"e":2,"f":900,"g":12})";
  // Here "a" is the user id and "f" the card count, both 7. The two floats travel as quoted text,
  // made by floatToString.
  const std::string partJson = R"({"a":7,"b":301,"c":3,"d":1,"e":2,"f":7,"g":"2.5","h":"1.1"})";

  struct Case {
    const char* name;
    std::function<void()> call;
    engine::HttpMethod method;
    const char* path;
    std::string body;
    bool stored;
  };
  const auto cb = [](bool, const std::string&, std::int32_t) {};
  // A call without a record still has a body: PUT sends the text "null", while GET sends an empty
  // one.
  const Case cases[] = {
      {"findContractEnemy", [&] { BattleApiCalls::findContractEnemy(cb); }, engine::HttpMethod::Get,
       "/battle/findContractEnemy", "", false},
      {"contractBattleWon", [&] { BattleApiCalls::contractBattleWon(cb); }, engine::HttpMethod::Put,
       "/battle/contractBattleWon", "null", false},
      {"contractRewardsFetched", [] { BattleApiCalls::contractRewardsFetched(); }, engine::HttpMethod::Put,
       "/battle/contractRewardsFetched", "null", true},
      {"startUnlock", [&] { LootboxApiCalls::startUnlock(box); }, engine::HttpMethod::Put, "/lootbox/startunlock",
       R"({"a":42})", true},
      {"buy", [&] { LootboxApiCalls::buy(box); }, engine::HttpMethod::Put, "/lootbox/buy", R"({"a":42})", true},
      {"open", [&] { LootboxApiCalls::open(box, cb); }, engine::HttpMethod::Put, "/lootbox/open", R"({"a":42})",
       false},
      {"purchase", [&] { SpaceshipApiCalls::purchase(9, cb); }, engine::HttpMethod::Post, "/spaceships/purchased",
       R"({"a":9})", false},
      {"spaceshipUpdate", [&] { UpgradeApiCalls::spaceshipUpdate(ship); }, engine::HttpMethod::Put, "/spaceship",
       shipJson, true},
      {"spaceshipsChange", [&] { UpgradeApiCalls::spaceshipsChange({ship, other}); }, engine::HttpMethod::Post,
       "/spaceships/change", R"({"s":[)" + shipJson + "," + otherJson + "]}", true},
      {"partUpdate", [&] { UpgradeApiCalls::partUpdate(part); }, engine::HttpMethod::Put, "/part", partJson, true},
      {"partsChange", [&] { UpgradeApiCalls::partsChange({part}); }, engine::HttpMethod::Post, "/parts/change",
       R"({"p":[)" + partJson + "]}", true},
  };
  for (const auto& c : cases) {
    // The client keeps the requests of earlier cases, so a case is judged by the growth of the
    // count.
    const std::size_t before = http.sentCount();
    c.call();
    // Stops the test when nothing went out, because last() would then show the previous case's
    // request or read an empty list.
    ASSERT_EQ(http.sentCount(), before + 1) << c.name;
    EXPECT_EQ(last().method, c.method) << c.name;
    EXPECT_EQ(lastPath(), c.path) << c.name;
    EXPECT_EQ(last().body, c.body) << c.name;
    // Read before any reply: a stored call has its row while it is in flight, an unstored one has
    // none.
    EXPECT_EQ(ApiCallQueueStore::count(), c.stored ? 1 : 0) << c.name;
    // Answering empties the queue for the next case. With a row left in flight, the next stored
    // call would wait behind it and the sent count would not grow.
    http.respondOkToFirst(success());
    stepFrame();
    EXPECT_EQ(ApiCallQueueStore::count(), 0) << c.name;
  }
}

TEST_F(CallWrappersTest, StoredCallWithoutAServerClientWaitsInTheQueue) {
  // From here on api points to a destroyed component and must not be used.
  api->gameObject().destroy();
  stepFrame();
  engine::LogCapture log;
  LootboxModel box;
  box.id = 5;
  LootboxApiCalls::buy(box);
  // An unstored call with no callback: it must get by without a client and leave no row, which the
  // count of 1 below confirms.
  BattleApiCalls::findContractEnemy(nullptr);
  EXPECT_EQ(http.sentCount(), 0u);
  auto row = ApiCallQueueStore::getNextApiCall();
  ASSERT_TRUE(row);
  // The row holds the full address, base URL included, not just the endpoint.
  EXPECT_EQ(row->url, std::string(servertest::kBase) + "/lootbox/buy");
  EXPECT_EQ(row->data, R"({"a":5})");
  EXPECT_EQ(ApiCallQueueStore::count(), 1);
  EXPECT_TRUE(log.contains("no server client"));
}

TEST_F(CallWrappersTest, ACallerWithoutAServerClientHearsANetworkError) {
  api->gameObject().destroy();
  stepFrame();
  LootboxModel box;
  box.id = 5;
  using Send = std::function<void(ApiRequest::OnResponse)>;
  // One unstored wrapper per HTTP method, since GET, PUT and POST each have to report the missing
  // client.
  const struct {
    const char* name;
    Send send;
  } cases[] = {
      {"GET", [](auto cb) { BattleApiCalls::findContractEnemy(std::move(cb)); }},
      {"PUT", [&box](auto cb) { LootboxApiCalls::open(box, std::move(cb)); }},
      {"POST", [](auto cb) { SpaceshipApiCalls::purchase(3, std::move(cb)); }},
  };
  for (const auto& c : cases) {
    replies.clear();
    c.send(recorder());
    // The reply is error = true with empty text and id 0. No frame is stepped after the send, so
    // the callback has to run inside the call itself.
    EXPECT_EQ(replies, (std::vector<servertest::Reply>{{true, "", 0}})) << c.name;
  }
  EXPECT_EQ(http.sentCount(), 0u);
}

// Values outside a field's range stop at its limit instead of wrapping. Plain casts would turn 300
// into 44, -200 into 56 and 1000 into 232, all believable but wrong.
TEST_F(CallWrappersTest, ModelsAreNarrowedToTheRecordWidths) {
  SpaceshipModel ship;
  ship.ID = -3;
  ship.type = 300;
  ship.dockNumber = -200;
  ship.stars = 1000;
  auto ado = UpgradeApiCalls::spaceshipModelToSpaceshipADO(ship);
  EXPECT_EQ(ado.id, 0u);
  EXPECT_EQ(ado.type, 255);
  EXPECT_EQ(ado.dockNumber, -128);
  EXPECT_EQ(ado.stars, 255);
  EXPECT_EQ(ado.userid, 7u);
}

namespace {

// The expected text is the shorter of plain and exponent form: 1500 rather than 1.5e+03, but 1e+20
// rather than 21 digits. 123456789 becomes 123456792 because floats of that size are 8 apart, so
// that is the value really held.
const struct FloatCase {
  float value;
  const char* text;
} kFloatCases[] = {
    {1.05f, "1.05"},   {1.23456f, "1.23456"},     {12.5f, "12.5"}, {1500.0f, "1500"},
    {-123456.7f, "-123456.7"}, {0.0f, "0"},       {1e20f, "1e+20"}, {123456789.0f, "123456792"},
    {0.000001f, "1e-06"},
};

// Run under the default locale and again under the comma locale; the texts must not differ.
void expectFloatTexts() {
  for (const auto& c : kFloatCases) {
    const std::string text = UpgradeApiCalls::floatToString(c.value);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

// A German number format: comma for the decimal point.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

}  // namespace

TEST(FloatToString, ShortestTextThatReadsBackTheSameValue) {
  expectFloatTexts();
  engine::LogCapture log;
  // Infinity and NaN have no usable number text, so they become "0" and leave a log entry.
  EXPECT_EQ(UpgradeApiCalls::floatToString(std::numeric_limits<float>::infinity()), "0");
  EXPECT_EQ(UpgradeApiCalls::floatToString(std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_FALSE(log.text().empty());
}

TEST(FloatToString, DecimalPointUnderACommaLocale) {
  // The C++ global locale with a comma, as a device language would set it.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // A stream takes the global locale when it is constructed, so the probe has to be made after the
  // switch.
  std::ostringstream probe;
  probe << 1.5;
  // Proves that the comma is in force; without this the checks below could pass under a plain
  // locale.
  EXPECT_EQ(probe.str(), "1,5");
  expectFloatTexts();
  // The global locale belongs to the whole process. It is put back before the C part, because
  // setting a named locale also resets the C locale.
  std::locale::global(previous);

  // And the C locale, when a comma locale can be built on this machine.
  const auto dir = std::filesystem::temp_directory_path() / ("float-locale-test-" + std::to_string(::getpid()));
  const std::string build = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
  std::filesystem::create_directories(dir);
  const char* oldPath = std::getenv("LOCPATH");
  // Copied now, since the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = oldPath ? oldPath : "";
  // An installed German locale is used if there is one; otherwise localedef builds one in the
  // temporary directory.
  bool haveCLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  if (!haveCLocale && std::system(build.c_str()) == 0) {
    // LOCPATH tells the C library where to find the locale just built, so the second setlocale can
    // succeed where the first failed.
    setenv("LOCPATH", dir.c_str(), 1);
    haveCLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  if (haveCLocale) {
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    // The same proof as for the stream: printf must write the comma before the float texts mean
    // anything.
    EXPECT_STREQ(printed, "1,5");
    for (const auto& c : kFloatCases) EXPECT_EQ(UpgradeApiCalls::floatToString(c.value), c.text) << c.value;
    std::setlocale(LC_NUMERIC, "C");
  }
  // A variable that was not set is removed again rather than left empty; oldPath serves here as a
  // flag only.
  if (oldPath) setenv("LOCPATH", saved.c_str(), 1); else unsetenv("LOCPATH");
  std::filesystem::remove_all(dir);
  // Comes last because GTEST_SKIP returns from the test, which would leave the directory and
  // LOCPATH behind.
  if (!haveCLocale) GTEST_SKIP() << "no comma C locale available; the C++ locale part ran";
}
