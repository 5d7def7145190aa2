/*
 * Checks the HTTP client that answers from memory instead of a network. Sending records a request
 * and returns its id, the test or a responder queues an answer, and step runs the callbacks. The
 * tests probe that split: answers given twice, cancelled late, or made inside a callback. The last
 * one covers the globally installed client pointer.
 */
#include <gtest/gtest.h>

#include "engine/platform/FakeHttpClient.h"

using namespace engine;

namespace {
HttpRequest at(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}
}  // namespace

TEST(FakeHttpClient, RecordsRequestsAndDeliversAnswersOnlyInStep) {
  FakeHttpClient http;
  std::vector<std::string> got;
  HttpRequest put = at("https://h/a");
  put.method = HttpMethod::Put;
  put.body = "null";
  put.headers = {{"one", "1"}, {"two", "2"}};
  auto a = http.send(put, [&](const HttpResponse& r) { got.push_back("a:" + r.body); });
  auto b = http.send(at("https://h/b"), [&](const HttpResponse& r) { got.push_back(r.httpError ? "b:500" : "b"); });
  ASSERT_EQ(http.sentCount(), 2u);
  EXPECT_EQ(http.request(0).body, "null");
  EXPECT_EQ(http.request(0).headers, put.headers);
  EXPECT_EQ(http.pending(), 2u);

  EXPECT_TRUE(http.respondStatus(b, 500));
  EXPECT_TRUE(http.respondOk(a, "x"));
  // The request already has a queued answer, so a second one is rejected and "x" stands.
  EXPECT_FALSE(http.respondOk(a, "twice"));
  EXPECT_TRUE(got.empty());
  http.step();
  // Delivered in the order the test answered.
  EXPECT_EQ(got, (std::vector<std::string>{"b:500", "a:x"}));
  EXPECT_EQ(http.pending(), 0u);
  // Once delivered, an id can't be answered any more.
  EXPECT_FALSE(http.respondOk(a, "late"));
}

TEST(FakeHttpClient, CancelSilencesEvenAQueuedAnswer) {
  FakeHttpClient http;
  int calls = 0;
  auto a = http.send(at("https://h/a"), [&](const HttpResponse&) { ++calls; });
  auto b = http.send(at("https://h/b"), [&](const HttpResponse&) { ++calls; });
  http.respondOk(a, "");
  http.respondOk(b, "");
  // The answer to a is already queued; cancelling must still keep its callback from running.
  http.cancel(a);
  http.step();
  EXPECT_EQ(calls, 1);
}

TEST(FakeHttpClient, CallbackCancellingAnotherAndAnsweringInsideStep) {
  FakeHttpClient http;
  std::vector<std::string> got;
  HttpClient::RequestId b = 0, c = 0;
  auto a = http.send(at("https://h/a"), [&](const HttpResponse&) {
    got.push_back("a");
    // b is captured by reference because its id is assigned only after this lambda is made. Its
    // answer is queued for this very step and must be dropped.
    http.cancel(b);
    c = http.send(at("https://h/c"), [&](const HttpResponse&) { got.push_back("c"); });
    http.respondOk(c, "");
  });
  b = http.send(at("https://h/b"), [&](const HttpResponse&) { got.push_back("b"); });
  http.respondOk(a, "");
  http.respondOk(b, "");
  http.step();
  EXPECT_EQ(got, (std::vector<std::string>{"a"}));  // c's answer waits for the next step
  http.step();
  EXPECT_EQ(got, (std::vector<std::string>{"a", "c"}));
}

TEST(FakeHttpClient, ResponderAndFirstOpenShortcuts) {
  FakeHttpClient http;
  http.setResponder([](const HttpRequest& r) -> std::optional<HttpResponse> {
    if (r.url.ends_with("/auto")) return FakeHttpClient::ok("auto", {{"X-Session", "s"}});
    // Without a value the request stays open for the test to answer.
    return std::nullopt;
  });
  std::vector<std::string> got;
  http.send(at("https://h/manual"), [&](const HttpResponse& r) { got.push_back(r.networkError ? "down" : r.body); });
  http.send(at("https://h/auto"), [&](const HttpResponse& r) { got.push_back(r.body + r.header("x-session")); });
  ASSERT_NE(http.firstOpen(), nullptr);
  // Only the manual request is open, as the responder answered the other one during send.
  EXPECT_EQ(http.firstOpen()->request.url, "https://h/manual");
  EXPECT_TRUE(http.failNetworkFirst());
  EXPECT_EQ(http.firstOpen(), nullptr);
  http.step();
  // "auto" was queued when it was sent, before the manual request was failed, so it is delivered
  // first, with the session value "s" appended.
  EXPECT_EQ(got, (std::vector<std::string>{"autos", "down"}));
}

TEST(HttpClient, InstalledClientIsCurrent) {
  FakeHttpClient http;
  HttpClient::install(&http);
  EXPECT_EQ(HttpClient::current(), &http);
  // The installed pointer is not owned, so it is cleared before the local client goes out of
  // scope.
  HttpClient::install(nullptr);
  EXPECT_EQ(HttpClient::current(), nullptr);
}
