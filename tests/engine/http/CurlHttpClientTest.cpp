// The libcurl client against a real TLS server on loopback, with a
// certificate made for the test: answers, HTTP errors, refused connections,
// time-outs and an untrusted certificate.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "TestCertificates.h"
#include "engine/platform/CurlHttpClient.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// stop() only ends a server whose listen loop has begun; wait for it first.
void waitUntilRunning(const httplib::Server& server) {
  // Gives up after 2500 waits of 2 ms, about 5 s, so a server that fails to start can't hang the
  // run.
  for (int i = 0; i < 2500 && !server.is_running(); ++i) std::this_thread::sleep_for(2ms);
}

// An HTTPS server on its own thread, alive as long as the object. Routes are registered before
// listening starts, so the thread never sees a half-built table.
class LoopbackTlsServer {
 public:
  explicit LoopbackTlsServer(const testsupport::TestCertificates& certs)
      : server_(certs.certFile().c_str(), certs.keyFile().c_str()) {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Session", "abc");
      res.set_content("hello", "text/plain");
    });
    // Joins method, content type, x-one header and body with bars. A header that was not sent
    // leaves an empty field, as in "GET||1|".
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                          req.get_header_value("x-one") + "|" + req.body,
                      "text/plain");
    };
    server_.Get("/echo", echo);
    server_.Put("/echo", echo);
    server_.Post("/echo", echo);
    server_.Delete("/echo", echo);
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("boom", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the answer back for up to 500 * 10 ms = 5 s, longer than the time-out under test,
      // but wakes early once the server is being torn down.
      for (int i = 0; i < 500 && !stopping_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    // Binding happens here and not in the thread, so the port is known before url() can be called.
    // A failed bind gives a port that valid() rejects.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    waitUntilRunning(server_);
  }
  ~LoopbackTlsServer() {
    // The flag goes first so that a waiting /slow handler returns; otherwise the join below could
    // last until its 5 s are over.
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  bool valid() const { return server_.is_valid() && port_ > 0; }
  std::string url(const std::string& path) const {
    return "https://localhost:" + std::to_string(port_) + path;
  }

 private:
  httplib::SSLServer server_;
  int port_ = -1;
  // Atomic because handlers read it on server threads while the destructor writes it.
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// Steps the client as a frame loop would until the answer arrives.
std::optional<HttpResponse> sendAndWait(HttpClient& client, HttpRequest request,
                                        std::chrono::seconds limit = 10s) {
  std::optional<HttpResponse> answer;
  client.send(std::move(request), [&](const HttpResponse& r) { answer = r; });
  // Bounds the wait, so a client that never answers gives an empty optional and a failed assertion
  // instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    // The callback runs inside step, on this thread, so the local answer needs no lock.
    client.step();
    std::this_thread::sleep_for(2ms);
  }
  return answer;
}

// The method is left at its default, which the echo route reports as GET.
HttpRequest get(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

// A loopback port that nothing listens on: bound once to learn a free
// number, then closed again.
int freeClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system to pick a free port; getsockname then reads back which one it was.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  // Closing the socket frees the port again, so connecting to it is refused. If a call above
  // failed, the result stays 0.
  if (fd >= 0) ::close(fd);
  return port;
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so tests can rely on working
  // certificates and a bound server.
  void SetUp() override {
    ASSERT_TRUE(certs_.ok());
    ASSERT_TRUE(server_.valid());
  }
  // Options that accept the test server, by naming the CA that signed its certificate.
  HttpOptions trusting() const {
    HttpOptions o;
    o.caFile = certs_.caFile();
    return o;
  }
  // Must stay above server_: members are built in order and the server loads these files in its
  // constructor. Destruction runs in reverse, so the server stops before the files are deleted.
  testsupport::TestCertificates certs_{"Loopback CA"};
  LoopbackTlsServer server_{certs_};
};

}  // namespace

TEST_F(CurlHttpClientTest, SuccessCarriesBodyStatusAndHeaders) {
  CurlHttpClient client(trusting());
  auto r = sendAndWait(client, get(server_.url("/hello")));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->networkError) << r->error;
  EXPECT_FALSE(r->httpError);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "hello");
  // The server sent "X-Session"; both spellings find it because header lookup ignores case.
  EXPECT_EQ(r->header("x-session"), "abc");
  EXPECT_EQ(r->header("X-SESSION"), "abc");
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(CurlHttpClientTest, MethodsBodiesAndHeadersReachTheServer) {
  CurlHttpClient client(trusting());
  struct Case {
    HttpMethod method;
    std::string body;
    std::string expected;
  };
  // A request with a body is expected to arrive with the JSON content type without the test
  // setting it; one without a body sends no content type. The body "null" is four literal
  // characters.
  const Case cases[] = {
      {HttpMethod::Get, "", "GET||1|"},
      {HttpMethod::Put, "null", "PUT|application/json|1|null"},
      {HttpMethod::Post, R"({"a":1})", R"(POST|application/json|1|{"a":1})"},
      {HttpMethod::Delete, "", "DELETE||1|"},
  };
  for (const auto& c : cases) {
    HttpRequest req = get(server_.url("/echo"));
    req.method = c.method;
    req.body = c.body;
    req.headers = {{"x-one", "1"}};
    // One client serves all four cases, so nothing from the POST, such as its body or content
    // type, may linger in the DELETE that follows.
    auto r = sendAndWait(client, req);
    ASSERT_TRUE(r) << toString(c.method);
    EXPECT_EQ(r->body, c.expected) << r->error;
  }
}

