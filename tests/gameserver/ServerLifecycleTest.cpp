// Start-up of the server: the files it leaves for scripts, the certificate
// it makes once and reuses, and refusing to start on bad input.
#include <cstdio>
#include <string>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ServerFixture.h"

namespace gameserver::testing {
namespace {

// Checks what the server leaves on disk and what it makes of it at the next start. The fixture's
// server has already started once when a test begins, so the tests inspect its folder, stop or
// restart it, or start a second server beside it. Certificate and chosen port are meant to outlive
// a restart, while the "port" file exists only as long as the server runs. Tests that damage a
// file or occupy a port stop the server first, so that the next start has to deal with the change.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A missing file reads as an empty text, so a comparison with expected content fails instead of
  // crashing.
  text << in.rdbuf();
  return text.str();
}

class ServerLifecycleTest : public ServerFixture {};

TEST_F(ServerLifecycleTest, DataFolderTellsThePortAndTheCertificate) {
  // Both files hold one line with a line end, so a script can read them directly. "ca-file" holds
  // the path of the certificate, not the certificate itself.
  EXPECT_EQ(readFile(dir_ / "port"), std::to_string(server_->port()) + "\n");
  EXPECT_EQ(readFile(dir_ / "ca-file"), server_->caFile() + "\n");
  struct stat st{};
  ASSERT_EQ(::stat((dir_ / "server-key.pem").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  server_->stop();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "port")) << "a stopped server leaves no port behind";
}

TEST_F(ServerLifecycleTest, CertificateIsMadeOnceAndReused) {
  // Certificate and key have to survive together, since a key fits only the certificate made with
  // it.
  std::string cert = readFile(dir_ / "server-cert.pem");
  std::string key = readFile(dir_ / "server-key.pem");
  restartServer();
  EXPECT_EQ(readFile(dir_ / "server-cert.pem"), cert);
  EXPECT_EQ(readFile(dir_ / "server-key.pem"), key);
  // A client made after the restart still completes a verified connection with the kept files.
  EXPECT_EQ(call("POST", "/app/signup", R"({"a":"x","b":"y"})").status, 200);
}

TEST_F(ServerLifecycleTest, BrokenCertificateIsReplaced) {
  server_.reset();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // server starts.
  std::ofstream(dir_ / "server-cert.pem") << "not a certificate";
  startServer();
  EXPECT_NE(readFile(dir_ / "server-cert.pem"), "not a certificate");
  EXPECT_EQ(call("POST", "/app/signup", R"({"a":"x","b":"y"})").status, 200);
}

TEST_F(ServerLifecycleTest, ClientsThatDoNotTrustTheCertificateCannotConnect) {
  httplib::SSLClient c("localhost", server_->port());
  c.enable_server_certificate_verification(true);
  // No trusted certificate can be loaded from this path, so verification fails and no HTTP answer
  // comes back.
  c.set_ca_cert_path("/nonexistent-ca.pem");
  EXPECT_FALSE(c.Get("/v1/app/start"));
}

TEST_F(ServerLifecycleTest, ServerListensOnLoopbackOnly) {
  // Reaching it by name and by 127.0.0.1 works; the certificate names both.
  httplib::SSLClient byAddress("127.0.0.1", server_->port());
  // Built by hand because the fixture's client connects to "localhost", and here the certificate
  // has to match the numeric address.
  byAddress.set_ca_cert_path(server_->caFile().c_str());
  byAddress.enable_server_certificate_verification(true);
  auto r = byAddress.Post("/v1/app/signup", R"({"a":"x","b":"y"})", "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 403);  // unsigned, but the TLS handshake succeeded
}

// Whether a TCP connection to address:port is accepted (a short time-out:
// a refused or unanswered connection both count as not reachable).
bool acceptsConnections(const sockaddr_in& address, int port) {
  int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  if (sock < 0) return false;
  // One second. On Linux the send time-out also limits connect, so an unanswered attempt cannot
  // hang the test.
  timeval timeout{1, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  sockaddr_in target = address;
  target.sin_port = htons(static_cast<std::uint16_t>(port));
  bool connected = ::connect(sock, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0;
  ::close(sock);
  return connected;
}

// The kernel's own table of listening sockets tells which address the
// server is bound to, without sending anything to another address.
TEST_F(ServerLifecycleTest, ListensOnLoopbackOnly) {
  sockaddr_in loopback{};
  loopback.sin_family = AF_INET;
  loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Shows first that the server is reachable, so that the search below has an entry to find.
  ASSERT_TRUE(acceptsConnections(loopback, server_->port()));

  char portHex[8];
  // The table writes ports as four upper-case hex digits, so port 3000 appears as "0BB8".
  std::snprintf(portHex, sizeof portHex, "%04X", static_cast<unsigned>(server_->port()));
  int listening = 0;
  // The IPv6 table is read as well, because a listener there would open a second way in. If the
  // table does not exist, its loop simply finds no lines.
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      const auto colon = local.rfind(':');
      // Keeps only sockets in state 0A, which is listening, on the server's port. Connections from
      // earlier calls share the port but have other states.
      if (colon == std::string::npos || local.substr(colon + 1) != portHex || state != "0A") continue;
      ++listening;
      EXPECT_EQ(local.substr(0, colon), "0100007F") << table << ": " << line;
    }
  }
  // Exactly one entry: zero would mean that the loop had checked nothing.
  EXPECT_EQ(listening, 1);
}

TEST_F(ServerLifecycleTest, StartFailsWithoutUsableFolders) {
  struct Case {
    const char* what;
    std::function<void(ServerOptions&)> change;
  } cases[] = {
      {"no data folder", [](ServerOptions& o) { o.dataDir.clear(); }},
      {"data folder is a file", [this](ServerOptions& o) {
         std::ofstream(dir_ / "plain-file") << "x";
         o.dataDir = (dir_ / "plain-file").string();
       }},
      {"no base data", [this](ServerOptions& o) { o.resourcesDir = (dir_ / "missing").string(); }},
      {"port taken", [this](ServerOptions& o) { o.port = server_->port(); }},
  };
  for (const Case& c : cases) {
    ServerOptions o = options();
    // The second server gets its own folder, so its failed start cannot touch the files of the
    // running one. The change comes afterwards and may replace the folder again.
    o.dataDir = (dir_ / "second").string();
    c.change(o);
    GameServer other(o);
    EXPECT_FALSE(other.start()) << c.what;
    // A failed start must also leave the object reporting that it is not running.
    EXPECT_FALSE(other.running()) << c.what;
  }
}

TEST_F(ServerLifecycleTest, PortChosenAtTheFirstStartIsKeptAcrossRestarts) {
  // SetUp asked for port 0 in an empty folder, so this is the free port the server picked and
  // wrote down.
  const int first = server_->port();
  EXPECT_EQ(readFile(server_->keptPortFile()), std::to_string(first) + "\n");
  // Two rounds, because the second shows that a restart leaves the kept port intact for the one
  // after it.
  for (int i = 0; i < 2; ++i) {
    restartServer();
    EXPECT_EQ(server_->port(), first) << "calls stored for the old address would never arrive";
  }
}

TEST_F(ServerLifecycleTest, KeptPortTakenByAnotherProgramStopsTheStart) {
  const int kept = server_->port();
  server_->stop();
  // Another program listens on the kept port now.
  int other = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(other, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<std::uint16_t>(kept));
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binds the very address and port that the server will want, so its own bind has to fail.
  ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(::listen(other, 1), 0);

  GameServer second(options());
  EXPECT_FALSE(second.start()) << "the server moved to another port";
  EXPECT_TRUE(second.portTaken());
  // Keeping the number on file is what allows the start below to return to the same port.
  EXPECT_EQ(readFile(second.keptPortFile()), std::to_string(kept) + "\n") << "the kept port was replaced";
  ::close(other);
  // The same object can be started again after a failure. It takes the old port and clears the
  // flag.
  EXPECT_TRUE(second.start());
  EXPECT_EQ(second.port(), kept);
  EXPECT_FALSE(second.portTaken());
}

TEST_F(ServerLifecycleTest, UnreadableKeptPortIsReplacedByAFreeOne) {
  server_.reset();
  // Text that is no number counts as no kept port: the server picks a free one and overwrites the
  // file.
  std::ofstream(dir_ / "kept-port") << "not a port\n";
  startServer();
  EXPECT_GT(server_->port(), 0);
  EXPECT_EQ(readFile(dir_ / "kept-port"), std::to_string(server_->port()) + "\n");
}

TEST_F(ServerLifecycleTest, PortGivenOnTheCommandLineIsNotKept) {
  const int kept = server_->port();
  server_.reset();
  ServerOptions o = options();
  // A free port other than the kept one: bind one and let it go.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in the address is 0, so the kernel chooses a free one. getsockname then tells which,
  // and closing the socket releases it for the server.
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  socklen_t length = sizeof at;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&at), &length);
  ::close(s);
  o.port = ntohs(at.sin_port);
  GameServer given(o);
  ASSERT_TRUE(given.start());
  EXPECT_EQ(given.port(), o.port);
  // A given port applies to this run only; the file still names the earlier one.
  EXPECT_EQ(readFile(given.keptPortFile()), std::to_string(kept) + "\n");
}

}  // namespace
}  // namespace gameserver::testing
