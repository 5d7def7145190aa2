// The stored-call queue: rows written before sending, one call at a time,
// deletion rules during play and during the start-up replay, pauses after
// failures, and the table kept enciphered.
#include <gtest/gtest.h>

#include <algorithm>

#include "ServerTestFixture.h"
#include "data/Database.h"
#include "data/Encryption.h"
#include "data/SqlQuery.h"
#include "server/ApiCallQueueStore.h"
#include "server/wire/PutUserDiamondsRequestACO.h"

using namespace game;
using servertest::Reply;

namespace {

// Exercises the queue from both ends: rows come from stored calls on the server client or straight
// from the store, and the tests answer the fake client's requests by hand, step frames and look at
// which rows remain. The number put into a diamonds body marks its row, so the body of a request
// tells which row was sent. A reply has no effect until a frame is stepped; pauses between repeats
// need stepSeconds. During play a row is deleted on success only, while the start-up replay also
// deletes rows that were answered with a refusal.
PutUserDiamondsRequestACO diamonds(std::uint32_t n) {
  PutUserDiamondsRequestACO body;
  body.diamonds = n;
  return body;
}

// Walks the table by asking for the next row after the last id seen. With rows 1 and 2 it asks
// after 0, 1 and 2, and the third answer is empty.
std::vector<std::int32_t> rowIds() {
  std::vector<std::int32_t> ids;
  for (std::int32_t after = 0;;) {
    auto row = ApiCallQueueStore::getNextApiCallAfter(after);
    if (!row) return ids;
    ids.push_back(row->ID);
    after = row->ID;
  }
}

}  // namespace

class StoredCallQueueTest : public servertest::ServerTest {
 protected:
  // Counts the raises of the replay's done event while the test runs.
  int doneEvents = 0;
  // The event is static, so this counts the raises of whichever client object is alive, including
  // one made later in a test.
  engine::Subscription done = ApiRequest::eventOnAllStoredApiCallsDone().subscribe([this] { ++doneEvents; });
};

TEST_F(StoredCallQueueTest, TwoStoredCallsInOneFrameGoOutOneAfterTheOther) {
  api->doPutCall("/user/diamonds", diamonds(1), true, recorder());
  api->doPutCall("/user/diamonds", diamonds(2), true, recorder());
  EXPECT_EQ(rowIds(), (std::vector<std::int32_t>{1, 2}));  // both written at once
  // Both rows exist, yet one request is out: the chain sends the next row after the current one is
  // settled.
  ASSERT_EQ(http.sentCount(), 1u);
  EXPECT_EQ(last().body, R"({"a":1})");
  stepFrames(3);
  EXPECT_EQ(http.sentCount(), 1u);  // the second waits for the first reply

  http.respondOkToFirst(success());
  // One frame does all of it: the callback runs, the row is deleted and the next row is sent.
  stepFrame();
  EXPECT_EQ(replies, (std::vector<Reply>{{false, success(), 1}}));  // once, with the row id
  EXPECT_EQ(rowIds(), (std::vector<std::int32_t>{2}));
  ASSERT_EQ(http.sentCount(), 2u);
  EXPECT_EQ(last().body, R"({"a":2})");

  http.respondOkToFirst(success());
  stepFrames(3);
  EXPECT_EQ(replies, (std::vector<Reply>{{false, success(), 1}, {false, success(), 2}}));
  EXPECT_TRUE(rowIds().empty());
  EXPECT_FALSE(api->isStoredApiCallRunning());
  EXPECT_EQ(doneEvents, 0);  // only the replay raises it
}

