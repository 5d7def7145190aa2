// The server under bad input and bad peers: large bodies are refused before
// they are read, idle connections do not hold up real requests, replies go
// out without waiting on the peer's delayed acknowledgement, a slow
// password hash does not hold up other players, and a hostile client can
// neither put two spaceships on one dock, nor raise a unit it never bought,
// nor make the server walk an endless list, nor slip other content under a
// call id that was used before.
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "engine/core/Log.h"

namespace gameserver::testing {
namespace {

// A plain TCP connection to the server's port, closed on destruction.
class RawConnection {
 public:
  explicit RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  int fd() const { return fd_; }
  // Still open from the server's side: nothing to read yet, no end of stream.
  bool stillOpen() const {
    char byte;
    ssize_t n = ::recv(fd_, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }

 private:
  int fd_ = -1;
};

// Sends raw request text over TLS and returns the reply's status line (empty
// when none came within the socket's receive time-out).
std::string rawTlsRequest(int port, const std::string& request, int receiveTimeoutSeconds) {
  RawConnection c(port);
  if (c.fd() < 0) return {};
  timeval tv{receiveTimeoutSeconds, 0};
  ::setsockopt(c.fd(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, c.fd());
  std::string status;
  if (SSL_connect(ssl) == 1 && SSL_write(ssl, request.data(), static_cast<int>(request.size())) > 0) {
    char buffer[512];
    int n = SSL_read(ssl, buffer, sizeof buffer);
    if (n > 0) {
      std::string text(buffer, static_cast<std::size_t>(n));
      status = text.substr(0, text.find("\r\n"));
    }
  }
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  return status;
}

using AbuseTest = ServerFixture;

TEST_F(AbuseTest, BodyAboveTheLimitIsRefusedBeforeItIsRead) {
  struct Case {
    const char* name;
    const char* headers;
    const char* status;
  };
  const Case cases[] = {
      {"200 MB announced", "Content-Length: 209715200\r\n", "HTTP/1.1 413 Payload Too Large"},
      {"just above 1 MiB", "Content-Length: 1048577\r\n", "HTTP/1.1 413 Payload Too Large"},
      {"unreadable length", "Content-Length: 12x\r\n", "HTTP/1.1 413 Payload Too Large"},
      {"no length, chunked", "Transfer-Encoding: chunked\r\n", "HTTP/1.1 411 Length Required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No body follows the headers: a server that read it first would wait
    // for it and answer nothing before the socket's time-out.
    const std::string request = std::string("PUT /v1/user/name HTTP/1.1\r\nHost: localhost\r\n") + c.headers + "\r\n";
    EXPECT_EQ(rawTlsRequest(server_->port(), request, 4), c.status);
  }
}

TEST_F(AbuseTest, BodyAtTheLimitIsRead) {
  // A megabyte of spaces around a valid record: read, then refused by the
  // signature check like any unsigned request.
  const std::string body = "{}" + std::string(1024 * 1024 - 2, ' ');
  const std::string request = "PUT /v1/user/name HTTP/1.1\r\nHost: localhost\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
  EXPECT_EQ(rawTlsRequest(server_->port(), request, 10), "HTTP/1.1 403 Forbidden");
}

TEST_F(AbuseTest, IdleConnectionsDoNotHoldUpARealRequest) {
  Account a = newAccount();
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 40; ++i) {
    idle.push_back(std::make_unique<RawConnection>(server_->port()));
    ASSERT_GE(idle.back()->fd(), 0);
  }
  EXPECT_EQ(call("PUT", "/user/diamonds", R"({"a":5})", a.session).body, R"({"s":true,"e":null})");
  // Served while every idle connection is still held: a server that had to
  // wait for idle ones to time out would have closed them first.
  for (const auto& c : idle) EXPECT_TRUE(c->stillOpen());
}

// The server's end of each connection to its port in this process.
std::vector<int> acceptedSockets(int port) {
  std::vector<int> found;
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return found;
  while (dirent* entry = ::readdir(fds)) {
    const int fd = std::atoi(entry->d_name);
    sockaddr_in local{}, peer{};
    socklen_t length = sizeof local;
    if (fd <= 2 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.sin_family != AF_INET || ntohs(local.sin_port) != port) {
      continue;
    }
    length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) found.push_back(fd);
  }
  ::closedir(fds);
  return found;
}

TEST_F(AbuseTest, ConnectionsSendWithoutDelay) {
  RawConnection c(server_->port());
  ASSERT_GE(c.fd(), 0);
  std::vector<int> accepted;
  for (int i = 0; i < 200 && accepted.empty(); ++i) {
    accepted = acceptedSockets(server_->port());
    if (accepted.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(accepted.empty());
  for (int fd : accepted) {
    int on = 0;
    socklen_t length = sizeof on;
    ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length), 0);
    EXPECT_NE(on, 0) << "replies would wait for the client's delayed acknowledgement";
  }
}

class SlowHashTest : public ServerFixture {
 protected:
  ServerOptions options() override {
    ServerOptions o = ServerFixture::options();
    o.passwordIterations = iterations;
    return o;
  }
  std::uint32_t iterations = 1000;
};

TEST_F(SlowHashTest, SignUpHashesOutsideTheLockOtherPlayersUse) {
  Account player = newAccount();
  iterations = 4000000;  // a hash of a second or more
  restartServer();
  relogin(player);

  std::atomic<bool> signUpDone{false};
  std::thread signUp([&] {
    call("POST", "/app/signup", R"({"a":"slowloginabcdefghijk","b":"slowpassword1234567","c":"","d":"","e":""})");
    signUpDone = true;
  });
  // Give the sign-up time to reach its hash.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Reply r = call("PUT", "/user/diamonds", R"({"a":7})", player.session);
  const bool answeredDuringTheHash = !signUpDone;
  signUp.join();
  EXPECT_EQ(r.body, R"({"s":true,"e":null})");
  EXPECT_TRUE(answeredDuringTheHash) << "another player's call waited for the sign-up's password hash";
}


class HostileClientTest : public ServerFixture {
 protected:
  static std::string fill(std::string text, const std::map<std::string, std::uint32_t>& values) {
    for (const auto& [name, value] : values) {
      for (std::size_t at; (at = text.find(name)) != std::string::npos;) {
        text.replace(at, name.size(), std::to_string(value));
      }
    }
    return text;
  }

