#include "gameserver/GameServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "game/BuildConfig.h"
#include "gameserver/ApiHandlers.h"
#include "gameserver/CallDigest.h"
#include "gameserver/BaseGameData.h"
#include "gameserver/PlayerDatabase.h"
#include "gameserver/RequestSignature.h"
#include "gameserver/ServerLog.h"
#include "gameserver/SessionStore.h"
#include "gameserver/TlsCertificate.h"

namespace gameserver {
namespace {

constexpr const char* kApiPrefix = "/v1";
constexpr const char* kCallTimeHeader = "tarnwick_call_time";
constexpr const char* kApiKeyHeader = "tarnwick_api_key";
constexpr const char* kSessionHeader = "tarnwick_session";
// Marks a stored call; the same id sent again is answered, not applied again.
constexpr const char* kCallIdHeader = "tarnwick_call_id";

// The game's largest body (a fleet or parts change) is a few kilobytes.
constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
// Workers for connections: an idle or slow connection holds one until its
// read time-out, so there are far more than a few clients will ever need.
constexpr std::size_t kWorkerThreads = 128;

// Seconds since 1970, held within 32 bits: a failed time() returns -1 and gives 0, and a time too
// large stays at 4294967295 instead of wrapping round to a small one.
std::uint32_t systemClock() {
  std::time_t t = std::time(nullptr);
  if (t <= 0) return 0;
  if (static_cast<std::uint64_t>(t) > 0xffffffffu) return 0xffffffffu;
  return static_cast<std::uint32_t>(t);
}

// Writes a neighbouring ".tmp" file and renames it over the target, so a reader finds the old text
// or the whole new one, not a part. Being in the same folder keeps the rename within one file
// system.
bool writeTextAtomically(const std::string& path, const std::string& text) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Small texts sit in the stream's buffer, so a full disk may show only at the flush; the
    // stream is tested again after it.
    out.flush();
    if (!out) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

// Sends the status line and headers, then fails the body: the client sees the
// connection end without a complete reply.
void dropConnection(httplib::Response& res) {
  // For DropAfter a finished reply is already in res, so its status and body are replaced here.
  res.status = 200;
  res.body.clear();
  // The headers promise 64 bytes and the provider gives up before the first, which makes the
  // library end the connection.
  res.set_content_provider(
      64, "application/json",
      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

// The port chosen at the first start, kept so that calls the game stored
// for this server's address still reach it after a restart.
std::optional<int> readKeptPort(const std::string& path) {
  // A missing file is the normal case at a first start and isn't logged.
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string text;
  std::getline(in, text);
  int port = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  // Zero is refused too, because it stands for "no port chosen". After this warning start() picks
  // a free port and overwrites the file.
  if (ec != std::errc() || end != text.data() + text.size() || port <= 0 || port > 65535) {
    ServerLog::warning("ignoring the unreadable kept port in " + path);
    return std::nullopt;
  }
  return port;
}

// Refuses a body that is too large, or of unknown length, before it is read:
// the signature is only checked once the body is in.
httplib::Server::HandlerResponse refuseLargeBodies(const httplib::Request& req,
                                                   httplib::Response& res) {
  const bool chunked = req.has_header("Transfer-Encoding");
  std::uint64_t length = 0;
  const std::string lengthText = req.get_header_value("Content-Length");
  // Without a Content-Length the length stays 0 and the request passes, as a plain GET does. A
  // length too big for 64 bits makes from_chars fail and counts as unreadable.
  bool readable = true;
  if (!lengthText.empty()) {
    auto [end, ec] = std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    readable = ec == std::errc() && end == lengthText.data() + lengthText.size();
  }
  // The limit is inclusive: 1048576 bytes pass and 1048577 don't. Unhandled lets the library go on
  // to the routes.
  if (!chunked && readable && length <= kMaxBodyBytes) return httplib::Server::HandlerResponse::Unhandled;
  ServerLog::warning("refused a request to " + req.path + ": body of " +
                     (chunked || !readable ? std::string("unknown length") : std::to_string(length) + " bytes") +
                     ", above the limit");
  // 411 asks for a stated length; 413 covers a length that is too large or unreadable.
  res.status = chunked ? 411 : 413;
  // The unread body cannot be told from a next request: end the connection.
  res.set_header("Connection", "close");
  return httplib::Server::HandlerResponse::Handled;
}

std::optional<FaultKind> faultKindFromText(const std::string& text) {
  if (text == "status") return FaultKind::HttpStatus;
  if (text == "unsuccessful") return FaultKind::Unsuccessful;
  if (text == "drop") return FaultKind::Drop;
  if (text == "drop-after") return FaultKind::DropAfter;
  if (text == "delay") return FaultKind::Delay;
  return std::nullopt;
}

}  // namespace

class GameServer::Impl {
 public:
  // sessions is built from options, which works because options is declared before it: members are
  // initialised in the order of their declaration. Settings left empty get their defaults here, so
  // later code can call options.clock without a test.
  explicit Impl(ServerOptions o) : options(std::move(o)), sessions(options.sessionIdleSeconds) {
    if (!options.clock) options.clock = systemClock;
    if (options.apiKeySalt.empty()) options.apiKeySalt = buildconfig::API_KEY_SALT;
    if (options.resourcesDir.empty()) options.resourcesDir = buildconfig::RESOURCES_DIR;
  }

  bool start();
  void stop();
  void registerRoutes();
  void registerTestRoutes();
  void serve(const ApiHandlers::Endpoint& endpoint, const httplib::Request& req,
             httplib::Response& res);

  std::string file(const char* name) const { return options.dataDir + "/" + name; }

  ServerOptions options;
  TestControl control;
  SessionStore sessions;
  std::optional<BaseGameData> data;
  PlayerDatabase db;
  std::unique_ptr<ApiHandlers> handlers;
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  // Set once start() has completed every step. It is atomic so that another thread can ask
  // running() or port().
  std::atomic<bool> started{false};
  // Holds -1 after a failed bind; the public port() hides that by returning 0 while the server
  // isn't started.
  int port = 0;
  // Tells a caller that a failed start() was due to a particular port that couldn't be bound.
  bool portTaken = false;
  // Filled by the socket callback during the bind, so that start() can lengthen the queue of
  // waiting connections.
  int listeningSocket = -1;
};

// Each failure returns false with started still false, so start() may be called again. From the
// TLS step on, a failure also discards the server object.
bool GameServer::Impl::start() {
  if (started) return true;
  portTaken = false;
  listeningSocket = -1;
  if (options.dataDir.empty()) {
    ServerLog::error("no data folder given");
    return false;
  }
  std::error_code ec;
  // With an error code this call doesn't throw, and a folder that exists already isn't an error.
  // The database and the TLS key will lie in it, so access is then limited to its owner.
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec || !std::filesystem::is_directory(options.dataDir)) {
    ServerLog::error("cannot create the data folder " + options.dataDir);
    return false;
  }
  ::chmod(options.dataDir.c_str(), 0700);

  std::string error;
  data = BaseGameData::fromFile(options.resourcesDir + "/gameserver/base-game-data.json", error);
  if (!data) {
    ServerLog::error("bad base game data: " + error);
    return false;
  }
  if (!db.open(file("gameserver.sqlite"))) return false;
  if (!TlsCertificate::ensure(file("server-cert.pem"), file("server-key.pem"))) return false;

  server = std::make_unique<httplib::SSLServer>(file("server-cert.pem").c_str(),
                                                file("server-key.pem").c_str());
  // The constructor has no return value, so a certificate or key that couldn't be loaded shows
  // only here.
  if (!server->is_valid()) {
    ServerLog::error("cannot set up TLS with the certificate in the data folder");
    server.reset();
    return false;
  }
  // Only SO_REUSEADDR (a restart may bind while old connections linger); the
  // library's default also sets SO_REUSEPORT, which would let a second server
  // share the port silently. TCP_NODELAY (set here on the listening socket,
  // which accepted sockets inherit) sends each reply at once instead of
  // waiting for the client's delayed acknowledgement.
  server->set_socket_options([this](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // Runs inside the bind calls further down, not at this point.
    listeningSocket = sock;
  });
  server->set_tcp_nodelay(true);
  server->set_payload_max_length(kMaxBodyBytes);
  server->set_pre_routing_handler(refuseLargeBodies);
  // The library takes ownership of the pool and deletes it when listening ends.
  server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  // A kept-alive connection serves many calls before a new TLS handshake.
  server->set_keep_alive_max_count(100);
  handlers = std::make_unique<ApiHandlers>(db, *data, sessions, options.passwordIterations,
                                           options.clock);
  registerRoutes();
  if (options.testControl) registerTestRoutes();

  // An explicit port neither reads nor changes the kept one. With port 0, a kept 40123 gives
  // wanted = 40123, and without a kept port wanted stays 0, which asks for any free port.
  std::optional<int> kept = options.port == 0 ? readKeptPort(file("kept-port")) : std::nullopt;
  const int wanted = kept ? *kept : options.port;
  if (wanted == 0) {
    port = server->bind_to_any_port("127.0.0.1");
  } else {
    port = server->bind_to_port("127.0.0.1", wanted) ? wanted : -1;
  }
  if (port <= 0) {
    // With wanted at 0 no particular port was asked for, so none can be reported as taken.
    portTaken = wanted != 0;
    if (kept) {
      ServerLog::error("port " + std::to_string(wanted) + ", kept in " + file("kept-port") +
                       " since the first start, is taken by another program; the game's stored"
                       " calls are addressed to it, so the server does not move to another port");
    } else {
      ServerLog::error("cannot listen on 127.0.0.1 port " + std::to_string(wanted));
    }
    server.reset();
    return false;
  }
  // The library listens with a queue of 5: a burst of connections would
  // overflow it and a real client's connection wait a second for its retry.
  if (listeningSocket >= 0) ::listen(listeningSocket, SOMAXCONN);
  // Written only for a freshly chosen port, and before any call is served. A failure ends the
  // start, because the next one would not find this port again.
  if (!kept && options.port == 0 && !writeTextAtomically(file("kept-port"), std::to_string(port) + "\n")) {
    ServerLog::error("cannot write the kept port to the data folder");
    server.reset();
    return false;
  }
  // listen_after_bind() blocks until stop() is called, so it needs a thread of its own.
  thread = std::thread([this] { server->listen_after_bind(); });
  // Waits at most 500 times 10 ms, which is 5 seconds, for the thread to begin accepting.
  for (int i = 0; i < 500 && !server->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Written after the wait, so a client that watches for the port file can connect once it
  // appears. The file "ca-file" holds the path of the certificate, not the certificate itself.
  if (!writeTextAtomically(file("port"), std::to_string(port) + "\n") ||
      !writeTextAtomically(file("ca-file"), file("server-cert.pem") + "\n")) {
    ServerLog::error("cannot write the port and certificate files to the data folder");
    server->stop();
    // The thread uses server, so it must have ended before server is reset.
    thread.join();
    server.reset();
    return false;
  }
  started = true;
  return true;
}

// Does nothing unless started, so the destructor can call it after an explicit stop() or a failed
// start().
void GameServer::Impl::stop() {
  if (!started) return;
  server->stop();
  if (thread.joinable()) thread.join();
  // The port file goes because it describes a running server; "kept-port" stays for the next
  // start.
  std::remove(file("port").c_str());
  started = false;
}

void GameServer::Impl::registerRoutes() {
  // The handlers keep a reference to their endpoint, so the list behind endpoints() must live as
  // long as the server.
  for (const ApiHandlers::Endpoint& endpoint : ApiHandlers::endpoints()) {
    std::string pattern = std::string(kApiPrefix) + endpoint.path;
    auto handler = [this, &endpoint](const httplib::Request& req, httplib::Response& res) {
      serve(endpoint, req, res);
    };
    std::string_view method = endpoint.method;
    // A method other than GET and PUT is registered as POST.
    if (method == "GET") server->Get(pattern, handler);
    else if (method == "PUT") server->Put(pattern, handler);
    else server->Post(pattern, handler);
  }
}

// The order of the steps decides what a refused call leaves behind: it is counted as a request,
// but ApiHandlers doesn't see it.
void GameServer::Impl::serve(const ApiHandlers::Endpoint& endpoint, const httplib::Request& req,
                             httplib::Response& res) {
  // This path lacks the "/v1" prefix, and counters, faults and the digest all use it in this form.
  const std::string path = endpoint.path;
  control.countRequest(path);

  bool dropAfter = false;
  // Faults come before the signature check, so they also strike calls that would be refused there.
  if (auto fault = control.takeFault(path)) {
    switch (fault->kind) {
      case FaultKind::HttpStatus:
        res.status = fault->status;
        return;
      case FaultKind::Unsuccessful:
        res.status = 200;
        res.set_content(R"({"s":false,"e":"injected fault","d":null})", "application/json");
        return;
      case FaultKind::Drop:
        dropConnection(res);
        return;
      case FaultKind::DropAfter:
        dropAfter = true;
        break;
      case FaultKind::Delay:
        // The sleep holds one of the worker threads for its whole length.
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
        break;
    }
  }

  if (!RequestSignature::verify(req.get_header_value(kCallTimeHeader),
                                req.get_header_value(kApiKeyHeader), options.apiKeySalt)) {
    control.countBadSignature();
    ServerLog::warning("refused a request to " + path + ": bad signature");
    res.status = 403;
    return;
  }

  // Stays 0 for an endpoint that needs no session.
  std::uint32_t userId = 0;
  std::string session;
  if (endpoint.needsSession) {
    session = req.get_header_value(kSessionHeader);
    // An empty header isn't looked up. A session that use() doesn't accept gets the same 401 as a
    // missing one.
    auto user = session.empty() ? std::nullopt : sessions.use(session, options.clock());
    if (!user) {
      res.status = 401;
      return;
    }
    userId = *user;
  }

  nlohmann::json body;  // null: GET, or a call without a record
  if (std::string_view(endpoint.method) != "GET" && !req.body.empty()) {
    body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded()) {
      // Bad JSON is reported inside a 200 reply with "s" false, in the same form as the injected
      // Unsuccessful fault.
      res.status = 200;
      res.set_content(R"({"s":false,"e":"the body is not JSON","d":null})", "application/json");
      return;
    }
  }

  const std::string callId = req.get_header_value(kCallIdHeader);
  // The digest covers the body as sent, not the parsed JSON, so the same id with merely different
  // spacing counts as other content. Without a call id none is computed.
  const std::string digest = callId.empty() ? std::string() : CallDigest::of(endpoint.method, path, req.body);
  ApiReply reply = handlers->handle(endpoint, userId, body, callId, digest);
  // A repeat isn't counted as a success, so a call sent twice under one id doesn't raise the
  // success count twice.
  if (reply.repeat) {
    control.countRepeat(path);
  } else if (reply.success) {
    control.countSuccess(path);
  }
  res.status = reply.status;
  if (reply.status == 200) {
    // By default dump() throws on a text that isn't valid UTF-8; with replace the bad bytes become
    // the replacement character and the reply still goes out.
    res.set_content(reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
    // A session set by the handler, as after a login, wins over the one the request came with. An
    // endpoint without sessions sends the header only if its handler set one.
    std::string replySession = reply.session.empty() ? session : reply.session;
    if (!replySession.empty()) res.set_header(kSessionHeader, replySession);
  }
  // By now the call has been handled and counted, but the client doesn't learn of it, which lets a
  // test send the same id again.
  if (dropAfter) dropConnection(res);
}

// These routes don't go through serve(), so they are neither counted nor hit by faults themselves.
void GameServer::Impl::registerTestRoutes() {
  server->Post("/test/fault", [this](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    std::optional<FaultKind> kind;
    // value() throws on anything but an object, so the type is tested first. The check below
    // relies on this too: kind is set only when body is an object.
    if (body.is_object() && body.value("kind", nlohmann::json()).is_string()) {
      kind = faultKindFromText(body["kind"].get<std::string>());
    }
    if (!kind || !body.value("path", nlohmann::json()).is_string()) {
      res.status = 400;
      res.set_content(R"({"ok":false})", "application/json");
      return;
    }
    Fault fault;
    fault.kind = *kind;
    // A missing key gives the fallback; a value of the wrong type or outside the limits gives
    // nothing, which becomes a 400 below. A count of 0 is refused, and delayMs may reach 600000,
    // ten minutes.
    auto number = [&](const char* key, std::int64_t fallback, std::int64_t min, std::int64_t max) {
      auto it = body.find(key);
      if (it == body.end()) return std::optional<std::int64_t>(fallback);
      if (!it->is_number_integer()) return std::optional<std::int64_t>();
      std::int64_t v = it->get<std::int64_t>();
      return v >= min && v <= max ? std::optional<std::int64_t>(v) : std::nullopt;
    };
    auto count = number("count", 1, 1, 1000000);
    auto status = number("status", 500, 100, 599);
    auto delayMs = number("delayMs", 0, 0, 600000);
    if (!count || !status || !delayMs) {
      res.status = 400;
      res.set_content(R"({"ok":false})", "application/json");
      return;
    }
    fault.count = static_cast<int>(*count);
    fault.status = static_cast<int>(*status);
    fault.delayMs = static_cast<std::uint32_t>(*delayMs);
    // serve() asks for faults by the endpoint's path without "/v1", so the test must name it that
    // way.
    control.addFault(body["path"].get<std::string>(), fault);
    res.set_content(R"({"ok":true})", "application/json");
  });
  server->Get("/test/counters", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(control.countersJson(), "application/json");
  });
  server->Post("/test/reset", [this](const httplib::Request&, httplib::Response& res) {
    control.clearFaults();
    control.resetCounters();
    res.set_content(R"({"ok":true})", "application/json");
  });
}

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// The listening thread must be joined before Impl goes, since destroying a std::thread that is
// still joinable ends the program.
GameServer::~GameServer() { stop(); }

bool GameServer::start() { return impl_->start(); }
void GameServer::stop() { impl_->stop(); }
bool GameServer::running() const { return impl_->started; }
bool GameServer::portTaken() const { return impl_->portTaken; }
int GameServer::port() const { return impl_->started ? impl_->port : 0; }
// This and the next three build paths without looking at the disk, so the files need not exist
// yet. The server's own certificate is what a client loads as its CA.
std::string GameServer::caFile() const { return impl_->file("server-cert.pem"); }
std::string GameServer::portFile() const { return impl_->file("port"); }
std::string GameServer::keptPortFile() const { return impl_->file("kept-port"); }
std::string GameServer::caPathFile() const { return impl_->file("ca-file"); }
TestControl& GameServer::testControl() { return impl_->control; }

}  // namespace gameserver