TEST_F(CurlHttpClientTest, HttpErrorStatusIsAnAnswerNotANetworkFailure) {
  CurlHttpClient client(trusting());
  auto r = sendAndWait(client, get(server_.url("/fail")));
  ASSERT_TRUE(r);
  // An error status still counts as a completed exchange: only httpError is set, and the body is
  // kept.
  EXPECT_FALSE(r->networkError);
  EXPECT_TRUE(r->httpError);
  EXPECT_EQ(r->status, 500);
  EXPECT_EQ(r->body, "boom");
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsANetworkFailure) {
  CurlHttpClient client(trusting());
  auto r = sendAndWait(client, get("https://127.0.0.1:" + std::to_string(freeClosedPort()) + "/hello"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->networkError);
  EXPECT_FALSE(r->error.empty());
}

TEST_F(CurlHttpClientTest, TotalTimeOutIsANetworkFailure) {
  HttpOptions o = trusting();
  o.totalTimeoutSeconds = 1;
  CurlHttpClient client(o);
  const auto start = std::chrono::steady_clock::now();
  auto r = sendAndWait(client, get(server_.url("/slow")));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->networkError);
  EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
  // The route holds its answer for up to 5 s, so finishing within 4 s shows that the client gave
  // up by itself.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
}

TEST_F(CurlHttpClientTest, UntrustedCertificateIsRefused) {
  testsupport::TestCertificates stranger("Other CA");
  ASSERT_TRUE(stranger.ok());
  // The server's certificate was signed by the fixture's CA, which neither this file nor the
  // default options name.
  const HttpOptions withOtherCa{stranger.caFile(), 10, 30};
  const HttpOptions systemStoreOnly{};
  for (const HttpOptions& options : {withOtherCa, systemStoreOnly}) {
    CurlHttpClient client(options);
    auto r = sendAndWait(client, get(server_.url("/hello")));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->networkError);
    // Verification fails during the TLS handshake, before a request is sent, so no body can have
    // arrived.
    EXPECT_NE(r->body, "hello");
  }
}

TEST_F(CurlHttpClientTest, PlainHttpIsNotSpoken) {
  httplib::Server plain;
  plain.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
  // This server works and would answer, so a failure can only come from the client turning down
  // the http scheme.
  const int port = plain.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { plain.listen_after_bind(); });
  waitUntilRunning(plain);
  CurlHttpClient client(trusting());
  auto r = sendAndWait(client, get("http://127.0.0.1:" + std::to_string(port) + "/hello"));
  // Stop and join come before the assertions: ASSERT_TRUE returns on failure, and destroying a
  // thread that was not joined ends the whole process.
  plain.stop();
  serving.join();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->networkError);
  EXPECT_NE(r->body, "hello");
}

TEST_F(CurlHttpClientTest, CompletionsArriveOnlyInStepAndCancelledOnesNever) {
  CurlHttpClient client(trusting());
  int first = 0, second = 0;
  client.send(get(server_.url("/hello")), [&](const HttpResponse&) { ++first; });
  auto cancelled = client.send(get(server_.url("/hello")), [&](const HttpResponse&) { ++second; });
  // An unusable URL fails too, but only in a later step.
  int broken = 0;
  // Adds 1 for a network failure and 100 for anything else, so the final value of 1 proves both a
  // single call and the right kind.
  client.send(get("not a url"), [&](const HttpResponse& r) { broken += r.networkError ? 1 : 100; });
  EXPECT_EQ(first + second + broken, 0);
  EXPECT_EQ(client.pending(), 3u);
  // The request is still counted as pending here, so this cancels a transfer that has not been
  // completed.
  client.cancel(cancelled);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Waits on pending and not on the counters, since the cancelled request never raises one.
  while (client.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    client.step();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(broken, 1);
}

TEST_F(CurlHttpClientTest, CallbackMaySendTheNextRequest) {
  CurlHttpClient client(trusting());
  std::vector<std::string> bodies;
  client.send(get(server_.url("/hello")), [&](const HttpResponse& r) {
    bodies.push_back(r.body);
    // Sent while step is still delivering the first answer, so the client must cope with new
    // transfers being added at that point.
    client.send(get(server_.url("/echo")), [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
  });
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (bodies.size() < 2 && std::chrono::steady_clock::now() < deadline) {
    client.step();
    std::this_thread::sleep_for(2ms);
  }
  // The second request carries no headers and no body, which leaves three empty fields after the
  // method.
  EXPECT_EQ(bodies, (std::vector<std::string>{"hello", "GET|||"}));
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsOpenTransfersSilently) {
  int calls = 0;
  {
    CurlHttpClient client(trusting());
    client.send(get(server_.url("/slow")), [&](const HttpResponse&) { ++calls; });
    // One step gets the transfer going; the client is then destroyed while /slow is still holding
    // its answer back.
    client.step();
  }
  EXPECT_EQ(calls, 0);
}
