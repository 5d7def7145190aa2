// The platform's HTTP client. Requests complete asynchronously: the client is
// stepped once a frame (FrameStage::Http) and completion callbacks run there,
// never inside send(). TLS verification is always on; a CA file can be set to
// trust the local game server. A time-out or refused connection is a network
// error; an HTTP status of 400 or more is an HTTP error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Engine.h"

namespace engine {

enum class HttpMethod { Get, Put, Post, Delete };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
  std::string body;                                          // sent for Put and Post
  std::string contentType = "application/json";             // with a body; empty: none
};

struct HttpResponse {
  bool networkError = false;   // no answer: refused, reset, time-out, TLS failure
  bool httpError = false;      // an answer with status >= 400
  long status = 0;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // names lower-case
  std::string error;           // for the log; never contains request headers or body
  // The value of a response header (name compared case-insensitively), or "".
  std::string header(const std::string& name) const;
};

struct HttpOptions {
  // Trust anchors (PEM) in place of the default bundle, such as the local
  // game server's certificate; empty: the system store. Verification of the
  // peer and its host name stays on either way.
  std::string caFile;
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 30;
};

const char* toString(HttpMethod method);

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  using RequestId = std::uint64_t;

  virtual ~HttpClient() = default;
  // Never calls onDone itself; the answer (or failure) arrives in a later step().
  virtual RequestId send(HttpRequest request, Callback onDone) = 0;
  virtual void cancel(RequestId id) = 0;        // the callback is never called
  virtual void step() = 0;                      // run completions (once a frame)
  virtual std::size_t pending() const = 0;
  // Blocks until every open request has its answer (delivered by the next
  // step(), as always) or `maxSeconds` have passed; true when none is left
  // waiting. A run that steps frames without waiting for real time calls it
  // before each frame, so an answer always lands on the frame after the one
  // that asked, however long the server took. A client that cannot wait
  // answers whether anything is open.
  virtual bool awaitAnswers(double maxSeconds) {
    (void)maxSeconds;
    return pending() == 0;
  }

  // The client the game uses; installed by the app (curl) or a test (fake).
  static HttpClient* current();
  static void install(HttpClient* client);       // caller keeps ownership
};

std::unique_ptr<HttpClient> makeCurlHttpClient(HttpOptions options);

// Installs a client as the current one and steps it in the frame's HTTP stage
// for as long as this object lives; whoever owns the client keeps one of
// these beside it. Uninstalls and unregisters on destruction.
class ScopedHttpClient {
 public:
  explicit ScopedHttpClient(HttpClient& client) : client_(&client) {
    HttpClient::install(client_);
    stage_ = Engine::instance().addStage(FrameStage::Http, [c = client_](float) { c->step(); });
  }
  ~ScopedHttpClient() {
    Engine::instance().removeStage(stage_);
    if (HttpClient::current() == client_) HttpClient::install(nullptr);
  }
  ScopedHttpClient(const ScopedHttpClient&) = delete;
  ScopedHttpClient& operator=(const ScopedHttpClient&) = delete;

 private:
  HttpClient* client_;
  Engine::StageId stage_ = 0;
};

}  // namespace engine
