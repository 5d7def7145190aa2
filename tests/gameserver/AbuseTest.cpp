// The server under bad input and bad peers: large bodies are refused before
// they are read, idle connections do not hold up real requests, replies go
// out without waiting on the peer's delayed acknowledgement, and a slow
// password hash does not hold up other players.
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
#include <thread>
#include <vector>

#include "ServerFixture.h"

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

}  // namespace
}  // namespace gameserver::testing