// Three kinds of failure must behave alike: no answer, an answer that says no, and an answer that
// cannot be read.
TEST_F(StoredCallQueueTest, DuringPlayAFailedRowStaysFirstAndIsResentAfterGrowingPauses) {
  struct Case {
    const char* name;
    bool network;
    std::string reply;
  };
  const Case cases[] = {{"network failure", true, ""},
                        {"unsuccessful reply", false, failure()},
                        {"unreadable reply", false, "<html>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = http.sentCount();
    replies.clear();
    api->doPutCall("/user/diamonds", diamonds(1), true, recorder());
    // Has no callback, so the single reply counted at the end belongs to the first call.
    api->doPutCall("/user/diamonds", diamonds(2), true);
    // Read instead of assumed to be 1, because earlier cases in this loop have already stored and
    // deleted rows.
    const auto first = rowIds().front();
    // The first failure is followed by half a second of waiting, the second by a whole one.
    for (float pause : {0.5f, 1.0f}) {
      c.network ? http.failNetworkFirst() : http.respondOkToFirst(c.reply);
      stepFrame();
      // Brackets the repeat: for a pause of 0.5 s nothing may be pending at 0.4 s, and one request
      // must be pending at 0.6 s.
      stepSeconds(pause - 0.1f);
      EXPECT_EQ(http.pending(), 0u) << "not resent before " << pause << " s";
      stepSeconds(0.2);
      ASSERT_EQ(http.pending(), 1u);
      EXPECT_EQ(last().body, R"({"a":1})");  // the same row again; the second waits
    }
    EXPECT_EQ(rowIds().front(), first);
    EXPECT_TRUE(replies.empty());  // the callback waits for success
    // The third send of the first row succeeds and releases the second. It also ends the growth of
    // the pause, as the next case starts at 0.5 s again.
    http.respondOkToFirst(success());
    stepFrame();
    http.respondOkToFirst(success());
    stepFrame();
    EXPECT_TRUE(rowIds().empty());
    EXPECT_EQ(replies.size(), 1u);
    // Three sends of the first row and one of the second.
    EXPECT_EQ(http.sentCount() - before, 4u);
  }
}

TEST_F(StoredCallQueueTest, ReplayDeletesAnsweredRowsKeepsUnansweredOnesAndGoesOn) {
  // Stored without sending, as if left over from an earlier run; nothing goes out until the replay
  // is triggered.
  for (std::uint32_t n : {1u, 2u, 3u, 4u}) ApiCallQueueStore::storeApiCall(ApiRequest::PUT, std::string(servertest::kBase) + "/user/diamonds", toWireText(diamonds(n)));
  api->triggerStoredApiCalls();
  ASSERT_EQ(http.sentCount(), 1u);
  http.respondOkToFirst(success());  // 1: accepted
  stepFrame();
  // An unanswered row is kept, but the replay moves on to row 3 instead of waiting for it.
  http.failNetworkFirst();           // 2: no answer
  stepFrame();
  http.respondOkToFirst(failure());  // 3: answered, refused
  stepFrame();
  http.respondOkToFirst("garbage");  // 4: answered, unreadable
  stepFrame();
  ASSERT_EQ(http.sentCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(http.request(i).body, "{\"a\":" + std::to_string(i + 1) + "}");
  // Raised once the last row has been tried, even though row 2 is still in the table.
  EXPECT_EQ(doneEvents, 1);
  EXPECT_FALSE(api->isReplaying());
  EXPECT_EQ(rowIds(), (std::vector<std::int32_t>{2}));

  // The kept row goes out again after a pause, now deleted only on success.
  stepSeconds(0.4);
  // Silent at 0.4 s and sent by 0.6 s, which is the first pause of 0.5 s.
  EXPECT_EQ(http.sentCount(), 4u);
  stepSeconds(0.2);
  ASSERT_EQ(http.sentCount(), 5u);
  EXPECT_EQ(last().body, R"({"a":2})");
  // The same refusal that deleted row 3 during the replay leaves row 2 in place now that the
  // replay is over.
  http.respondOkToFirst(failure());
  stepFrame();
  EXPECT_EQ(rowIds(), (std::vector<std::int32_t>{2}));
  // 0.6 s is enough, so the unanswered try in the replay did not lengthen this pause.
  stepSeconds(0.6);
  http.respondOkToFirst(success());
  stepFrame();
  EXPECT_TRUE(rowIds().empty());
  EXPECT_EQ(doneEvents, 1);
}

TEST_F(StoredCallQueueTest, ReplayOfAnEmptyTableIsDoneAtOnce) {
  api->triggerStoredApiCalls();
  // Raised inside the call, with no frame stepped, so whoever waits for the replay is not held up
  // by an empty table.
  EXPECT_EQ(doneEvents, 1);
  EXPECT_EQ(http.sentCount(), 0u);
  EXPECT_FALSE(api->isStoredApiCallRunning());
}

TEST_F(StoredCallQueueTest, ARowKeepsTheAddressItWasMadeFor) {
  api->storePostCall("/researched", nullptr);
  EXPECT_EQ(http.sentCount(), 0u);  // only stored
  // Changed between storing and sending: the row keeps its full address and is not built again
  // from the current base URL.
  ApiRequest::setBaseUrl("https://elsewhere.test:3000/v1");
  api->triggerStoredApiCalls();
  ASSERT_EQ(http.sentCount(), 1u);
  EXPECT_EQ(last().url, std::string(servertest::kBase) + "/researched");
  EXPECT_EQ(last().method, engine::HttpMethod::Post);
  EXPECT_EQ(last().body, "null");
}

TEST_F(StoredCallQueueTest, RowsAreEncipheredInTheTable) {
  api->doPutCall("/user/diamonds", diamonds(123456), true);
  auto* db = Database::Instance().getSqLiteConnection();
  ASSERT_NE(db, nullptr);
  // Reads the table directly, past the store, to see the text as it lies in the database.
  auto raw = db->query<ApiCallQueueModel>().first();
  ASSERT_TRUE(raw);
  // The method code is kept as a plain number; the address and the body are what must not be
  // readable.
  EXPECT_EQ(raw->httpMethod, ApiRequest::PUT);
  EXPECT_EQ(raw->url.find("diamonds"), std::string::npos);
  EXPECT_EQ(raw->data.find("123456"), std::string::npos);
  // The store deciphers on reading, so its callers get the plain address and body.
  auto row = ApiCallQueueStore::getNextApiCall();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->url, std::string(servertest::kBase) + "/user/diamonds");
  EXPECT_EQ(row->data, R"({"a":123456})");
}

TEST_F(StoredCallQueueTest, RowThatNoLongerDeciphersIsDroppedNotSent) {
  auto* db = Database::Instance().getSqLiteConnection();
  ASSERT_NE(db, nullptr);
  ApiCallQueueModel broken;
  broken.httpMethod = ApiRequest::PUT;
  broken.url = "not base64!";
  broken.data = "x";
  // Inserted past the store, which would have enciphered the fields properly.
  ASSERT_TRUE(db->insert(broken));
  ApiCallQueueStore::storeApiCall(ApiRequest::PUT, std::string(servertest::kBase) + "/user/diamonds", "{}");
  ApiCallQueueStore::storeApiCall(7, std::string(servertest::kBase) + "/user/diamonds", "{}");  // no such method
  engine::LogCapture log;
  api->triggerStoredApiCalls();
  // The broken first row does not block the queue: the replay passes it and sends the good second
  // one.
  ASSERT_EQ(http.sentCount(), 1u);
  EXPECT_EQ(lastPath(), "/user/diamonds");
  http.respondOkToFirst(success());
  stepFrame();
  // Two rows were dropped and one was answered. A row that can never be sent must not stay, or it
  // would come up again in each replay.
  EXPECT_TRUE(rowIds().empty());
  EXPECT_EQ(doneEvents, 1);
  EXPECT_TRUE(log.contains("does not decipher"));
  EXPECT_TRUE(log.contains("method code 7"));
}

TEST_F(StoredCallQueueTest, KeptRowGoesBeforeANewOne) {
  ApiCallQueueStore::storeApiCall(ApiRequest::PUT, std::string(servertest::kBase) + "/user/diamonds", R"({"a":1})");
  // Starting a stored call sends the oldest row first, here the leftover, and the new call waits
  // behind it.
  api->doPutCall("/user/diamonds", diamonds(2), true);
  ASSERT_EQ(http.sentCount(), 1u);
  EXPECT_EQ(last().body, R"({"a":1})");
  http.respondOkToFirst(success());
  stepFrame();
  EXPECT_EQ(last().body, R"({"a":2})");
}

TEST_F(StoredCallQueueTest, ResumeSendsWhatWaitsWhenIdle) {
  // With an empty table this must not mark the chain as running, or a later call would wait for a
  // reply that cannot come.
  api->resumeStoredApiCalls();
  EXPECT_EQ(http.sentCount(), 0u);
  EXPECT_FALSE(api->isStoredApiCallRunning());
  ApiCallQueueStore::storeApiCall(ApiRequest::POST, std::string(servertest::kBase) + "/researched", "null");
  api->resumeStoredApiCalls();
  api->resumeStoredApiCalls();  // a running chain is not doubled
  EXPECT_EQ(http.sentCount(), 1u);
}

TEST_F(StoredCallQueueTest, StoredCallRepeatedAfterReloginKeepsItsRow) {
  api->doPutCall("/user/diamonds", diamonds(5), true, recorder());
  // A status of 500 leads to a new login rather than a pause, and the row stays while that runs.
  http.respondStatusToFirst(500);
  stepFrame();
  ASSERT_EQ(lastPath(), "/app/login");
  EXPECT_EQ(rowIds().size(), 1u);
  http.respondOkToFirst(success());
  // Two frames are stepped: the login reply has to be handled before the call is repeated.
  stepFrames(2);
  ASSERT_EQ(lastPath(), "/user/diamonds");
  http.respondOkToFirst(success());
  stepFrame();
  EXPECT_TRUE(rowIds().empty());
  // Sent twice but reported once; the failed first try is not passed to the caller.
  EXPECT_EQ(replies.size(), 1u);
}

// The server keeps sessions in memory: after it restarts, the session the
// client holds is unknown and every call gets 401.
TEST_F(StoredCallQueueTest, SessionLostOnTheServerMeansOneReloginThenTheSameRowAgain) {
  // Gives the client a session that the server will reject.
  api->setSessionID("before-restart");
  api->doPutCall("/user/diamonds", diamonds(5), true, recorder());
  api->doPutCall("/user/diamonds", diamonds(6), true);
  http.respondStatusToFirst(401);
  stepFrame();
  ASSERT_EQ(sentPaths(), (std::vector<std::string>{"/user/diamonds", "/app/login"}));
  EXPECT_EQ(last().body, R"({"a":7,"b":")" + User::getLoginName() + R"(","c":")" + User::getLoginPassword() + R"("})");
  // The rejected row and the one waiting behind it both survive the login.
  EXPECT_EQ(rowIds(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(replies.empty());

  api->doCall("/app/openfrombackground", nullptr);  // held while the login runs
  stepFrames(3);
  EXPECT_EQ(http.sentCount(), 2u);

  http.respondOkToFirst(success(), {{"tarnwick_session", "after-restart"}});
  stepFrames(2);
  // The call, the login, then the repeat and the held call. The second row is still waiting.
  ASSERT_EQ(http.sentCount(), 4u);
  const engine::FakeHttpClient::Sent* repeat = nullptr;
  // The order of the repeat and the held call is not fixed, so the repeat is found by its path.
  for (std::size_t i = 2; i < 4; ++i) {
    EXPECT_EQ(header(http.request(i), "tarnwick_session"), "after-restart");
    if (pathOf(http.request(i).url) == "/user/diamonds") repeat = &http.sent()[i];
  }
  ASSERT_NE(repeat, nullptr);
  EXPECT_EQ(repeat->request.body, R"({"a":5})");

  // Answered by its id, since either of the two pending requests may be the first. The pointer is
  // used before the next frame can add requests.
  http.respondOk(repeat->id, success());
  http.respondOkToFirst(R"({"s":true,"d":{"a":0}})");
  stepFrame();
  EXPECT_EQ(replies, (std::vector<Reply>{{false, success(), 1}}));
  EXPECT_EQ(rowIds(), (std::vector<std::int32_t>{2}));
  ASSERT_EQ(http.sentCount(), 5u);
  EXPECT_EQ(last().body, R"({"a":6})");
  EXPECT_EQ(header(last(), "tarnwick_session"), "after-restart");
  http.respondOkToFirst(success());
  stepFrame();
  EXPECT_TRUE(rowIds().empty());
  const auto paths = sentPaths();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/app/login"), 1) << "one re-login for the whole restart";
}

TEST_F(StoredCallQueueTest, EverySendOfARowCarriesItsOwnCallId) {
  api->doPutCall("/user/diamonds", diamonds(1), true);
  api->doPutCall("/user/diamonds", diamonds(2), true);
  api->doPutCall("/user/diamonds", diamonds(3), false);  // unstored: no id
  // The first row and the unstored call are out; the second row waits for the first.
  ASSERT_EQ(http.sentCount(), 2u);
  const std::string unstored = header(http.request(1), "tarnwick_call_id");
  const std::string first = header(http.request(0), "tarnwick_call_id");
  EXPECT_EQ(unstored, "<none>");
  // The id is 32 lowercase hexadecimal digits.
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);

  // No answer: the same row goes again with the same id, so the server can
  // tell it handled it already.
  http.failNetworkFirst();
  stepFrame();
  stepSeconds(ApiRequest::retryPause(1) + 0.1);
  ASSERT_EQ(http.sentCount(), 3u);
  EXPECT_EQ(header(http.request(2), "tarnwick_call_id"), first);
  // The unstored call is now the oldest one pending, because the row's repeat was sent after it.
  http.respondOkToFirst(success());  // the unstored call
  http.respondOkToFirst(success());
  stepFrame();
  ASSERT_EQ(http.sentCount(), 4u);
  const std::string second = header(http.request(3), "tarnwick_call_id");
  EXPECT_EQ(second.size(), 32u);
  EXPECT_NE(second, first);
}

TEST_F(StoredCallQueueTest, RowKeepsItsCallIdAcrossARestart) {
  api->doPutCall("/user/diamonds", diamonds(1), true);
  const std::string sent = header(last(), "tarnwick_call_id");
  // The process ends with the call in flight; the next start replays it.
  api->gameObject().destroy();
  stepFrame();
  // A new client object on the same database stands for the next start, so the id can only come
  // from the table.
  makeApi();
  api->triggerStoredApiCalls();
  EXPECT_EQ(header(last(), "tarnwick_call_id"), sent);
}

TEST_F(StoredCallQueueTest, TableFromBeforeCallIdsGetsTheColumnAndItsRowsAnId) {
  auto* db = Database::Instance().getSqLiteConnection();
  ASSERT_NE(db, nullptr);
  // Enciphered like a stored row, so that the missing column is the one difference from a current
  // table.
  const std::string url = Encryption::Encrypt(std::string(servertest::kBase) + "/user/diamonds");
  ASSERT_TRUE(db->run("DROP TABLE ApiCallQueueModel"));
  ASSERT_TRUE(db->run("CREATE TABLE ApiCallQueueModel (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,"
                      " httpMethod INTEGER, url TEXT, data TEXT)"));
  ASSERT_TRUE(db->run("INSERT INTO ApiCallQueueModel (httpMethod, url, data) VALUES (1, ?, ?)",
                      {SqlValue(url), SqlValue(Encryption::Encrypt(R"({"a":5})"))}));
  api->triggerStoredApiCalls();
  // The old row is sent in the same replay that adds the column; it is not lost or put off to a
  // later start.
  ASSERT_EQ(http.sentCount(), 1u);
  EXPECT_EQ(last().body, R"({"a":5})");
  const std::string id = header(last(), "tarnwick_call_id");
  EXPECT_EQ(id.size(), 32u);
  auto row = ApiCallQueueStore::getNextApiCall();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->callID, id) << "the id is kept for the row's next send";
  // New rows go into the widened table.
  EXPECT_GE(ApiCallQueueStore::storeApiCall(ApiRequest::PUT, std::string(servertest::kBase) + "/user/name", "{}"), 2);
}

class StoredCallWithoutDatabaseTest : public servertest::ServerTest {
 protected:
  // Runs after the base constructor, so the user and the client are set up first and the database
  // is then taken away.
  StoredCallWithoutDatabaseTest() { DataContext::useNoDatabase(); }
};

TEST_F(StoredCallWithoutDatabaseTest, StillSentWhenIdleButNotRemembered) {
  api->doPutCall("/user/diamonds", diamonds(1), true, recorder());
  ASSERT_EQ(http.sentCount(), 1u);
  EXPECT_EQ(header(last(), "tarnwick_call_id").size(), 32u) << "a repeat of it is still applied once";
  http.respondOkToFirst(success());
  stepFrame();
  // The recorder stays silent here even after a successful reply, unlike a stored call that has a
  // row.
  EXPECT_TRUE(replies.empty());
  EXPECT_FALSE(api->isStoredApiCallRunning());
}