  std::uint32_t buy(const Account& a, int type) {
    Reply r = call("POST", "/spaceships/purchased", "{\"a\":" + std::to_string(type) + "}", a.session);
    nlohmann::json j = r.json();
    EXPECT_EQ(j["s"], true) << r.body;
    return j["d"]["a"]["a"].get<std::uint32_t>();
  }

  // A stored call as the game's queue sends it: with its call id.
  Reply callWithId(const std::string& method, const std::string& path, const std::string& body,
                   const Account& a, const std::string& callId) const {
    const std::string time = std::to_string(now_.load());
    httplib::Headers headers{{"tarnwick_call_time", time},
                             {"tarnwick_api_key", RequestSignature::apiKey(time, buildconfig::API_KEY_SALT)},
                             {"tarnwick_session", a.session},
                             {"tarnwick_call_id", callId}};
    return send(method, "/v1" + path, headers, body);
  }
};

TEST_F(HostileClientTest, NoCallLeavesTwoSpaceshipsOnOneDock) {
  Account a = newAccount();
  const std::map<std::string, std::uint32_t> ids{{"S1", buy(a, 4)}, {"S2", buy(a, 9)}, {"UID", a.id}};
  ASSERT_EQ(call("PUT", "/spaceship", fill(R"({"a":S1,"b":UID,"c":4,"d":0,"e":1,"f":47,"g":1})", ids), a.session).body,
            R"({"s":true,"e":null})");
  const nlohmann::json before = snapshot(a)["h"];
  struct Case {
    const char* what;
    const char* method;
    const char* path;
    const char* body;
  } cases[] = {
      {"update onto the occupied dock", "PUT", "/spaceship", R"({"a":S2,"b":UID,"c":9,"d":0,"e":1,"f":1,"g":1})"},
      {"change of one ship onto the occupied dock", "POST", "/spaceships/change",
       R"({"s":[{"a":S2,"b":UID,"c":9,"d":0,"e":1,"f":1,"g":1}]})"},
      {"change of both ships onto one free dock", "POST", "/spaceships/change",
       R"({"s":[{"a":S1,"b":UID,"c":4,"d":3,"e":1,"f":1,"g":1},{"a":S2,"b":UID,"c":9,"d":3,"e":1,"f":1,"g":1}]})"},
      {"change naming one ship twice", "POST", "/spaceships/change",
       R"({"s":[{"a":S2,"b":UID,"c":9,"d":1,"e":1,"f":1,"g":1},{"a":S2,"b":UID,"c":9,"d":2,"e":1,"f":1,"g":1}]})"},
  };
  for (const Case& c : cases) {
    Reply r = call(c.method, c.path, fill(c.body, ids), a.session);
    EXPECT_EQ(r.status, 200) << c.what;
    EXPECT_EQ(r.json()["s"], false) << c.what << ": " << r.body;
    EXPECT_EQ(snapshot(a)["h"], before) << c.what << " changed the fleet";
  }

  // A swap is checked as a whole: its first entry alone would share dock 0.
  EXPECT_EQ(call("POST", "/spaceships/change",
                 fill(R"({"s":[{"a":S2,"b":UID,"c":9,"d":0,"e":1,"f":1,"g":1},{"a":S1,"b":UID,"c":4,"d":-1,"e":1,"f":47,"g":1}]})", ids),
                 a.session).body,
            R"({"s":true,"e":null})");
  nlohmann::json h = snapshot(a)["h"];
  EXPECT_EQ(h[0]["d"], -1);
  EXPECT_EQ(h[1]["d"], 0);
  // A ship updated on the dock it holds itself is no conflict.
  EXPECT_EQ(call("PUT", "/spaceship", fill(R"({"a":S2,"b":UID,"c":9,"d":0,"e":1,"f":1,"g":2})", ids), a.session).body,
            R"({"s":true,"e":null})");
}

TEST_F(HostileClientTest, UnitsNotBoughtAreNeitherLevelledNorPlayed) {
  Account a = newAccount();
  struct Case {
    const char* what;
    const char* path;
    const char* body;
  } cases[] = {
      {"mine 2 levelled", "/user/unitlevel", R"({"u":0,"e":2,"c":50})"},
      {"mine 2 played", "/user/unitplayed", R"({"u":0,"e":2,"p":1})"},
      {"mine 2 played without a win", "/user/unitplayed", R"({"u":0,"e":2,"p":0})"},
      {"generator 1 levelled", "/user/unitlevel", R"({"u":2,"e":1,"c":3})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call("PUT", c.path, c.body, a.session).body, R"({"s":false,"e":"the unit is not bought"})") << c.what;
  }
  nlohmann::json d = snapshot(a);
  EXPECT_EQ(d["d"]["e"], 1) << "mine 2 keeps level 1";
  EXPECT_EQ(d["c"]["f"], -1) << "mine 2 stays unbought";
  EXPECT_EQ(d["d"]["s"], 1) << "generator 1 keeps level 1";

  // Once bought, the same calls apply.
  ASSERT_EQ(call("PUT", "/user/unitunlocked", R"({"u":0,"e":2})", a.session).body, R"({"s":true,"e":null})");
  EXPECT_EQ(call("PUT", "/user/unitlevel", R"({"u":0,"e":2,"c":50})", a.session).body, R"({"s":true,"e":null})");
  EXPECT_EQ(call("PUT", "/user/unitplayed", R"({"u":0,"e":2,"p":1})", a.session).body, R"({"s":true,"e":null})");
  d = snapshot(a);
  EXPECT_EQ(d["d"]["e"], 51);
  EXPECT_EQ(d["c"]["f"], 1);
}

TEST_F(HostileClientTest, ListsLongerThanTheFleetAreRefusedAndChangeNothing) {
  Account a = newAccount();
  const std::uint32_t s1 = buy(a, 4), s2 = buy(a, 9);
  const std::string uid = std::to_string(a.id);
  // Every entry names one of the player's own ships, and the last one docks
  // the first ship: a server that applied the list entry by entry would end
  // with it on dock 0.
  std::string huge = R"({"s":[)";
  for (int i = 0; i < 50000; ++i) {
    if (i > 0) huge += ',';
    huge += "{\"a\":" + std::to_string(i % 2 ? s1 : s2) + ",\"b\":" + uid + ",\"d\":" + (i % 2 ? "0" : "-1") + "}";
  }
  huge += "]}";
  ASSERT_LT(huge.size(), 1024u * 1024u) << "the list must fit under the body limit to reach the handler";

  std::string threeOfTwo = "{\"s\":[";
  for (std::uint32_t id : {s1, s2, s1}) {
    threeOfTwo += (threeOfTwo.back() == '[' ? "" : ",") + std::string("{\"a\":") + std::to_string(id) +
                  ",\"b\":" + uid + ",\"d\":" + (id == s1 ? "1" : "-1") + "}";
  }
  threeOfTwo += "]}";

  // 61 parts: one more than the six part types of ten spaceship types.
  std::string parts = R"({"p":[)";
  for (int i = 0; i < 61; ++i) {
    if (i > 0) parts += ',';
    parts += "{\"a\":" + uid + ",\"b\":" + std::to_string(i % 6) + ",\"c\":" + std::to_string(i / 6 % 10) +
             R"(,"d":-1,"e":0,"f":1,"g":"5","h":"1.1"})";
  }
  parts += "]}";

  struct Case {
    const char* what;
    const char* path;
    const std::string& body;
  } cases[] = {
      {"50,000 fleet entries", "/spaceships/change", huge},
      {"three entries for two ships", "/spaceships/change", threeOfTwo},
      {"61 parts", "/parts/change", parts},
  };
  const nlohmann::json before = snapshot(a);
  for (const Case& c : cases) {
    Reply r = call("POST", c.path, c.body, a.session);
    EXPECT_EQ(r.status, 200) << c.what;
    EXPECT_EQ(r.json()["s"], false) << c.what << ": " << r.body;
    nlohmann::json after = snapshot(a);
    EXPECT_EQ(after["h"], before["h"]) << c.what;
    EXPECT_EQ(after["j"], before["j"]) << c.what;
  }
}

TEST_F(HostileClientTest, ACallIdSentAgainWithOtherContentIsRefusedAndNotApplied) {
  Account a = newAccount();
  const std::string id = "0123456789abcdef0123456789abcdef";
  ASSERT_EQ(callWithId("PUT", "/user/unitlevel", R"({"u":0,"e":1,"c":3})", a, id).body, R"({"s":true,"e":null})");
  struct Case {
    const char* what;
    const char* method;
    const char* path;
    const char* body;
  } cases[] = {
      {"another body", "PUT", "/user/unitlevel", R"({"u":0,"e":1,"c":5})"},
      {"another path", "PUT", "/user/diamonds", R"({"a":500})"},
      {"another method and path", "POST", "/researched", R"({"n":1})"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    Reply r = callWithId(c.method, c.path, c.body, a, id);
    EXPECT_EQ(r.status, 200) << c.what;
    EXPECT_EQ(r.body, R"({"s":false,"e":"the call id was used for another call"})") << c.what;
    EXPECT_TRUE(log.contains("call id was used before")) << c.what << ": " << log.text();
  }
  nlohmann::json d = snapshot(a);
  EXPECT_EQ(d["d"]["d"], 4) << "mine 1 got the first call's three levels only";
  EXPECT_EQ(d["b"]["e"], snapshot(newAccount())["b"]["e"]) << "the diamonds were not set";
  EXPECT_EQ(server_->testControl().repeats("/user/unitlevel"), 0u);

  // The true repeat still gets the first answer and changes nothing.
  EXPECT_EQ(callWithId("PUT", "/user/unitlevel", R"({"u":0,"e":1,"c":3})", a, id).body, R"({"s":true,"e":null})");
  EXPECT_EQ(snapshot(a)["d"]["d"], 4);
  EXPECT_EQ(server_->testControl().repeats("/user/unitlevel"), 1u);
}

}  // namespace
}  // namespace gameserver::testing
